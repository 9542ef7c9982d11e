#pragma once
#include "engine/core/Component.h"

namespace pw {

// Marks the board's child container of its grid lines; the board finds the container
// by this marker, so authored boards may name and nest it as they like.
class GridRenderer : public engine::Component {};

}  // namespace pw
