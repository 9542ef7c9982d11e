#pragma once
// Clips everything below it to its own rectangle (a scroll view's viewport); only
// what lies inside the rectangle is drawn and can be touched.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {};

}  // namespace engine
