// Cost of the road search on a large board: a 20 x 10 board whose every
// horizontal slot holds a road bar (220 bars), searched from the middle of the
// left edge to the middle of the right edge.
//
//   BM_CalculateRoad        one recalculation: edges rebuilt, search started, first step
//   BM_SearchStep           one later step of the search (items = steps)
//   BM_RecalculateAndSearch a recalculation and every step up to the road found,
//                           preview included: what one road change costs in all
//   BM_RenderRoadAnimation  the preview alone (20 beams and their moves), which the
//                           step that finds the road runs
//   BM_AStarGraphOnly       the same search on a bare Graph<int>, for comparison
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/Bar.h"
#include "puzzle/BeamTrailEffect.h"
#include "puzzle/Block.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/PuzzleObject.h"

using namespace pw;

namespace {

constexpr int WIDTH = 20;
constexpr int HEIGHT = 10;

struct BigBoard {
    engine::Runtime rt;
    PuzzleObject* board = nullptr;

    BigBoard() {
        engine::Log::SetEcho(false);
        for (const char* path : {PuzzleObject::VFX_CONNECTED, PuzzleObject::VFX_DISCONNECTED}) {
            engine::Templates::Register(path, [](engine::GameObject&) {});
        }
        engine::Templates::Register(PuzzleObject::VFX_ROAD_CHECK,
                                    [](engine::GameObject& root) { root.AddComponent<BeamTrailEffect>(); });
        auto* root = engine::GameObject::Create("Bench");
        engine::GameObject::Create("Anchors", &root->transform())->AddComponent<AnchorsObj>();
        engine::GameObject::Create("Blocks", &root->transform())->AddComponent<BlocksObj>();
        engine::GameObject::Create("Grid", &root->transform())->AddComponent<GridRenderer>();
        board = root->AddComponent<PuzzleObject>();
        board->SetSize(WIDTH, HEIGHT);
        board->BuildObject();
        for (const auto& slot : board->blocksHorizontal()) {
            auto* bar = engine::GameObject::Create("Road")->AddComponent<Bar>();
            bar->isRoad = true;
            slot->AddBar(bar);
        }
        board->SetStart(board->GetAnchor(0, HEIGHT / 2));
        board->SetEnd(board->GetAnchor(WIDTH, HEIGHT / 2));
        rt.Tick(1.0 / 60);
        board->Init();
        Finish();
    }
    ~BigBoard() { engine::Log::SetEcho(true); }

    void Finish() {
        while (board->MPathFinder()->Status() == PathFinderStatus::RUNNING) board->MPathFinder()->Step();
    }
    // Removes what the previews left behind, so every iteration starts alike.
    void ClearPreview() {
        engine::Tweens::KillAll();
        board->StopAllRoutines();
        for (const auto& anchor : board->anchors()) {
            engine::Transform& t = anchor->transform();
            for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
        }
        for (auto* go : rt.activeScene().GetRootGameObjects()) {
            if (go != &board->gameObject() && go->name().rfind("VFX_", 0) == 0) engine::DestroyImmediate(go);
        }
    }
};

void BM_CalculateRoad(benchmark::State& state) {
    BigBoard b;
    for (auto _ : state) {
        b.board->CalculateRoad();
        state.PauseTiming();
        b.Finish();
        b.ClearPreview();
        state.ResumeTiming();
    }
    state.counters["bars"] = static_cast<double>(b.board->blocksHorizontal().size());
}
BENCHMARK(BM_CalculateRoad)->Unit(benchmark::kMicrosecond);

void BM_SearchStep(benchmark::State& state) {
    BigBoard b;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.ClearPreview();
        b.board->CalculateRoad();
        state.ResumeTiming();
        while (b.board->MPathFinder()->Status() == PathFinderStatus::RUNNING) {
            b.board->MPathFinder()->Step();
            ++steps;
        }
    }
    state.SetItemsProcessed(steps);
    state.counters["steps_per_search"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SearchStep)->Unit(benchmark::kMicrosecond);

void BM_RecalculateAndSearch(benchmark::State& state) {
    BigBoard b;
    for (auto _ : state) {
        b.board->CalculateRoad();
        b.Finish();
        state.PauseTiming();
        b.ClearPreview();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(b.board->canGo());
}
BENCHMARK(BM_RecalculateAndSearch)->Unit(benchmark::kMicrosecond);

void BM_RenderRoadAnimation(benchmark::State& state) {
    BigBoard b;
    for (auto _ : state) {
        b.board->RenderRoadAnimation();
        state.PauseTiming();
        b.ClearPreview();
        state.ResumeTiming();
    }
    state.counters["beams"] = static_cast<double>(b.board->possiblePaths().size() - 1);
}
BENCHMARK(BM_RenderRoadAnimation)->Unit(benchmark::kMicrosecond);

void BM_AStarGraphOnly(benchmark::State& state) {
    Graph<int> g;
    std::vector<Graph<int>::Vertex*> v;
    for (int i = 0; i < (WIDTH + 1) * (HEIGHT + 1); ++i) v.push_back(g.AddVertex(i));
    for (int x = 0; x < WIDTH; ++x)
        for (int y = 0; y <= HEIGHT; ++y)
            g.AddDirectedEdge(v[static_cast<std::size_t>(x + y * (WIDTH + 1))],
                              v[static_cast<std::size_t>(x + 1 + y * (WIDTH + 1))], 1.0f);
    AStarPathFinder<int> finder;
    finder.HeuristicCost = [](int, int) { return 1.0f; };
    finder.NodeTraversalCost = [](int, int) { return 1.0f; };
    auto* from = v[static_cast<std::size_t>(HEIGHT / 2 * (WIDTH + 1))];
    auto* to = v[static_cast<std::size_t>(WIDTH + HEIGHT / 2 * (WIDTH + 1))];
    for (auto _ : state) {
        finder.Initialize(from, to);
        while (finder.Step() == PathFinderStatus::RUNNING) {
        }
        benchmark::DoNotOptimize(finder.CurrentNode());
    }
}
BENCHMARK(BM_AStarGraphOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
