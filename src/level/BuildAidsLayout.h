#pragma once
// Where the building aids sit in the level's interface: a row of small buttons
// along the left above the tray (undo, redo, clear, then Rebuild and the hint
// when they are offered), the help button at the right end of the row, the hint's
// line of text over the row, and the help overlay over everything of the level.
// Canvas units from the bottom edge's centre.
#include "common/art/Palette.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class BuildAidsLayout {
public:
    struct Parts {
        engine::Button* undo = nullptr;
        engine::Button* redo = nullptr;
        engine::Button* clear = nullptr;
        engine::Button* rebuild = nullptr;
        engine::Button* hint = nullptr;
        engine::Button* help = nullptr;
        engine::Text* hintText = nullptr;
        engine::GameObject* helpOverlay = nullptr;  // hidden; a tap on it closes it
    };
    // Everything under `canvas`, hidden until the aids show it.
    static Parts Build(engine::Transform* canvas);

    static constexpr float ROW_Y = 640.0f;
    static constexpr engine::Vector2 SMALL_SIZE{150.0f, 100.0f};
    static constexpr engine::Vector2 WIDE_SIZE{230.0f, 100.0f};
    static constexpr float UNDO_X = -440.0f;
    static constexpr float REDO_X = -280.0f;
    static constexpr float CLEAR_X = -120.0f;
    static constexpr float REBUILD_X = 80.0f;
    static constexpr float HINT_X = 320.0f;
    static constexpr float HELP_X = 470.0f;
    static constexpr engine::Vector2 HELP_SIZE{100.0f, 100.0f};
    static constexpr engine::Vector2 HINT_TEXT_AT{0.0f, 740.0f};
    static constexpr engine::Vector2 HINT_TEXT_SIZE{1000.0f, 80.0f};
    static constexpr int HINT_TEXT_SIZE_PT = 36;
    static constexpr engine::Vector2 HELP_PANEL_SIZE{900.0f, 1000.0f};
    static constexpr int HELP_TEXT_SIZE = 44;
    static constexpr engine::Color BUTTON_COLOR = Palette::UI_GREY;
    static constexpr engine::Color OFFER_COLOR = Palette::UI_ORANGE;
    static constexpr engine::Color SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr engine::Color PANEL_COLOR{0.99f, 0.99f, 0.96f, 1.0f};
    static constexpr engine::Color TEXT_COLOR{0.15f, 0.15f, 0.2f, 1.0f};
    // The hint line sits over the dark sky and water.
    static constexpr engine::Color HINT_TEXT_COLOR = Palette::UI_TEXT_LIGHT;

    // The lines of the help overlay, one shortcut each.
    static const char* const HELP_TEXT;
};

}  // namespace pw
