#pragma once
// Where everything of the full-screen advertisement sits: a dark backdrop over
// the whole screen that takes every touch, the advertised game's card in the
// middle, the countdown and its bar under it, the close button in the top
// corner. Canvas units from the screen's centre (y up) unless an anchor says
// otherwise.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class SimulatedAdNetwork;

class AdOverlayLayout {
public:
    // Builds the overlay, hidden, under `parent`, and hands its parts to `network`.
    static void Build(engine::Transform* parent, SimulatedAdNetwork& network);

    // Above the popups (their canvas is at 100).
    static constexpr int CANVAS_ORDER = 1000;
    static constexpr const char* HEADER = "Advertisement";
    static constexpr const char* PROMO_TITLE = "TOWER TOPPLE";
    static constexpr const char* PROMO_LINE = "Stack it high. Knock it down.";
    static constexpr const char* PROMO_CALL = "Play free now";
    static constexpr const char* CLOSE = "X";
    static constexpr engine::Vector2 HEADER_POSITION{0.0f, 760.0f};
    static constexpr engine::Vector2 HEADER_SIZE{900.0f, 80.0f};
    static constexpr int HEADER_TEXT_SIZE = 44;
    static constexpr engine::Vector2 KIND_POSITION{0.0f, 680.0f};
    static constexpr engine::Vector2 KIND_SIZE{900.0f, 60.0f};
    static constexpr int KIND_TEXT_SIZE = 34;
    static constexpr engine::Vector2 CARD_POSITION{0.0f, 40.0f};
    static constexpr engine::Vector2 CARD_SIZE{860.0f, 1080.0f};
    static constexpr engine::Vector2 PROMO_TITLE_POSITION{0.0f, 320.0f};
    static constexpr engine::Vector2 PROMO_TITLE_SIZE{820.0f, 140.0f};
    static constexpr int PROMO_TITLE_TEXT_SIZE = 84;
    static constexpr engine::Vector2 PROMO_LINE_POSITION{0.0f, 170.0f};
    static constexpr engine::Vector2 PROMO_LINE_SIZE{800.0f, 70.0f};
    static constexpr int PROMO_LINE_TEXT_SIZE = 44;
    // A little tower of blocks on the card.
    static constexpr engine::Vector2 BLOCK_SIZE{170.0f, 90.0f};
    static constexpr engine::Vector2 TOWER_BASE{0.0f, -300.0f};
    static constexpr int TOWER_BLOCKS = 5;
    static constexpr float TOWER_STAGGER = 36.0f;
    static constexpr engine::Vector2 CALL_POSITION{0.0f, -440.0f};
    static constexpr engine::Vector2 CALL_SIZE{560.0f, 130.0f};
    static constexpr int CALL_TEXT_SIZE = 52;
    static constexpr engine::Vector2 COUNTDOWN_POSITION{0.0f, -620.0f};
    static constexpr engine::Vector2 COUNTDOWN_SIZE{900.0f, 70.0f};
    static constexpr int COUNTDOWN_TEXT_SIZE = 42;
    static constexpr engine::Vector2 BAR_POSITION{0.0f, -700.0f};
    static constexpr engine::Vector2 BAR_SIZE{860.0f, 24.0f};
    // The close button: anchored to the top-right corner of the screen.
    static constexpr engine::Vector2 CLOSE_ANCHOR{1.0f, 1.0f};
    static constexpr engine::Vector2 CLOSE_POSITION{-90.0f, -90.0f};
    static constexpr engine::Vector2 CLOSE_SIZE{120.0f, 120.0f};

    static constexpr engine::Color BACKDROP = engine::Color::Hex(0x101322);
    static constexpr engine::Color CARD = engine::Color::Hex(0x3B2A6B);
    static constexpr engine::Color BAR_BACK = engine::Color::Hex(0x2A2F45);
};

}  // namespace pw
