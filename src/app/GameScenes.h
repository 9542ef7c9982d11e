#pragma once
// Registers every scene the game ships, by name, before the first one loads.
#include <string>

#include "common/GameSetup.h"

namespace pw {

// False (with the reason logged) when the content cannot be read.
bool RegisterGameScenes(const GameSetup& setup);
// The scene a plain start opens.
std::string StartSceneName();

}  // namespace pw
