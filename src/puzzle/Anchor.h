#pragma once
// A grid node of a board: where joints sit and bars end, addressed by column and row.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "puzzle/Graph.h"

namespace pw {

class Anchor;
class Joint;
class JointHighlight;

// The road graph: one vertex per anchor, payloads compared by identity.
using AnchorGraph = Graph<engine::Ref<Anchor>>;

class Anchor : public engine::Component {
public:
    // Shows the marker for piece kind `id`; nothing without a marker.
    void Highlight(const std::string& id);

    // The joints pinned here; bars hinge on the first.
    std::vector<engine::Ref<Joint>> joints;
    // The marker put here by the board's PrepareJointHighlight, or none.
    engine::Ref<JointHighlight> jointHighlight;
    int posX = 0;
    int posY = 0;
    // This anchor's vertex in the board's road graph, set when the board is initialised.
    std::shared_ptr<AnchorGraph::Vertex> node;
};

}  // namespace pw
