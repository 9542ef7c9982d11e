#pragma once
// Where everything of the HUD sits, in canvas units from the screen's corners
// and top edge (y up): settings in the top-left corner with the debug button
// under it, home and replay in the top-right corner, the level title at the top
// centre with its stage marks under it, and the key box under them. The HUD's
// canvas is drawn over the level's interface (Go, Skip, the tray) and under the
// popups.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class UIGameController;

class HudLayout {
public:
    // Builds the HUD's canvas and its controller under `parent` (the root
    // controller's object), every part hidden until a state shows it, and
    // registers the flying key's template.
    static UIGameController* Build(engine::Transform* parent);
    // The flying key icon ("Prefabs/Components/IconKey"); registering again changes nothing.
    static void RegisterTemplates();

    static constexpr const char* ICON_KEY = "Prefabs/Components/IconKey";
    static constexpr int CANVAS_ORDER = 50;

    static constexpr engine::Vector2 CORNER_BUTTON_SIZE{150.0f, 150.0f};
    static constexpr int CORNER_GLYPH_SIZE = 84;
    // From the top-left corner to the settings button's centre; the debug button under it.
    static constexpr engine::Vector2 SETTING_FROM_CORNER{110.0f, -110.0f};
    static constexpr engine::Vector2 DEBUG_FROM_CORNER{110.0f, -280.0f};
    static constexpr engine::Vector2 DEBUG_SIZE{150.0f, 90.0f};
    static constexpr int DEBUG_TEXT_SIZE = 36;
    // From the top-right corner: home outermost, replay beside it.
    static constexpr engine::Vector2 HOME_FROM_CORNER{-110.0f, -110.0f};
    static constexpr engine::Vector2 REPLAY_FROM_CORNER{-280.0f, -110.0f};

    // From the top edge's centre.
    static constexpr engine::Vector2 TITLE_FROM_TOP{0.0f, -105.0f};
    static constexpr engine::Vector2 TITLE_SIZE{380.0f, 110.0f};
    static constexpr int TITLE_TEXT_SIZE = 72;
    static constexpr float STAGES_BELOW_TITLE = 95.0f;
    static constexpr float STAGE_SPACING = 86.0f;
    static constexpr float STAGE_SIZE = 58.0f;
    static constexpr engine::Vector2 KEY_BOX_FROM_TOP{0.0f, -330.0f};
    static constexpr engine::Vector2 KEY_BOX_SIZE{380.0f, 120.0f};
    static constexpr float KEY_SPACING = 115.0f;
    static constexpr float KEY_SIZE = 92.0f;

    static constexpr const char* SETTING_GLYPH = "\u2699";  // gear
    static constexpr const char* HOME_GLYPH = "\u2302";     // house
    static constexpr const char* REPLAY_GLYPH = "\u21BB";   // clockwise arrow
    static constexpr const char* DEBUG_LABEL = "DEBUG";
};

}  // namespace pw
