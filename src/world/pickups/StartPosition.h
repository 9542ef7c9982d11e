#pragma once
// A marker: its world position is where the stickman stands before its board
// begins. It does nothing itself; the board takes the first one among its
// descendants and the level moves the stickman there.
#include "engine/core/Component.h"

namespace pw {

class StartPosition : public engine::Component {};

}  // namespace pw
