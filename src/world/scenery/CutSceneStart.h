#pragma once
// The cut scene that opens a level; a marker the scene's own timeline plays.
#include "world/scenery/CutScene.h"

namespace pw {

class CutSceneStart : public CutScene {};

}  // namespace pw
