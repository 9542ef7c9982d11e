#pragma once
// Where the level select sits in the lobby, in canvas units from the screen's
// centre: its LEVELS button above Play, and a panel of won levels over the room,
// COLUMNS by ROWS cells a page with page buttons under them.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class LevelSelect;

class LevelSelectLayout {
public:
    // The button and the hidden panel under the lobby's canvas, and their controller.
    static LevelSelect* Build(engine::Transform* canvas);
    // One cell of the panel's grid, at its place for index `slot` of the page.
    static void BuildCell(engine::Transform* grid, int slot, int level, int boards, bool keyTaken,
                          LevelSelect& owner);

    static constexpr engine::Vector2 BUTTON_POSITION{0.0f, -440.0f};
    static constexpr engine::Vector2 BUTTON_SIZE{360.0f, 110.0f};
    static constexpr int BUTTON_TEXT_SIZE = 48;
    static constexpr engine::Vector2 PANEL_SIZE{960.0f, 1400.0f};
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 5;
    static constexpr float CELL = 200.0f;
    static constexpr float CELL_GAP = 20.0f;
    static constexpr float GRID_TOP = 420.0f;  // the first row's centre, from the panel's centre
    static constexpr int NUMBER_SIZE = 72;
    static constexpr float MARK_SIZE = 30.0f;
    static constexpr float KEY_SIZE = 54.0f;
    static constexpr engine::Vector2 PAGE_ROW{0.0f, -590.0f};
    static constexpr engine::Vector2 PAGE_BUTTON_SIZE{150.0f, 110.0f};
    static constexpr float PAGE_BUTTON_X = 330.0f;
    static constexpr engine::Vector2 CLOSE_FROM_CORNER{-60.0f, -60.0f};
    static constexpr engine::Vector2 CLOSE_SIZE{110.0f, 110.0f};
    static constexpr const char* LABEL = "LEVELS";
    static constexpr const char* TITLE = "LEVELS WON";
};

}  // namespace pw
