#pragma once
// Fades and locks a part of the interface: alpha multiplies everything below it,
// interactable false disables every control below it, blocksRaycasts false lets
// touches pass through. A group faded to alpha 0 is hidden: touches pass through
// it too. Groups nest unless ignoreParentGroups.
//
// A modal group is a layer that keeps the touches to itself while it is open
// (its object active in the hierarchy, the group enabled, blocksRaycasts on):
// only what is drawn in it or above it hears a touch; elements drawn under it,
// lower canvases and world objects hear none, and a pointer they held is taken
// from them. Its alpha does not matter, so a popup fading in or out still holds
// the touches; closing it (deactivating its object) gives them back.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool modal = false;
};

}  // namespace engine
