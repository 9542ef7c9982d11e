#pragma once
// Where everything of the new-piece announcement sits: canvas units from the
// centre of its panel (y up). The three icons share one place; only the
// announced one shows.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupNewPuzzleItem;

class PopupNewPuzzleItemLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupNewPuzzleItem* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "NEW ITEM";
    static constexpr engine::Vector2 PANEL_SIZE{760.0f, 680.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, 120.0f};
    static constexpr engine::Vector2 HALO_POSITION{0.0f, 20.0f};
    static constexpr float HALO_SIZE = 340.0f;
    static constexpr float ICON_SIZE = 260.0f;
    static constexpr engine::Vector2 NAME_POSITION{0.0f, -230.0f};
    static constexpr engine::Vector2 NAME_SIZE{640.0f, 110.0f};
    static constexpr int NAME_TEXT_SIZE = 76;
};

}  // namespace pw
