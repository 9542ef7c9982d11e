#pragma once
// Where this run of the game finds its content and keeps its saves, and whether it
// has a window: what the start-up hands to everything that registers scenes.
#include <string>

namespace pw {

struct GameSetup {
    std::string assetsDir;
    std::string dataDir;
    bool headless = false;
};

}  // namespace pw
