#pragma once
// The cut scene the level controller plays when the level is won, in place of the
// scenery's own win animations.
#include "world/scenery/CutScene.h"

namespace pw {

class CutSceneFinish : public CutScene {};

}  // namespace pw
