#pragma once
// Fades and locks a part of the interface: alpha multiplies everything below it,
// interactable false disables every control below it, blocksRaycasts false lets
// touches pass through. A group faded to alpha 0 is hidden: touches pass through
// it too. Groups nest unless ignoreParentGroups.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
