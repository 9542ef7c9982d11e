/*
 * Turns the pieces lying on the board into a graph of anchors and runs an A* search over it from
 * the start anchor to the end anchor. Init builds one vertex per anchor; each later request keeps
 * those vertices and replaces only their edges. A routine on the owner advances the search one
 * step per frame, and the finder's success or failure callback then copies the path, settles canGo
 * and updates the portals. Requests made during a search collapse into a single flag, which the
 * same routine turns into one more search.
 */
#include "puzzle/RoadValidator.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/BoardGrid.h"
#include "puzzle/Portal.h"

namespace pw {

using engine::Log;
using engine::Ref;
using engine::Str;

RoadValidator::RoadValidator(engine::Component& owner, BoardGrid& grid) : _owner(owner), _grid(grid) {}

// Starts no search: the new portals count from the next CalculateRoad.
void RoadValidator::SetPortals(std::vector<Ref<Portal>> portals) { _portals = std::move(portals); }

bool RoadValidator::isSearching() const {
    return _pathFinder && _pathFinder->Status() == PathFinderStatus::RUNNING;
}

void RoadValidator::Init() {
    // The old routine must stop before the finder is replaced, since it steps whatever finder the
    // member holds and would advance the new search alongside the new routine.
    if (_stepper) _owner.StopRoutine(_stepper);
    _stepper = {};
    _pathFinder = std::make_unique<AnchorPathFinder>();
    _graph = std::make_unique<AnchorGraph>();
    for (const auto& ref : _grid.anchors()) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        auto vertex = std::make_shared<AnchorGraph::Vertex>(ref);
        // Slots and portals know only anchors, so this link is how CalculateRoad gets from them to
        // the vertices.
        anchor->node = vertex;
        _graph->AddVertex(vertex);
    }
    // A constant estimate makes A* order by road length alone.
    _pathFinder->HeuristicCost = [](const Ref<Anchor>&, const Ref<Anchor>&) { return 1.0f; };
    _pathFinder->NodeTraversalCost = &RoadValidator::RoadTraversalCost;
    _pathFinder->onSuccess = [this] { OnRoadFound(); };
    _pathFinder->onFailure = [this] { OnRoadNotFound(); };
    CalculateRoad();
}

// Neighbours and costs are parallel lists: if the target is the third neighbour, index 2 gives its
// cost. Two edges to the same anchor both read the first one's cost.
float RoadValidator::RoadTraversalCost(const Ref<Anchor>& a, const Ref<Anchor>& b) {
    Anchor* from = a.Get();
    Anchor* to = b.Get();
    if (!from || !to || !from->node || !to->node) return 0.0f;
    const auto& targets = from->node->Neighbours();
    auto it = std::find(targets.begin(), targets.end(), static_cast<Node<Ref<Anchor>>*>(to->node.get()));
    auto index = static_cast<std::size_t>(it - targets.begin());
    const auto& costs = from->node->Costs();
    return index < costs.size() ? costs[index] : 0.0f;
}

void RoadValidator::CalculateRoad() {
    if (!_pathFinder || !_graph) {
        Log::Warning(Str("Board ", _owner.gameObject().name(), ": road requested before Init"));
        return;
    }
    // A search in progress is not disturbed, but the request is remembered: the road
    // is searched again as soon as it ends, so a bar placed in the meantime is never
    // left out of the road that decides Go.
    if (isSearching()) {
        _recalculationPending = true;
        return;
    }
    _recalculationPending = false;

    // Without this, bars taken off the board would still carry the road.
    for (const auto& vertex : _graph->Vertices()) vertex->Reset();
    for (Bar* bar : _owner.gameObject().GetComponentsInChildren<Bar>()) {
        Block* slot = bar->block.Get();
        // Support bars and bars without a slot, such as one not yet placed, add no edge.
        if (!bar->isRoad || !slot) continue;
        Anchor* from = slot->anchorStart.Get();
        Anchor* to = slot->anchorEnd.Get();
        if (from && to) _graph->AddDirectedEdge(from->node.get(), to->node.get(), 1.0f);
    }
    for (const auto& ref : _portals) {
        Portal* portal = ref.Get();
        // Only the In side adds an edge, towards its connected portal.
        if (!portal || portal->portalType != Portal::PortalType::In) continue;
        Portal* exit = portal->connected.Get();
        Anchor* from = portal->connectedAnchor.Get();
        Anchor* to = exit ? exit->connectedAnchor.Get() : nullptr;
        if (from && to) _graph->AddDirectedEdge(from->node.get(), to->node.get(), 0.0f);
    }

    Anchor* first = _grid.start();
    Anchor* last = _grid.end();
    if (!first || !last || !first->node || !last->node) {
        Log::Warning(Str("Board ", _owner.gameObject().name(), " has no start or end anchor: no road can be found"));
        SetCanGo(false);
        return;
    }
    if (!_pathFinder->Initialize(first->node.get(), last->node.get())) return;
    StartStepping();
}

// Picks up a search whose routine was stopped midway; the finder keeps its progress.
void RoadValidator::ResumeSearch() {
    if (isSearching()) StartStepping();
}

void RoadValidator::StartStepping() {
    // One stepper at a time: a search restarted from inside a finished search's
    // handlers is carried on by the routine already stepping.
    if (_stepper && engine::Runtime::Current().routines().IsRunning(_stepper)) return;
    _stepper = _owner.StartRoutine(StepSearch());
}

engine::Routine RoadValidator::StepSearch() {
    for (;;) {
        while (isSearching()) {
            _pathFinder->Step();
            // The second check skips the wait after the last step, so a queued search begins in
            // the same frame.
            if (isSearching()) co_await engine::NextFrame();
        }
        // Requests that came during the search make one more, from the current pieces.
        if (!_recalculationPending) co_return;
        // Clears the pending flag, and its StartStepping leaves the work to this loop.
        CalculateRoad();
    }
}

// The value is stored before the event, so listeners reading canGo see the new one.
void RoadValidator::SetCanGo(bool canGo) {
    const bool changed = canGo != _canGo;
    _canGo = canGo;
    if (changed) RoadChanged.Raise(canGo);
}

void RoadValidator::OnRoadFound() {
    // The path comes first because the listeners called below may draw it.
    UpdatePath();
    SetCanGo(true);
    if (onRoadFound) onRoadFound();
    UpdatePortals(true);
}

void RoadValidator::OnRoadNotFound() {
    UpdatePath();
    SetCanGo(false);
    UpdatePortals(false);
}

void RoadValidator::UpdatePortals(bool isValidRoad) {
    for (const auto& ref : _portals) {
        if (Portal* portal = ref.Get()) {
            portal->isValidRoad = isValidRoad;
            portal->UpdatePortal();
        }
    }
}

void RoadValidator::UpdatePath() {
    _possiblePaths.clear();
    _possibleCosts.clear();
    if (!_pathFinder) return;
    // Parents lead from the last node back to the start, hence the reversal. Bar, portal, bar
    // gives costs rising by 1, 0 and 1.
    for (const auto* record = _pathFinder->CurrentNode(); record; record = record->Parent) {
        _possiblePaths.push_back(record->Location->Value());
        _possibleCosts.push_back(record->GCost);
    }
    std::reverse(_possiblePaths.begin(), _possiblePaths.end());
    std::reverse(_possibleCosts.begin(), _possibleCosts.end());
}

}  // namespace pw
