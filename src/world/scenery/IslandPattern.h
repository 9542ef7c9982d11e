#pragma once
// Marks a spline shape that takes the theme's island pattern (the detail laid over
// an island). The shape's renderer is on the same object.
#include "engine/core/Component.h"

namespace pw {

class IslandPattern : public engine::Component {};

}  // namespace pw
