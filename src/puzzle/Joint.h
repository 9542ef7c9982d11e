#pragma once
// A pin: sits on an anchor; the bars ending on that anchor hinge on it.
#include "engine/core/Object.h"
#include "puzzle/Construction.h"

namespace pw {

class Anchor;

class Joint : public Construction {
public:
    Joint() { type = ConstructionType::Joint; }

    // On the board's first frame: a joint that is not fixed holds still (kinematic).
    virtual void Prepare();
    // When the board runs: a joint that is not fixed falls free (dynamic).
    virtual void Run();

    // Fixed joints keep the body type their template gave them: the structure's fixed points.
    bool isFixed = false;
    // Becomes heavy (mass 100) when a support bar next to it breaks.
    bool isTemporary = false;
    // The anchor the joint sits on, or none.
    engine::Ref<Anchor> connectedAnchor;
};

}  // namespace pw
