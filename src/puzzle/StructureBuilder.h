#pragma once
// The physical structure a board becomes at Go: automatic joints for support bars,
// every bar hinged on the first joint of each end anchor, further joints on an
// anchor welded to the first, the bars' break and danger events wired to the
// board; and the structure's end, frozen by a win or falling apart at a game over.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "puzzle/RunReport.h"

namespace engine {
class Component;
}

namespace pw {

class Bar;
class BoardGrid;

class StructureBuilder {
public:
    struct Hooks {
        std::function<void()> roadBroken;        // a road bar's hinge broke
        std::function<void(bool)> danger;        // a bar's load passed its danger threshold (true) or fell back
    };

    StructureBuilder(engine::Component& owner, BoardGrid& grid, Hooks hooks);

    // The template of the automatic joint; a path nobody registered gives a plain pin.
    void SetJointPrefab(std::string path) { _jointPrefab = std::move(path); }
    const std::string& jointPrefab() const { return _jointPrefab; }

    // --- Go, in this order.
    // Takes the bars among the board's descendants as the structure's bars.
    void CollectBars();
    // Puts an automatic joint on each end anchor of a support bar that has no joint;
    // road bars get none.
    void CalculateJoint(Bar* bar);
    // Hinges every collected bar to the first joint of each end anchor, welds further
    // joints on an anchor to the first, and wires the bars' events. False when some
    // road bar has an end without a joint (each such end logged).
    bool JointAll();
    // Every joint runs; every bar turns dynamic, starts tracking its load and gets its
    // collider, each a little further back than the one before.
    void SetInMotion();

    // --- While it runs.
    // A hinge of this bar broke: a road bar reports roadBroken; a support bar comes
    // loose at both ends and its temporary neighbour joints get heavy.
    void JointBrokenHandle(Bar& bar);

    // --- The end.
    // A win: bars stop tracking and are unwired; bars and joints turn static.
    void Freeze();
    // A game over: every bar is unwired, shoved down a little and let go at both
    // hinges (road bars lose their colliders); the welds go.
    void BreakApart();

    // The first hinge broken by its load since the last Go (happened false while none).
    const FirstBreak& firstBreak() const { return _firstBreak; }
    // Whether the bars show their load in the stress palette while they run.
    void SetStressView(bool shown) { _stressView = shown; }

    // The bars collected at the last Go.
    const std::vector<engine::Ref<Bar>>& bars() const { return _bars; }

    // Each bar of a running board lies this much further back than the one before,
    // so overlapping planks draw in a steady order.
    static constexpr float BAR_Z_STEP = 0.01f;
    // What a temporary joint weighs once a support bar next to it has broken.
    static constexpr float BROKEN_NEIGHBOUR_MASS = 100.0f;

private:
    void UnwireBar(Bar& bar);

    engine::Component& _owner;
    BoardGrid& _grid;
    Hooks _hooks;
    std::string _jointPrefab = "Prefabs/Board/Joint";
    std::vector<engine::Ref<Bar>> _bars;
    FirstBreak _firstBreak;
    bool _stressView = false;
    // The JointBrokenHandle subscription on each wired bar, for taking it off again.
    std::vector<std::pair<engine::Ref<Bar>, engine::Event<Bar&>::Handle>> _brokenHandlers;
};

}  // namespace pw
