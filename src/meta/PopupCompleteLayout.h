#pragma once
// Where everything of the level-complete popup sits: canvas units from the
// centre of its panel (y up), the gem box in the screen's corner.
#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}

namespace pw {

class PopupComplete;

class PopupCompleteLayout {
public:
    // Builds the popup, hidden, under `canvas`.
    static PopupComplete* Build(engine::Transform* canvas);

    static constexpr const char* TITLE = "LEVEL COMPLETE";
    static constexpr engine::Vector2 PANEL_SIZE{860.0f, 1060.0f};
    static constexpr engine::Vector2 PANEL_POSITION{0.0f, -20.0f};
    static constexpr engine::Vector2 STAR_POSITIONS[3] = {{-190.0f, 330.0f}, {0.0f, 360.0f}, {190.0f, 330.0f}};
    static constexpr float STAR_SIZES[3] = {120.0f, 150.0f, 120.0f};
    static constexpr engine::Vector2 GLOW_POSITION{0.0f, 150.0f};
    static constexpr float GLOW_SIZE = 300.0f;
    static constexpr engine::Vector2 GEMS_ICON_POSITION{0.0f, 150.0f};
    static constexpr float GEMS_ICON_SIZE = 230.0f;
    static constexpr engine::Vector2 REWARD_POSITION{0.0f, -40.0f};
    static constexpr engine::Vector2 REWARD_SIZE{500.0f, 130.0f};
    static constexpr int REWARD_TEXT_SIZE = 110;
    // The advertised reward: a gem and the amount, with a caption under them.
    static constexpr engine::Vector2 MORE_POSITION{0.0f, -230.0f};
    static constexpr engine::Vector2 MORE_SIZE{600.0f, 170.0f};
    static constexpr engine::Vector2 MORE_GEM_POSITION{-120.0f, 18.0f};
    static constexpr float MORE_GEM_SIZE = 80.0f;
    static constexpr engine::Vector2 MORE_AMOUNT_POSITION{40.0f, 18.0f};
    static constexpr engine::Vector2 MORE_AMOUNT_SIZE{260.0f, 90.0f};
    static constexpr int MORE_AMOUNT_TEXT_SIZE = 76;
    static constexpr engine::Vector2 MORE_CAPTION_POSITION{0.0f, -48.0f};
    static constexpr engine::Vector2 MORE_CAPTION_SIZE{540.0f, 50.0f};
    static constexpr int MORE_CAPTION_TEXT_SIZE = 34;
    static constexpr engine::Vector2 SKIP_POSITION{0.0f, -420.0f};
    static constexpr engine::Vector2 SKIP_SIZE{420.0f, 120.0f};
    static constexpr const char* SKIP_LABEL = "Collect";
    static constexpr int SKIP_TEXT_SIZE = 52;
};

}  // namespace pw
