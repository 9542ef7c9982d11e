#pragma once
// Registers every scene the game ships, by name, before the first one loads.
#include <string>

#include "common/GameSetup.h"

namespace pw {

// Levels come from the content database, which must be loaded first
// (GameContent::Load). False (with the reason logged) when it holds no levels.
bool RegisterGameScenes(const GameSetup& setup);
// The scene a plain start opens.
std::string StartSceneName();

}  // namespace pw
