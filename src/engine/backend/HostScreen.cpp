/*
 * Hands a host's new screen size straight to Screen::SetSize.
 */
#include "engine/backend/HostScreen.h"

#include "engine/input/Screen.h"

namespace engine::HostScreen {

void Apply(int width, int height) { Screen::SetSize(width, height); }

}  // namespace engine::HostScreen
