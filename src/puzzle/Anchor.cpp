/*
 * Passes a highlight request on to the anchor's marker, if it has one.
 */
#include "puzzle/Anchor.h"

#include "puzzle/JointHighlight.h"

namespace pw {

void Anchor::Highlight(const std::string& id) {
    if (JointHighlight* marker = jointHighlight.Get()) marker->Highlight(id);
}

}  // namespace pw
