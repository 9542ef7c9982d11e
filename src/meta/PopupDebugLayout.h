#pragma once
// Where everything of the debug panel sits: canvas units from the centre of its
// panel (y up). Four rows: the level to go to (with its step buttons), keys,
// gems and the stage to resume at.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupDebug;

class PopupDebugLayout {
public:
    // Builds the panel, hidden, under `canvas`.
    static PopupDebug* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "DEBUG";
    static constexpr engine::Vector2 PANEL_SIZE{900.0f, 1060.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr float FIRST_ROW_Y = 270.0f;
    static constexpr float ROW_SPACING = 190.0f;
    static constexpr float CAPTION_X = -300.0f;
    static constexpr engine::Vector2 CAPTION_SIZE{200.0f, 100.0f};
    static constexpr int CAPTION_TEXT_SIZE = 44;
    // The level row: "-" [n] "+" GO.
    static constexpr float STEP_DOWN_X = -120.0f;
    static constexpr float INPUT_X = 0.0f;
    static constexpr float STEP_UP_X = 120.0f;
    static constexpr engine::Vector2 STEP_SIZE{100.0f, 110.0f};
    static constexpr engine::Vector2 INPUT_SIZE{130.0f, 110.0f};
    static constexpr float GOTO_X = 290.0f;
    static constexpr engine::Vector2 GOTO_SIZE{190.0f, 110.0f};
    // The other rows: two buttons each.
    static constexpr float LEFT_X = 20.0f;
    static constexpr float RIGHT_X = 270.0f;
    static constexpr engine::Vector2 BUTTON_SIZE{230.0f, 120.0f};
    static constexpr int BUTTON_TEXT_SIZE = 44;
};

}  // namespace pw
