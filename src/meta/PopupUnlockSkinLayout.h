#pragma once
// Where everything of the skin-unlocked popup sits: the stickman wearing the new
// skin on a glow under the title, its name, and Continue. Canvas units from the centre of
// its panel (y up).
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupUnlockSkin;

class PopupUnlockSkinLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupUnlockSkin* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "NEW SKIN!";
    static constexpr engine::Vector2 PANEL_SIZE{820.0f, 980.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 0.0f};
    static constexpr engine::Vector2 PICTURE_POSITION{0.0f, 110.0f};
    static constexpr float GLOW_SIZE = 440.0f;
    // The stickman stands on the glow's lower part, as tall as most of the glow.
    static constexpr engine::Vector2 FIGURE_FEET{0.0f, -80.0f};
    static constexpr float FIGURE_HEIGHT = 360.0f;
    static constexpr engine::Vector2 NAME_POSITION{0.0f, -190.0f};
    static constexpr engine::Vector2 NAME_SIZE{700.0f, 90.0f};
    static constexpr int NAME_TEXT = 72;
    static constexpr engine::Vector2 CONTINUE_POSITION{0.0f, -360.0f};
    static constexpr engine::Vector2 CONTINUE_SIZE{440.0f, 130.0f};
    static constexpr int CONTINUE_TEXT = 54;
    static constexpr const char* CONTINUE_LABEL = "Continue";
};

}  // namespace pw
