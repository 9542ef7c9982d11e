// The road graph's generic search: a directed graph and a best-first search that
// advances one expansion per Step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/AStarPathFinder.h"
#include "puzzle/DijkstraPathFinder.h"
#include "puzzle/Graph.h"
#include "puzzle/GreedyPathFinder.h"
#include "support/CaseNames.h"

using namespace pw;

namespace {

using G = Graph<int>;
using Record = PathFinder<int>::PathFinderNode;

// The defaulted comparison covers both fields, so whole paths can be compared with one EXPECT_EQ.
// It compares g exactly, which holds here because the edge costs are small whole numbers that a
// float stores without rounding.
struct PathStep {
    int value;
    float g;
    bool operator==(const PathStep&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and uses it in failure messages,
// so a wrong path prints as "(1, g=2)" rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const PathStep& s) { return out << "(" << s.value << ", g=" << s.g << ")"; }

// The path ending at `end`, start first.
std::vector<PathStep> PathTo(const Record* end) {
    std::vector<PathStep> out;
    // Records link only backwards, and the start's Parent is null, which ends the walk. Inserting
    // at the front turns the order round; a null `end` gives an empty path.
    for (const Record* r = end; r; r = r->Parent) out.insert(out.begin(), {r->Location->Value(), r->GCost});
    return out;
}

// Cost of the first edge a -> b, as the board prices its road.
float EdgeCost(const G& g, int a, int b) {
    auto* from = G::FindByValue(g.Vertices(), a);
    auto* to = G::FindByValue(g.Vertices(), b);
    // Neighbours and Costs run in parallel, so the index of an edge is also the index of its
    // price. With two edges a -> b the first one decides. `a` must be in the graph, because `from`
    // is used unchecked.
    for (std::size_t i = 0; i < from->Neighbours().size(); ++i) {
        if (from->Neighbours()[i] == to) return from->Costs()[i];
    }
    // A pair without an edge costs the same as a free edge, so a 0 alone doesn't prove that an
    // edge exists.
    return 0.0f;
}

// The constant heuristic adds 1 to every estimate and so never changes which node looks cheapest:
// the searches below are ordered by path cost alone. The graph is captured by reference and must
// outlive the finder's use of it. Edges are priced by vertex value, so values must be unique
// within a graph.
template <class Finder>
void UseEdgeCosts(Finder& finder, const G& g) {
    finder.HeuristicCost = [](int, int) { return 1.0f; };
    finder.NodeTraversalCost = [&g](int a, int b) { return EdgeCost(g, a, b); };
}

// A finder that isn't running is not stepped, and its present status comes back with a count of 0.
// The limit of 1000 turns an endless search into a returned RUNNING, which fails the caller's
// check instead of hanging the test. The count includes the step that ends the search.
PathFinderStatus RunToEnd(PathFinder<int>& finder, int* steps = nullptr) {
    int n = 0;
    PathFinderStatus s = finder.Status();
    while (finder.Status() == PathFinderStatus::RUNNING && n < 1000) {
        s = finder.Step();
        ++n;
    }
    if (steps) *steps = n;
    return s;
}

TEST(PathFinderTest, ThreeBarRoadIsFoundOnTheFourthStep) {
    // Four anchors in a row joined left to right by three bars of cost 1, as a
    // board lays a straight road: 0 -> 1 -> 2 -> 3.
    G g;
    auto* a0 = g.AddVertex(0);
    auto* a1 = g.AddVertex(1);
    auto* a2 = g.AddVertex(2);
    auto* a3 = g.AddVertex(3);
    g.AddDirectedEdge(a0, a1, 1.0f);
    g.AddDirectedEdge(a1, a2, 1.0f);
    g.AddDirectedEdge(a2, a3, 1.0f);

    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    // Initialize only queues the start. Choosing it takes a step of its own, which is why three
    // bars need four steps: 0, 1, 2 and then 3 are chosen in turn.
    ASSERT_TRUE(finder.Initialize(a0, a3));
    EXPECT_EQ(finder.Status(), PathFinderStatus::RUNNING);

    // Each step expands one anchor; the goal is recognised when it is chosen.
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);
    EXPECT_EQ(finder.Step(), PathFinderStatus::SUCCESS);

    EXPECT_EQ(PathTo(finder.CurrentNode()), (std::vector<PathStep>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_FLOAT_EQ(finder.CurrentNode()->Fcost, 4.0f) << "G plus the constant heuristic";

    // A finished search stays finished until the next Initialize.
    EXPECT_EQ(finder.Status(), PathFinderStatus::SUCCESS);
}

TEST(PathFinderTest, StartEqualToGoalSucceedsOnTheFirstStep) {
    G g;
    auto* a = g.AddVertex(7);
    g.AddDirectedEdge(a, g.AddVertex(8), 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    int found = 0;
    // The callback runs inside Step, so `found` is already set when Step returns.
    finder.onDestinationFound = [&](Record& r) { found = r.Location->Value(); };
    ASSERT_TRUE(finder.Initialize(a, a));
    // The chosen node is compared with the goal before its edges are followed, so the edge to 8
    // plays no part and the path is the start alone at cost 0.
    EXPECT_EQ(finder.Step(), PathFinderStatus::SUCCESS);
    EXPECT_EQ(PathTo(finder.CurrentNode()), (std::vector<PathStep>{{7, 0}}));
    EXPECT_EQ(found, 7);
}

TEST(PathFinderTest, DeadStartRunsOnceThenFailsOnStartRecord) {
    G g;
    auto* s = g.AddVertex(1);
    auto* goal = g.AddVertex(2);
    g.AddDirectedEdge(goal, s, 1.0f);  // leads the wrong way
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    int failures = 0;
    finder.onFailure = [&] { ++failures; };
    ASSERT_TRUE(finder.Initialize(s, goal));
    // The first step chooses the start and opens nothing, yet it still reports RUNNING: an empty
    // open list is only noticed when the next step looks for a node to choose.
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);
    EXPECT_EQ(finder.Step(), PathFinderStatus::FAILURE);
    EXPECT_EQ(failures, 1);
    ASSERT_NE(finder.CurrentNode(), nullptr);
    // With nothing left to choose, the failing step leaves the current node where it was, so a
    // caller can still see where the search got stuck.
    EXPECT_EQ(finder.CurrentNode()->Location, s);
    // The start record is closed by the first step and again by the second.
    ASSERT_EQ(finder.ClosedList().size(), 2u);
    // A step begins by closing the current record. That is the start both times, since the second
    // step finds no successor, so the closed list may hold the same pointer twice and its size is
    // not a count of visited vertices.
    EXPECT_EQ(finder.ClosedList()[0], finder.ClosedList()[1]);
}

TEST(PathFinderTest, UnreachableGoalIsReportedByStepCountPlusOne) {
    // A ring of n = 5 vertices reachable from the start, with no way to the goal.
    G g;
    std::vector<G::Vertex*> ring;
    for (int i = 0; i < 5; ++i) ring.push_back(g.AddVertex(i));
    // The modulo joins vertex 4 back to 0. That last edge leads to a closed vertex, so the search
    // must drop it or it would go round the ring for ever.
    for (int i = 0; i < 5; ++i) g.AddDirectedEdge(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % 5)], 1.0f);
    auto* goal = g.AddVertex(99);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    ASSERT_TRUE(finder.Initialize(ring[0], goal));
    int steps = 0;
    EXPECT_EQ(RunToEnd(finder, &steps), PathFinderStatus::FAILURE);
    // Five steps choose the five ring vertices, and the sixth finds the open list empty.
    EXPECT_EQ(steps, 6);
}

// Two equally cheap ways from 0 to 3, through 1 or through 2; the way whose first
// edge was added to vertex 0 first is found, whatever the vertex order.
struct TieCase {
    bool edgeToOneFirst;
    int expectedMiddle;
};

class PathFinderTieTest : public ::testing::TestWithParam<TieCase> {};

// Traced with the edge to 1 first: expanding 0 opens 1 and 2, both at G 1. Vertex 1 is chosen
// first and opens 3 at G 2. Vertex 2 then reaches 3 at G 2 as well, which is not cheaper, so 3
// keeps 1 as its parent.
TEST_P(PathFinderTieTest, EqualCostsGoToTheEdgeAddedFirst) {
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    auto* v3 = g.AddVertex(3);
    if (GetParam().edgeToOneFirst) {
        g.AddDirectedEdge(v0, v1, 1.0f);
        g.AddDirectedEdge(v0, v2, 1.0f);
    } else {
        g.AddDirectedEdge(v0, v2, 1.0f);
        g.AddDirectedEdge(v0, v1, 1.0f);
    }
    // The later vertex's edge to the goal is added first: it must not matter.
    g.AddDirectedEdge(v2, v3, 1.0f);
    g.AddDirectedEdge(v1, v3, 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    ASSERT_TRUE(finder.Initialize(v0, v3));
    ASSERT_EQ(RunToEnd(finder), PathFinderStatus::SUCCESS);
    auto path = PathTo(finder.CurrentNode());
    // Checked with ASSERT so that path[1] below is never read from a shorter path.
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].value, GetParam().expectedMiddle);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, PathFinderTieTest,
                         ::testing::Values(TieCase{true, 1}, TieCase{false, 2}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return std::string(info.param.edgeToOneFirst ? "EdgeToOneFirst" : "EdgeToTwoFirst");
                         });

TEST(PathFinderTest, CheaperWayFoundLaterReparentsAndClosedNodesStayClosed) {
    // 0 -> 1 costs 5, 0 -> 2 -> 1 costs 2; 1 -> 0 leads back to the closed start.
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    auto* v3 = g.AddVertex(3);
    g.AddDirectedEdge(v0, v1, 5.0f);
    g.AddDirectedEdge(v0, v2, 1.0f);
    g.AddDirectedEdge(v2, v1, 1.0f);
    g.AddDirectedEdge(v1, v0, 0.0f);
    g.AddDirectedEdge(v1, v3, 1.0f);

    DijkstraPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    std::vector<std::string> opened;
    // The callback fires when a vertex is first opened and again when a cheaper way re-parents it,
    // so one vertex can appear in the log more than once. The start, queued by Initialize, is not
    // reported.
    finder.onAddToOpenList = [&](Record& r) {
        opened.push_back(std::to_string(r.Location->Value()) + "@" + std::to_string(static_cast<int>(r.GCost)));
    };
    ASSERT_TRUE(finder.Initialize(v0, v3));
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);  // expands 0: opens 1@5, 2@1
    EXPECT_EQ(finder.Step(), PathFinderStatus::RUNNING);  // expands 2: 1 re-parented, 1@2
    // Vertex 1 was announced twice but is held once: re-parenting updates its place in the open
    // list rather than adding a second entry.
    ASSERT_EQ(finder.OpenList().size(), 1u);
    const Record* one = finder.OpenList()[0];
    EXPECT_EQ(one->Parent->Location, v2);
    EXPECT_FLOAT_EQ(one->GCost, 2.0f);
    // Here the total equals G, without the heuristic's 1 that the A* finder adds.
    EXPECT_FLOAT_EQ(one->Fcost, 2.0f);
    ASSERT_EQ(RunToEnd(finder), PathFinderStatus::SUCCESS);
    EXPECT_EQ(PathTo(finder.CurrentNode()), (std::vector<PathStep>{{0, 0}, {2, 1}, {1, 2}, {3, 3}}));
    // The free edge back to 0 never reopened it.
    EXPECT_EQ(opened, (std::vector<std::string>{"1@5", "2@1", "1@2", "3@3"}));
}

TEST(PathFinderTest, EqualCostWayDoesNotReparent) {
    // Reaching 1 again at the same cost keeps the first parent: the comparison is strict.
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    g.AddDirectedEdge(v0, v1, 2.0f);
    // This edge must be the cheaper of the two, so that 2 is expanded while 1 is still open. Only
    // then is the second way, 1 + 1 = 2, compared with the direct cost of 2.
    g.AddDirectedEdge(v0, v2, 1.0f);
    g.AddDirectedEdge(v2, v1, 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    ASSERT_TRUE(finder.Initialize(v0, v1));
    ASSERT_EQ(RunToEnd(finder), PathFinderStatus::SUCCESS);
    EXPECT_EQ(PathTo(finder.CurrentNode()), (std::vector<PathStep>{{0, 0}, {1, 2}}));
}

TEST(PathFinderTest, ZeroCostEdgesAddNothingToThePath) {
    // 0 -> 1 bar, 1 -> 2 portal jump (free), 2 -> 3 bar.
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    auto* v3 = g.AddVertex(3);
    g.AddDirectedEdge(v0, v1, 1.0f);
    g.AddDirectedEdge(v1, v2, 0.0f);
    g.AddDirectedEdge(v2, v3, 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    ASSERT_TRUE(finder.Initialize(v0, v3));
    ASSERT_EQ(RunToEnd(finder), PathFinderStatus::SUCCESS);
    // A free edge still gives its target a record of its own, so 1 and 2 both appear with g = 1.
    EXPECT_EQ(PathTo(finder.CurrentNode()), (std::vector<PathStep>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
}

TEST(PathFinderTest, InitializeIsRefusedWhileRunningAndRestartsWhenFinished) {
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    // Nothing leads to v2, so the second search below must end in failure.
    g.AddDirectedEdge(v0, v1, 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    EXPECT_EQ(finder.Status(), PathFinderStatus::NOT_INITIALIZED);
    ASSERT_TRUE(finder.Initialize(v0, v1));
    EXPECT_FALSE(finder.Initialize(v0, v2)) << "a running search is left alone";
    EXPECT_EQ(finder.Goal(), v1);
    ASSERT_EQ(RunToEnd(finder), PathFinderStatus::SUCCESS);

    ASSERT_TRUE(finder.Initialize(v0, v2));
    EXPECT_EQ(finder.Goal(), v2);
    // The restart drops the records of the finished search; only the new start is waiting in the
    // open list.
    EXPECT_EQ(finder.ClosedList().size(), 0u);
    EXPECT_EQ(finder.OpenList().size(), 1u);
    EXPECT_EQ(RunToEnd(finder), PathFinderStatus::FAILURE);
    // The search has finished by now, so the refusal comes from the missing start and not from a
    // search still running.
    EXPECT_FALSE(finder.Initialize(nullptr, v2)) << "a search needs both ends";
}

TEST(PathFinderTest, StepBeforeInitializeFails) {
    AStarPathFinder<int> finder;
    // Without Initialize there is no current record, but the step closes it all the same. The
    // closed list then holds a null, which code walking that list has to expect.
    EXPECT_EQ(finder.Step(), PathFinderStatus::FAILURE);
    ASSERT_EQ(finder.ClosedList().size(), 1u);
    EXPECT_EQ(finder.ClosedList()[0], nullptr);
    EXPECT_EQ(finder.CurrentNode(), nullptr);
}

TEST(PathFinderTest, NotificationsArriveInSearchOrder) {
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    g.AddDirectedEdge(v0, v1, 1.0f);
    AStarPathFinder<int> finder;
    UseEdgeCosts(finder, g);
    std::vector<std::string> log;
    auto tag = [&](const char* what) {
        // `what` is copied because the parameter is gone once `tag` returns, while `log` is shared
        // by reference so that all handlers write into one sequence.
        return [&log, what](Record& r) { log.push_back(std::string(what) + std::to_string(r.Location->Value())); };
    };
    finder.onChangeCurrentNode = tag("current ");
    finder.onAddToOpenList = tag("open ");
    finder.onAddToClosedList = tag("closed ");
    finder.onDestinationFound = tag("found ");
    finder.onStarted = [&] { log.push_back("started"); };
    finder.onRunning = [&] { log.push_back("running"); };
    finder.onSuccess = [&] { log.push_back("success"); };
    // The handlers have to be in place before this call, because Initialize already raises two of
    // the notifications.
    ASSERT_TRUE(finder.Initialize(v0, v1));
    RunToEnd(finder);
    EXPECT_EQ(log, (std::vector<std::string>{"current 0", "started",                                 // Initialize
                                             "closed 0", "current 0", "open 1", "running",           // step 1
                                             "closed 0", "current 1", "found 1", "success"}));       // step 2
}

TEST(PathFinderTest, VariantsCallOnlyTheCostsTheyUse) {
    G g;
    auto* v0 = g.AddVertex(0);
    auto* v1 = g.AddVertex(1);
    auto* v2 = g.AddVertex(2);
    auto* v3 = g.AddVertex(3);
    g.AddDirectedEdge(v0, v1, 1.0f);
    g.AddDirectedEdge(v0, v2, 10.0f);
    g.AddDirectedEdge(v1, v3, 10.0f);
    g.AddDirectedEdge(v2, v3, 1.0f);

    // The finders receive copies of the two lambdas, but the counters are captured by reference,
    // so calls made through any copy are counted here.
    int heuristicCalls = 0, traversalCalls = 0;
    auto heuristic = [&](int a, int) {
        ++heuristicCalls;
        return a == 2 ? 0.0f : 5.0f;  // vertex 2 looks closest to the goal
    };
    auto traversal = [&](int a, int b) {
        ++traversalCalls;
        return EdgeCost(g, a, b);
    };

    DijkstraPathFinder<int> dijkstra;
    dijkstra.HeuristicCost = heuristic;
    dijkstra.NodeTraversalCost = traversal;
    ASSERT_TRUE(dijkstra.Initialize(v0, v3));
    heuristicCalls = traversalCalls = 0;  // Initialize itself estimates the start
    ASSERT_EQ(RunToEnd(dijkstra), PathFinderStatus::SUCCESS);
    EXPECT_EQ(heuristicCalls, 0);
    EXPECT_GT(traversalCalls, 0);
    // Both ways cost 11, as 1 + 10 and as 10 + 1, so this check doesn't depend on which one was
    // taken.
    EXPECT_FLOAT_EQ(dijkstra.CurrentNode()->GCost, 11.0f);

    GreedyPathFinder<int> greedy;
    greedy.HeuristicCost = heuristic;
    greedy.NodeTraversalCost = traversal;
    ASSERT_TRUE(greedy.Initialize(v0, v3));
    // Cleared again, both to drop the Dijkstra counts and to leave out what Initialize calls.
    heuristicCalls = traversalCalls = 0;
    ASSERT_EQ(RunToEnd(greedy), PathFinderStatus::SUCCESS);
    EXPECT_EQ(traversalCalls, 0);
    EXPECT_GT(heuristicCalls, 0);
    auto path = PathTo(greedy.CurrentNode());
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[1].value, 2) << "greedy follows the heuristic";
    // No edge is priced, so G stays 0 along the path although its edges cost 11.
    EXPECT_FLOAT_EQ(greedy.CurrentNode()->GCost, 0.0f);
}

TEST(GraphTest, RemoveDropsOnlyTheFirstOfTwoEdgesToTheVertex) {
    G g;
    auto* a = g.AddVertex(1);
    auto* b = g.AddVertex(2);
    auto* c = g.AddVertex(3);
    g.AddDirectedEdge(a, b, 1.0f);
    g.AddDirectedEdge(a, c, 2.0f);
    // The second edge to b has a cost of its own, so the checks below can tell which of the two
    // was dropped: b@1, c@2, b@3 must become c@2, b@3.
    g.AddDirectedEdge(a, b, 3.0f);
    int removedValue = 0;
    g.mOnRemoveNode = [&](G::Vertex& v) { removedValue = v.Value(); };

    EXPECT_TRUE(g.Remove(2));
    EXPECT_EQ(removedValue, 2);
    EXPECT_EQ(g.Count(), 2u);
    EXPECT_FALSE(g.Contains(2));
    // The second edge to b and its cost survive, still paired.
    ASSERT_EQ(a->Neighbours().size(), 2u);
    EXPECT_EQ(a->Neighbours()[0], c);
    EXPECT_EQ(a->Neighbours()[1], b);
    EXPECT_EQ(a->Costs(), (std::vector<float>{2.0f, 3.0f}));
    EXPECT_EQ(b->Value(), 2) << "the removed vertex stays valid for edges still pointing at it";

    // An unknown value is reported by the result and is not an error.
    EXPECT_FALSE(g.Remove(42));
}

TEST(GraphTest, BuildingRaisesCallbacksAndUndirectedEdgesGoBothWays) {
    G g;
    std::vector<int> added;
    std::vector<std::pair<int, int>> edges;
    g.mOnAddNode = [&](G::Vertex& v) { added.push_back(v.Value()); };
    g.mOnAddDirectedEdge = [&](G::Vertex& f, G::Vertex& t) { edges.emplace_back(f.Value(), t.Value()); };
    auto* a = g.AddVertex(1);
    auto* b = g.AddVertex(std::make_shared<G::Vertex>(2));
    // This makes two directed edges, each with its own price: 1 from a to b and 4 back. The edge
    // callback therefore fires twice.
    g.AddUndirectedEdge(a, b, 1.0f, 4.0f);
    g.AddDirectedEdge(a, nullptr, 1.0f);  // ignored
    EXPECT_EQ(added, (std::vector<int>{1, 2}));
    EXPECT_EQ(edges, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
    EXPECT_EQ(a->Costs(), (std::vector<float>{1.0f}));
    EXPECT_EQ(b->Costs(), (std::vector<float>{4.0f}));
    EXPECT_EQ(G::FindByValue(g.Vertices(), 2), b);
    EXPECT_EQ(G::FindByValue(g.Vertices(), 3), nullptr);

    // Reset empties only the vertex's own outgoing edges; b keeps its edge to a.
    a->Reset();
    EXPECT_TRUE(a->Neighbours().empty());
    EXPECT_TRUE(a->Costs().empty());
    EXPECT_EQ(b->Neighbours().size(), 1u);
}

TEST(GraphTest, VertexBuiltFromANeighbourListUsesItWithoutCosts) {
    G::Vertex target(2);
    // Duplicates in the list are kept. The cost list stays empty, so an index into the neighbours
    // of such a vertex is not valid for its costs.
    G::Vertex v(1, {&target, &target});
    EXPECT_EQ(v.GetNeighbours().size(), 2u);
    EXPECT_TRUE(v.Costs().empty());
    // The null entry is skipped, so it counts neither as a vertex nor as an error.
    Graph<int> g({std::make_shared<G::Vertex>(5), nullptr});
    EXPECT_EQ(g.Count(), 1u);
}

}  // namespace
