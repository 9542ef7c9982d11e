#pragma once
// Where everything of the key-chest popup sits: the grand prize at the top of
// the panel, the 3 x 3 grid of chests, the key box and the button group under
// it. Canvas units from the centre of the panel (y up); a chest's own parts from
// the chest's centre.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pw {

class PopupOpenChest;

class PopupOpenChestLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupOpenChest* Build(engine::Transform* canvas);
    // Fills a chest's template: its picture, the gems or skin it holds, its animator.
    static void BuildChest(engine::GameObject& root);
    // Where chest `index` (0 to 8, row by row from the top left) sits in the grid.
    static engine::Vector2 ChestPosition(int index);

    static constexpr const char* TITLE = "OPEN CHESTS";
    static constexpr engine::Vector2 PANEL_SIZE{940.0f, 1560.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, -70.0f};
    // The grand prize: a glow with the skin's picture or the gem pile on it.
    static constexpr engine::Vector2 PRIZE_POSITION{0.0f, 490.0f};
    static constexpr float PRIZE_GLOW = 260.0f;
    static constexpr float PRIZE_SIZE = 210.0f;
    static constexpr engine::Vector2 PRIZE_CAPTION_POSITION{0.0f, 335.0f};
    static constexpr engine::Vector2 PRIZE_CAPTION_SIZE{700.0f, 50.0f};
    static constexpr int PRIZE_CAPTION_TEXT = 38;
    static constexpr engine::Vector2 PRIZE_GEMS_TEXT_POSITION{0.0f, -80.0f};
    static constexpr engine::Vector2 PRIZE_GEMS_TEXT_SIZE{300.0f, 70.0f};
    static constexpr int PRIZE_GEMS_TEXT = 56;
    static constexpr const char* PRIZE_CAPTION = "GRAND PRIZE";
    // The grid.
    static constexpr engine::Vector2 GRID_CENTER{0.0f, -75.0f};
    static constexpr float GRID_STEP = 250.0f;
    static constexpr engine::Vector2 GRID_SIZE{760.0f, 760.0f};
    // One chest.
    static constexpr engine::Vector2 CHEST_SIZE{220.0f, 220.0f};
    static constexpr engine::Vector2 CHEST_ART_SIZE{200.0f, 170.0f};
    static constexpr float CHEST_OPEN_POP = 1.25f;
    static constexpr float CHEST_OPEN_TIME = 0.3f;
    static constexpr engine::Vector2 CONTENT_POSITION{0.0f, 30.0f};
    static constexpr float CONTENT_ICON = 110.0f;
    static constexpr engine::Vector2 RECEIVE_POSITION{0.0f, -60.0f};
    static constexpr engine::Vector2 RECEIVE_SIZE{200.0f, 60.0f};
    static constexpr int RECEIVE_TEXT = 48;
    static constexpr float SPECIAL_EFFECT_SIZE = 250.0f;
    // The key box and the button group.
    static constexpr engine::Vector2 KEY_BOX_POSITION{0.0f, -530.0f};
    static constexpr engine::Vector2 KEY_BOX_SIZE{460.0f, 130.0f};
    static constexpr float KEY_SPACING = 130.0f;
    static constexpr engine::Vector2 KEY_SIZE{130.0f, 70.0f};
    static constexpr engine::Vector2 MORE_KEYS_POSITION{0.0f, -530.0f};
    static constexpr engine::Vector2 MORE_KEYS_SIZE{560.0f, 150.0f};
    static constexpr int MORE_KEYS_TEXT = 50;
    static constexpr engine::Vector2 MORE_KEYS_CAPTION_POSITION{0.0f, -46.0f};
    static constexpr int MORE_KEYS_CAPTION_TEXT = 30;
    static constexpr const char* MORE_KEYS_LABEL = "+3 KEYS";
    static constexpr engine::Vector2 CONTINUE_POSITION{0.0f, -690.0f};
    static constexpr engine::Vector2 CONTINUE_SIZE{400.0f, 110.0f};
    static constexpr int CONTINUE_TEXT = 48;
    static constexpr const char* CONTINUE_LABEL = "Continue";
};

}  // namespace pw
