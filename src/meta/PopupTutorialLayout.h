#pragma once
// Where everything of the first-run tutorial card sits: canvas units from the
// centre of its panel (y up). Three numbered steps, one line each, and the
// continue button under them.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupTutorial;

class PopupTutorialLayout {
public:
    // Builds the card, hidden, under `canvas`.
    static PopupTutorial* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "HOW TO PLAY";
    static constexpr const char* STEPS[3] = {
        "Drag planks and pins from the tray onto the board",
        "Join the start to the end with a road",
        "Press GO and watch the stickman cross",
    };
    static constexpr const char* CONTINUE = "CONTINUE";
    static constexpr engine::Vector2 PANEL_SIZE{900.0f, 1100.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr float FIRST_STEP_Y = 280.0f;
    static constexpr float STEP_SPACING = 190.0f;
    static constexpr float BADGE_X = -340.0f;
    static constexpr float BADGE_SIZE = 110.0f;
    static constexpr int BADGE_TEXT_SIZE = 60;
    static constexpr float STEP_TEXT_X = 70.0f;
    static constexpr engine::Vector2 STEP_SIZE{620.0f, 150.0f};
    static constexpr int STEP_TEXT_SIZE = 44;
    static constexpr engine::Vector2 CONTINUE_POSITION{0.0f, -390.0f};
    static constexpr engine::Vector2 CONTINUE_SIZE{560.0f, 170.0f};
    static constexpr int CONTINUE_TEXT_SIZE = 70;
};

}  // namespace pw
