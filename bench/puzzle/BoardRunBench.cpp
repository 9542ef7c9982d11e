// Cost of a running board: a 20 x 10 board with every slot holding a bar of the
// game's catalogue (road along the middle row, supports everywhere else, fixed
// joints along the bottom row and at the road's ends, automatic joints on the
// rest), pressed Go and run for 10 s of game time in headless frames of 1/60 s.
//
//   BM_RunFullBoard   one 10 s run through the headless host (frames drawn into the
//                     null backend, as the headless game runs them)
//   BM_RestingBoard   one headless frame of the same board once every body has gone
//                     to sleep: what a board at rest costs (nothing should)
// Counters: bars, joints in the world at the end, broken hinges,
// real_time_ratio = wall time / 10 s (below 1: faster than the game plays it), and
// box2d_ratio = the frames' wall time over the time Box2D's own steps took in them
// (the whole first second, while the board still moves: first_second_box2d_ratio),
// and the frames' own wall times: median, 95th percentile and slowest (frame_ms_*),
// and the median of the first second's (first_second_frame_ms_median). Where the
// engine's share goes, per run: engine_ms = the frames' wall time less Box2D's,
// resting_frames_ms = the wall time of the frames in which Box2D took no step (the
// board at rest), box2d_steps = Box2D steps taken.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>
#include <string>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "app/GameStartup.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "puzzle/Bar.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"

using namespace pw;
using nlohmann::json;

namespace {

constexpr int WIDTH = 20;
constexpr int HEIGHT = 10;
constexpr int ROAD_ROW = HEIGHT / 2;
constexpr double GAME_SECONDS = 10.0;

const char* PieceFor(BlockTypeEnum type, int row) {
    switch (type) {
        case BlockTypeEnum::Horizontal: return row == ROAD_ROW ? "road_horizontal" : "support_horizontal";
        case BlockTypeEnum::Vertical: return "support_vertical";
        case BlockTypeEnum::DiagLeft: return "support_diag_left";
        case BlockTypeEnum::DiagRight: return "support_diag_right";
    }
    return "support_horizontal";
}

json FullBoard() {
    json pieces = json::array();
    for (const auto& slot : BoardGeometry::SlotsInOrder(WIDTH, HEIGHT)) {
        pieces.push_back({{"piece", PieceFor(slot.type, slot.y)}, {"slot", BoardGeometry::SlotName(slot.type, slot.x, slot.y)}});
    }
    for (int x = 0; x <= WIDTH; ++x) pieces.push_back({{"piece", "joint"}, {"anchor", {x, 0}}, {"isFixed", true}});
    pieces.push_back({{"piece", "joint"}, {"anchor", {0, ROAD_ROW}}, {"name", "FixedJointStart"}, {"isFixed", true}});
    pieces.push_back({{"piece", "joint"}, {"anchor", {WIDTH, ROAD_ROW}}, {"name", "FixedJointEnd"}, {"isFixed", true}});
    return {{"name", "Full"}, {"width", WIDTH}, {"height", HEIGHT}, {"pieces", pieces}};
}

void BM_RunFullBoard(benchmark::State& state) {
    engine::Log::SetEcho(false);
    PieceCatalogue catalogue;
    if (!catalogue.LoadFile(std::string(PLANKWALK_ASSETS_DIR) + "/pieces/pieces.json")) {
        state.SkipWithError("no piece catalogue");
        return;
    }
    catalogue.RegisterTemplates();
    pw::GameStartup::Run({.stages = pw::StartupStage::Art | pw::StartupStage::Templates});
    const json description = FullBoard();
    double bars = 0, hinges = 0, broken = 0, wall = 0, box2d = 0, firstWall = 0, firstBox2d = 0;
    double restingWall = 0, box2dSteps = 0;
    std::vector<double> frameMs;        // every frame of every run
    std::vector<double> movingFrameMs;  // the first second of each, while the board moves
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Runtime rt;
            engine::HeadlessHost host(rt);
            // range(0) = 1 also builds every frame's drawing (with the null backend), as a
            // watched window would; 0 is the plain headless run that tests and tools do.
            engine::RenderSystem::Get().drawEachFrame = state.range(0) != 0;
            auto frame = [&] { host.Frame(1.0 / 60.0); };
            PuzzleObject* board = BoardLoader::Build(description, catalogue, "bench");
            if (!board) {
                state.SkipWithError("the board was refused");
                break;
            }
            frame();
            board->EnsureSetUp();
            state.ResumeTiming();
            auto started = std::chrono::steady_clock::now();
            const double box2dBefore = engine::PhysicsWorld::Get().box2dSeconds();
            board->Run();
            const std::uint64_t stepsBefore = engine::PhysicsWorld::Get().box2dStepCount();
            for (int i = 0; i < static_cast<int>(GAME_SECONDS * 60.0); ++i) {
                const std::uint64_t stepsThen = engine::PhysicsWorld::Get().box2dStepCount();
                const auto frameStart = std::chrono::steady_clock::now();
                frame();
                frameMs.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
                if (engine::PhysicsWorld::Get().box2dStepCount() == stepsThen) restingWall += frameMs.back() / 1000.0;
                if (i < 60) movingFrameMs.push_back(frameMs.back());
                if (i == 59) {
                    firstWall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    firstBox2d += engine::PhysicsWorld::Get().box2dSeconds() - box2dBefore;
                }
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            box2d += engine::PhysicsWorld::Get().box2dSeconds() - box2dBefore;
            box2dSteps += static_cast<double>(engine::PhysicsWorld::Get().box2dStepCount() - stepsBefore);
            state.PauseTiming();
            bars = static_cast<double>(board->bars().size());
            int alive = 0;
            for (const auto& b : board->bars()) alive += (b->startJoint ? 1 : 0) + (b->endJoint ? 1 : 0);
            hinges = engine::PhysicsWorld::Get().jointCount();
            broken = 2.0 * bars - alive;
        }
        state.ResumeTiming();
    }
    state.counters["bars"] = bars;
    state.counters["joints_in_world"] = hinges;
    state.counters["broken_hinges"] = broken;
    state.counters["real_time_ratio"] =
        wall / (GAME_SECONDS * static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    state.counters["box2d_ratio"] = box2d > 0 ? wall / box2d : 0.0;
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["box2d_steps"] = box2dSteps / runs;
    state.counters["resting_frames_ms"] = 1000.0 * restingWall / runs;
    state.counters["engine_ms"] = 1000.0 * (wall - box2d) / runs;
    state.counters["first_second_box2d_ratio"] = firstBox2d > 0 ? firstWall / firstBox2d : 0.0;
    if (!frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["frame_ms_median"] = frameMs[frameMs.size() / 2];
        state.counters["frame_ms_p95"] = frameMs[frameMs.size() * 95 / 100];
        state.counters["frame_ms_max"] = frameMs.back();
        std::sort(movingFrameMs.begin(), movingFrameMs.end());
        state.counters["first_second_frame_ms_median"] = movingFrameMs[movingFrameMs.size() / 2];
    }
}
BENCHMARK(BM_RunFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int AwakeBodies(b2World& world) {
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    return awake;
}

void BM_RestingBoard(benchmark::State& state) {
    engine::Log::SetEcho(false);
    PieceCatalogue catalogue;
    if (!catalogue.LoadFile(std::string(PLANKWALK_ASSETS_DIR) + "/pieces/pieces.json")) {
        state.SkipWithError("no piece catalogue");
        return;
    }
    catalogue.RegisterTemplates();
    pw::GameStartup::Run({.stages = pw::StartupStage::Art | pw::StartupStage::Templates});
    engine::Runtime rt;
    engine::HeadlessHost host(rt);
    engine::RenderSystem::Get().drawEachFrame = false;
    PuzzleObject* board = BoardLoader::Build(FullBoard(), catalogue, "bench");
    if (!board) {
        state.SkipWithError("the board was refused");
        return;
    }
    host.Frame(1.0 / 60.0);
    board->EnsureSetUp();
    board->Run();
    b2World& world = engine::PhysicsWorld::Get().box2dWorld();
    // Box2D puts a body to sleep after half a second at rest; a minute is plenty.
    for (int i = 0; i < 60 * 60 && AwakeBodies(world) > 0; ++i) host.Frame(1.0 / 60.0);
    if (AwakeBodies(world) > 0) {
        state.SkipWithError("the board never came to rest");
        return;
    }
    const double box2dBefore = engine::PhysicsWorld::Get().box2dSeconds();
    for (auto _ : state) host.Frame(1.0 / 60.0);
    state.counters["box2d_us_per_frame"] = 1e6 * (engine::PhysicsWorld::Get().box2dSeconds() - box2dBefore) /
                                           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["bars"] = static_cast<double>(board->bars().size());
    state.counters["awake_bodies"] = AwakeBodies(world);
    state.counters["components"] = static_cast<double>(rt.componentCount());
}
BENCHMARK(BM_RestingBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
