#pragma once
// Whether a board may be run: the road graph over its anchors (one-way edges along
// road bars, free jumps between portal pairs) and the A* search over it, stepped
// once per frame by a routine of the owner component.
//
// A recalculation asked for while a search runs does not disturb it: one follow-up
// search runs, from the pieces then on the board, as soon as it ends, however many
// requests came meanwhile. So canGo always ends up describing the board as it is.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "puzzle/AStarPathFinder.h"
#include "puzzle/Anchor.h"

namespace engine {
class Component;
}

namespace pw {

class BoardGrid;
class Portal;

class RoadValidator {
public:
    using AnchorPathFinder = AStarPathFinder<engine::Ref<Anchor>>;

    RoadValidator(engine::Component& owner, BoardGrid& grid);

    // Builds the road graph over the grid's anchors (each anchor's node) and the
    // search, then starts the first search (CalculateRoad). Stops a search under way.
    void Init();
    // Rebuilds the road edges and starts a search, its first step at once and one
    // more each frame. While a search runs, queues one follow-up instead. Logs and
    // sets canGo false on a board without start or end; warns before Init.
    void CalculateRoad();
    // Copies the last search's path (start first) and its running costs.
    void UpdatePath();
    // The portals whose pairs join the graph and that show whether the road is valid.
    void SetPortals(std::vector<engine::Ref<Portal>> portals);
    // Carries on a search left half done when the owner was deactivated.
    void ResumeSearch();

    // The last finished search found a road.
    bool canGo() const { return _canGo; }
    bool isSearching() const;
    // The search; null before Init.
    AnchorPathFinder* MPathFinder() const { return _pathFinder.get(); }
    AnchorGraph* graph() const { return _graph.get(); }
    const std::vector<engine::Ref<Anchor>>& possiblePaths() const { return _possiblePaths; }
    const std::vector<float>& possibleCosts() const { return _possibleCosts; }

    // Every search that finds a road, after canGo, the path and RoadChanged.
    std::function<void()> onRoadFound;
    // canGo changed: true when the road has become valid, false when it has stopped
    // being valid. Not raised by a search that ends as the one before it did.
    engine::Event<bool> RoadChanged;

private:
    void SetCanGo(bool canGo);
    void OnRoadFound();
    void OnRoadNotFound();
    void UpdatePortals(bool isValidRoad);
    void StartStepping();
    engine::Routine StepSearch();
    static float RoadTraversalCost(const engine::Ref<Anchor>& a, const engine::Ref<Anchor>& b);

    engine::Component& _owner;
    BoardGrid& _grid;
    std::unique_ptr<AnchorPathFinder> _pathFinder;
    std::unique_ptr<AnchorGraph> _graph;
    bool _canGo = false;
    std::vector<engine::Ref<Anchor>> _possiblePaths;
    std::vector<float> _possibleCosts;
    std::vector<engine::Ref<Portal>> _portals;
    engine::RoutineId _stepper;
    bool _recalculationPending = false;  // asked for while a search ran
};

}  // namespace pw
