#pragma once
// Where everything of the loading screen sits: the game's name over a sky
// backdrop, the progress bar and its percentage under it. Canvas units from the
// screen's centre (y up).
#include "engine/core/Vector2.h"

namespace pw {

class LoadingController;

class LoadingLayout {
public:
    // Builds the screen and its controller in the scene being built.
    static LoadingController* Build();

    static constexpr const char* TITLE = "PLANKWALK";
    static constexpr engine::Vector2 TITLE_POSITION{0.0f, 380.0f};
    static constexpr engine::Vector2 TITLE_SIZE{1000.0f, 220.0f};
    static constexpr int TITLE_TEXT_SIZE = 124;
    // A plank under the name, as the game's sign.
    static constexpr engine::Vector2 PLANK_POSITION{0.0f, 230.0f};
    static constexpr engine::Vector2 PLANK_SIZE{760.0f, 60.0f};
    static constexpr engine::Vector2 BAR_POSITION{0.0f, -520.0f};
    static constexpr engine::Vector2 BAR_SIZE{800.0f, 80.0f};
    static constexpr engine::Vector2 TEXT_POSITION{0.0f, -620.0f};
    static constexpr engine::Vector2 TEXT_SIZE{800.0f, 90.0f};
    static constexpr int TEXT_SIZE_POINTS = 56;
};

}  // namespace pw
