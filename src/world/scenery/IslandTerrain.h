#pragma once
// Marks a spline shape that takes the theme's island terrain (an island's ground).
// The shape's renderer is on the same object.
#include "engine/core/Component.h"

namespace pw {

class IslandTerrain : public engine::Component {};

}  // namespace pw
