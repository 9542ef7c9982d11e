#pragma once
// Where the run insight sits on the level's interface, in canvas units from the
// top edge's centre (y up): the speed buttons in a row under the HUD's key box,
// the lost board's line under them. The first-break marker follows its hinge on
// the screen.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class RunInsight;

class RunInsightLayout {
public:
    // Builds the parts under the level's canvas, all hidden, and their controller.
    static RunInsight* Build(engine::Transform* canvas);

    static constexpr engine::Vector2 SPEED_ROW_FROM_TOP{0.0f, -470.0f};
    static constexpr engine::Vector2 SPEED_BUTTON_SIZE{150.0f, 100.0f};
    static constexpr float SPEED_SPACING = 170.0f;
    static constexpr int SPEED_TEXT_SIZE = 44;
    static constexpr engine::Vector2 FAILURE_FROM_TOP{0.0f, -600.0f};
    static constexpr engine::Vector2 FAILURE_SIZE{960.0f, 110.0f};
    static constexpr int FAILURE_TEXT_SIZE = 52;
    static constexpr float MARKER_SIZE = 90.0f;
    static constexpr engine::Vector2 MARKER_LABEL_SIZE{560.0f, 64.0f};
    static constexpr float MARKER_LABEL_BELOW = 80.0f;
    static constexpr int MARKER_TEXT_SIZE = 36;

    static constexpr engine::Color SPEED_COLOR{0.25f, 0.30f, 0.38f, 0.85f};
    static constexpr engine::Color SPEED_CHOSEN{0.16f, 0.30f, 0.62f, 1.0f};
    static constexpr engine::Color FAILURE_BACK{0.10f, 0.05f, 0.15f, 0.78f};
    static constexpr engine::Color TEXT_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace pw
