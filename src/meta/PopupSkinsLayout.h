#pragma once
// Where everything of the skin collection sits: the preview (the stickman
// wearing the skin, and its name) under the title, the grid of slots below it, four to a row, the
// close button in the panel's corner; and a slot's own parts. Canvas units from
// the centre of the panel, or of the slot (y up).
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupSkins;
class SkinSlot;
struct CharacterSkin;

class PopupSkinsLayout {
public:
    // Builds the popup, hidden, under `canvas`, with a slot for every skin of the
    // catalogue ("default_skin" first).
    static PopupSkins* Build(engine::Transform* canvas);
    // One slot of `skin` at `position` in `grid`.
    static SkinSlot* BuildSlot(engine::Transform* grid, const CharacterSkin& skin, engine::Vector2 position);
    // Where slot `index` sits, row by row from the top left.
    static engine::Vector2 SlotPosition(int index);

    static constexpr const char* TITLE = "SKINS";
    static constexpr engine::Vector2 PANEL_SIZE{980.0f, 1620.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, -75.0f};
    static constexpr engine::Vector2 CLOSE_POSITION{425.0f, 790.0f};
    static constexpr float CLOSE_SIZE = 110.0f;
    static constexpr engine::Vector2 PREVIEW_POSITION{0.0f, 535.0f};
    static constexpr float PREVIEW_GLOW = 250.0f;
    // The previewed stickman stands in the lower part of the glow, its head near the glow's top.
    static constexpr engine::Vector2 PREVIEW_FEET{0.0f, 425.0f};
    static constexpr float PREVIEW_HEIGHT = 225.0f;
    static constexpr engine::Vector2 PREVIEW_NAME_POSITION{0.0f, 380.0f};
    static constexpr engine::Vector2 PREVIEW_NAME_SIZE{700.0f, 70.0f};
    static constexpr int PREVIEW_NAME_TEXT = 56;
    // The grid.
    static constexpr int COLUMNS = 4;
    static constexpr engine::Vector2 GRID_FIRST{-345.0f, 230.0f};
    static constexpr engine::Vector2 GRID_STEP{230.0f, 222.0f};
    // One slot.
    static constexpr engine::Vector2 SLOT_SIZE{212.0f, 210.0f};
    static constexpr engine::Vector2 FRAME_SIZE{230.0f, 228.0f};
    static constexpr engine::Vector2 AVATAR_POSITION{0.0f, 26.0f};
    static constexpr float AVATAR_SIZE = 130.0f;
    static constexpr engine::Vector2 LOCK_POSITION{72.0f, 70.0f};
    static constexpr float LOCK_SIZE = 54.0f;
    static constexpr engine::Vector2 WORN_POSITION{-72.0f, 70.0f};
    static constexpr float WORN_SIZE = 52.0f;
    static constexpr engine::Vector2 BUTTON_POSITION{0.0f, -66.0f};
    static constexpr engine::Vector2 BUTTON_SIZE{186.0f, 62.0f};
    static constexpr int BUTTON_TEXT_SIZE = 34;
    static constexpr engine::Vector2 BUTTON_ICON{-58.0f, 0.0f};
    static constexpr float BUTTON_ICON_SIZE = 42.0f;
    static constexpr engine::Vector2 BUTTON_TEXT_WITH_ICON{18.0f, 0.0f};
    static constexpr engine::Color SLOT_COLOR{0.93f, 0.95f, 0.99f, 1.0f};
    static constexpr engine::Color SLOT_WORN_COLOR{0.80f, 0.95f, 0.78f, 1.0f};
    static constexpr engine::Color FRAME_COLOR{1.0f, 0.78f, 0.2f, 1.0f};
    // The padlock of a skin not owned yet.
    static constexpr const char* PADLOCK = "Shapes/Padlock";
    // A skin not owned yet is drawn darkened under its lock.
    static constexpr engine::Color LOCKED_TINT{0.45f, 0.45f, 0.5f, 1.0f};
};

}  // namespace pw
