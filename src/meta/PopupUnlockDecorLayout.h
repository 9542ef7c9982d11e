#pragma once
// Where everything of the decor-unlocked popup sits: canvas units from the
// centre of its panel (y up).
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupUnlockDecor;

class PopupUnlockDecorLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupUnlockDecor* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "NEW DECOR!";
    static constexpr engine::Vector2 PANEL_SIZE{860.0f, 900.0f};
    static constexpr engine::Vector2 GLOW_POSITION{0.0f, 60.0f};
    static constexpr float GLOW_SIZE = 520.0f;
    static constexpr engine::Vector2 ICON_POSITION{0.0f, 60.0f};
    static constexpr engine::Vector2 ICON_SIZE{460.0f, 420.0f};
    static constexpr engine::Vector2 CONTINUE_POSITION{0.0f, -320.0f};
    static constexpr engine::Vector2 CONTINUE_SIZE{440.0f, 130.0f};
    static constexpr const char* CONTINUE = "Continue";
    static constexpr int CONTINUE_TEXT_SIZE = 56;
};

}  // namespace pw
