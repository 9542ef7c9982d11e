#pragma once
// Where everything of the rate popup sits: canvas units from the centre of its
// panel (y up). Five stars in a row, the rate button under them, the close
// button on the panel's corner.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupRate;

class PopupRateLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupRate* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "RATE US";
    static constexpr const char* QUESTION = "Enjoying the crossings?\nTell us with a few stars!";
    static constexpr const char* RATE = "RATE";
    static constexpr int STARS = 5;
    static constexpr engine::Vector2 PANEL_SIZE{880.0f, 860.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr engine::Vector2 QUESTION_POSITION{0.0f, 190.0f};
    static constexpr engine::Vector2 QUESTION_SIZE{760.0f, 150.0f};
    static constexpr int QUESTION_TEXT_SIZE = 48;
    static constexpr float STARS_Y = -10.0f;
    static constexpr float STAR_SPACING = 150.0f;
    static constexpr float STAR_SIZE = 136.0f;
    static constexpr engine::Vector2 RATE_POSITION{0.0f, -250.0f};
    static constexpr engine::Vector2 RATE_SIZE{520.0f, 160.0f};
    static constexpr int RATE_TEXT_SIZE = 70;
};

}  // namespace pw
