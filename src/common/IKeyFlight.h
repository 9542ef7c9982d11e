#pragma once
// The in-level interface's part in collecting a key: a key icon flies from where the
// key was taken into the key box. Implemented by the interface controller; the key
// calls it after the key has been counted, so the box shows the new count.
#include "engine/core/Vector3.h"

namespace pw {

class IKeyFlight {
public:
    virtual ~IKeyFlight() = default;
    // `from` is a world point.
    virtual void RunGetKeyAnimationFrom(engine::Vector3 from) = 0;
};

}  // namespace pw
