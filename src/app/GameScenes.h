#pragma once
// The scenes the game ships besides its levels (the development scenes), by name;
// the start-up registers them with the level scenes before the first one loads.
#include <string>

#include "common/GameSetup.h"

namespace pw {

// The Sandbox takes its pieces from the content database when it is loaded, else
// from the piece file. False (with the reason logged) when neither has them.
bool RegisterGameScenes(const GameSetup& setup);
// The scene a plain start opens.
std::string StartSceneName();

}  // namespace pw
