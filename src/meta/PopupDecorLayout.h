#pragma once
// Where everything of the decor panel sits: a card along the bottom of the screen
// (canvas units from its centre, y up) with the seven category tabs in a row, the
// tiles of the shown category under them (the clear tile first), and the close
// button on its top-right corner; the gem box in the screen's corner. The tile
// and tab templates are built here too.
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Transform;
}

namespace pw {

class DecorCategoryButton;
class DecorItemButton;
class PopupDecor;

class PopupDecorLayout {
public:
    // Builds the popup and its DecorManager, hidden, under `canvas`.
    static PopupDecor* Build(engine::Transform* canvas);

    static DecorItemButton* CreateTile(engine::Transform* parent);
    static DecorCategoryButton* CreateTab(engine::Transform* parent);
    static engine::Button* CreateClearTile(engine::Transform* parent);

    static constexpr engine::Vector2 PANEL_SIZE{1040.0f, 620.0f};
    static constexpr float PANEL_BOTTOM_GAP = 20.0f;
    static constexpr engine::Vector2 CLOSE_POSITION{-70.0f, 60.0f};  // from the panel's top-right corner, above it
    static constexpr engine::Vector2 CLOSE_SIZE{110.0f, 110.0f};
    static constexpr engine::Vector2 TABS_POSITION{0.0f, 190.0f};
    static constexpr engine::Vector2 TABS_SIZE{980.0f, 140.0f};
    static constexpr float TAB_SIZE = 126.0f;
    static constexpr float TAB_SPACING = 16.0f;
    static constexpr float TAB_ICON = 104.0f;
    static constexpr engine::Vector2 TILES_POSITION{0.0f, -95.0f};
    static constexpr engine::Vector2 TILES_SIZE{1000.0f, 320.0f};
    static constexpr engine::Vector2 TILE_SIZE{220.0f, 280.0f};
    static constexpr float TILE_SPACING = 22.0f;
    static constexpr engine::Vector2 TILE_ICON_POSITION{0.0f, 40.0f};
    static constexpr engine::Vector2 TILE_ICON_SIZE{180.0f, 160.0f};
    static constexpr engine::Vector2 TILE_BUTTON_POSITION{0.0f, -92.0f};
    static constexpr engine::Vector2 TILE_BUTTON_SIZE{184.0f, 72.0f};
    static constexpr int TILE_TEXT_SIZE = 36;
    static constexpr float CHOSEN_MARK = 70.0f;
    static constexpr const char* USE = "USE";
    static constexpr const char* AD = "AD";
    static constexpr const char* CLEAR = "NONE";
    static constexpr const char* IN_USE = "IN USE";
};

}  // namespace pw
