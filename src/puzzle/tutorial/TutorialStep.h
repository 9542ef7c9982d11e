#pragma once
// One step of a board's tutorial: what the player is to take (a kind from the
// tray, or a piece already on the board) and where it must go.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "puzzle/ConstructionBlock.h"

namespace pw {

class Construction;

struct TutorialStep {
    // The kind to take from the tray; used when construction is none.
    ConstructionBlock item;
    // The target: an anchor's object (for a joint) or a slot's (for a bar) of the board.
    engine::Ref<engine::GameObject> position;
    // A piece already on the board that is to be moved to the target, or none.
    engine::Ref<Construction> construction;
};

}  // namespace pw
