#pragma once
// Where everything of the prize chest popup sits: a large chest in the middle of
// the screen under a ribbon, Open (with its advertisement mark) and Skip under
// it; canvas units from the screen's centre (y up).
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupGetPrize;

class PopupGetPrizeLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupGetPrize* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "PRIZE CHEST";
    static constexpr engine::Vector2 PANEL_SIZE{900.0f, 1100.0f};
    static constexpr engine::Vector2 CHEST_POSITION{0.0f, 60.0f};
    static constexpr engine::Vector2 BODY_SIZE{400.0f, 260.0f};
    static constexpr engine::Vector2 LID_SIZE{420.0f, 160.0f};
    static constexpr engine::Vector2 LID_POSITION{0.0f, 110.0f};  // its centre, from the body's centre
    static constexpr float GLOW_SIZE = 620.0f;
    static constexpr engine::Vector2 GLOW_POSITION{0.0f, 120.0f};
    static constexpr engine::Vector2 OPEN_POSITION{0.0f, -300.0f};
    static constexpr engine::Vector2 OPEN_SIZE{460.0f, 140.0f};
    static constexpr engine::Vector2 ADS_ICON_POSITION{-180.0f, 0.0f};
    static constexpr float ADS_ICON_SIZE = 70.0f;
    static constexpr engine::Vector2 SKIP_POSITION{0.0f, -450.0f};
    static constexpr engine::Vector2 SKIP_SIZE{300.0f, 90.0f};
    static constexpr const char* OPEN = "OPEN";
    static constexpr const char* SKIP = "No, thanks";
    static constexpr int OPEN_TEXT_SIZE = 64;
    static constexpr int SKIP_TEXT_SIZE = 40;
};

}  // namespace pw
