#pragma once
// Where everything of the second-chance popup sits: canvas units from the centre
// of its panel (y up), the gem box in the screen's corner. The two rescue
// buttons share one place; only one of them is shown.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupSaveMe;

class PopupSaveMeLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupSaveMe* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "SECOND CHANCE";
    static constexpr const char* QUESTION = "Carry on from this stage?";
    static constexpr const char* CONTINUE = "Continue";
    static constexpr engine::Vector2 PANEL_SIZE{860.0f, 1000.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, -20.0f};
    static constexpr engine::Vector2 QUESTION_POSITION{0.0f, 300.0f};
    static constexpr engine::Vector2 QUESTION_SIZE{740.0f, 90.0f};
    static constexpr int QUESTION_TEXT_SIZE = 50;
    // The countdown: a ring that fills as the seconds go, the seconds inside it.
    static constexpr engine::Vector2 RING_POSITION{0.0f, 40.0f};
    static constexpr float RING_SIZE = 340.0f;
    static constexpr float RING_HOLE = 270.0f;
    static constexpr int COUNTDOWN_TEXT_SIZE = 150;
    static constexpr engine::Vector2 RESCUE_POSITION{0.0f, -300.0f};
    static constexpr engine::Vector2 RESCUE_SIZE{600.0f, 170.0f};
    static constexpr engine::Vector2 RESCUE_LABEL_POSITION{0.0f, 18.0f};
    static constexpr engine::Vector2 RESCUE_LABEL_SIZE{540.0f, 90.0f};
    static constexpr int RESCUE_TEXT_SIZE = 66;
    static constexpr engine::Vector2 CAPTION_POSITION{0.0f, -48.0f};
    static constexpr engine::Vector2 CAPTION_SIZE{540.0f, 50.0f};
    static constexpr int CAPTION_TEXT_SIZE = 34;
    // The gem rescue: its price under the label, behind a small gem.
    static constexpr engine::Vector2 PRICE_GEM_POSITION{-60.0f, -46.0f};
    static constexpr float PRICE_GEM_SIZE = 48.0f;
    static constexpr engine::Vector2 PRICE_POSITION{30.0f, -46.0f};
    static constexpr engine::Vector2 PRICE_SIZE{160.0f, 56.0f};
    static constexpr int PRICE_TEXT_SIZE = 44;
};

}  // namespace pw
