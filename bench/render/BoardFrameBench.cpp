// The busiest board we draw: a 20 x 10 board with every slot holding a plank (830
// sliced "Shapes/Plank" sprites: roads along the middle row, supports elsewhere, at
// the angles of their slots) and pins, every plank carrying its own "_Load" as it
// does while a run is on. The pins come two ways (the argument P): 0, a pin at
// each end of each plank (1,660 "Shapes/Pin" sprites, the load this bench has
// always measured), or 1, one on each anchor as the game draws its joints (231).
//
//   BM_BoardFrameOffscreen/W/H/P/T  one RenderSystem::RenderFrame into a W x H target
//                                   (1080 x 1920, and 540 x 960, a typical window)
//   BM_BoardFrameOneThread/W/H/T    the same with the rasteriser on one thread: its
//                                   whole cost, not spread over the cores
//   BM_BoardFramePhases/W/H/P/T     the offscreen frame step by step, with the mean
//                                   milliseconds of each step as counters: collecting
//                                   (build), handing to the rasteriser (submit), and
//                                   binning plus drawing the tiles (raster), and the
//                                   processor time of all threads together (cpu)
//   BM_BoardFrameNull/T             the same frame on the null backend (the engine's share)
// The last argument T of each is 1 to draw the art as triangles, the way frames
// were drawn before shape art was baked into the shape atlas, 0 (baked) otherwise.
// Each iteration first moves every sprite a little and changes every "_Load", so
// the frame is built from fresh state as during a run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "BusiestBoard.h"
#include "engine/backend/BackendServices.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/SurfaceRasterizer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The board with the backend's services (text, images) the offscreen frames use.
struct BoardScene {
    bench::BusiestBoard board;
    std::unique_ptr<BackendServices> services;

    BoardScene(int width, int height, bool onePinPerAnchor = false)
        : board(width, height,
                onePinPerAnchor ? bench::BusiestBoard::Pins::OnePerAnchor : bench::BusiestBoard::Pins::OnePerPlankEnd),
          services(std::make_unique<BackendServices>()) {}
    void Step() { board.Step(); }
};

void Report(benchmark::State& state, const BoardScene& scene) {
    const auto& s = RenderSystem::Get().stats();
    state.counters["planks"] = static_cast<double>(scene.board.planks());
    state.counters["pins"] = static_cast<double>(scene.board.pins());
    state.counters["triangles"] = s.triangles;
    const double sprites = static_cast<double>(scene.board.sprites());
    state.counters["perSprite"] = sprites > 0 ? s.triangles / sprites : 0.0;
}

int Width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }
bool OnePinPerAnchor(const benchmark::State& state) { return state.range(2) != 0; }
// The last argument 1 draws the shape art as triangles, as every frame did before
// art was baked into the shape atlas: the same run then shows both.
void SetArtMode(benchmark::State& state, int argument) {
    RenderSystem::Get().bakeShapeArt = state.range(argument) == 0;
}

void BM_BoardFrameOffscreen(benchmark::State& state) {
    BoardScene scene(Width(state), Height(state), OnePinPerAnchor(state));
    SetArtMode(state, 3);
    OffscreenRenderer offscreen(Width(state), Height(state));
    RenderSystem& rs = RenderSystem::Get();
    offscreen.Render(rs);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Step();
        state.ResumeTiming();
        offscreen.Render(rs);
    }
    Report(state, scene);
    // To look at the frame: PLANKWALK_BOARD_PNG=/tmp/board (the size is appended).
    if (const char* png = std::getenv("PLANKWALK_BOARD_PNG"))
        offscreen.SavePng(Str(png, "-", Width(state), "x", Height(state), ".png"));
    if (auto* r = dynamic_cast<SurfaceRasterizer*>(offscreen.backend()))
        state.counters["drawnTriangles"] = static_cast<double>(r->trianglesBinned());
}

void BM_BoardFrameOneThread(benchmark::State& state) {
    BoardScene scene(Width(state), Height(state));
    SetArtMode(state, 2);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width(state), Height(state), 32, SDL_PIXELFORMAT_ARGB8888);
    {
        SurfaceRasterizer rasterizer(target, nullptr, 1);
        RenderSystem& rs = RenderSystem::Get();
        rs.RenderFrame(rasterizer);
        for (auto _ : state) {
            state.PauseTiming();
            scene.Step();
            state.ResumeTiming();
            rs.RenderFrame(rasterizer);
        }
        Report(state, scene);
    }
    SDL_FreeSurface(target);
}

void BM_BoardFramePhases(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BoardScene scene(Width(state), Height(state), OnePinPerAnchor(state));
    SetArtMode(state, 3);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width(state), Height(state), 32, SDL_PIXELFORMAT_ARGB8888);
    double build = 0, submit = 0, raster = 0;
    std::clock_t cpuStart = 0, cpuEnd = 0;
    {
        SurfaceRasterizer rasterizer(target, nullptr);
        RenderSystem& rs = RenderSystem::Get();
        rs.RenderFrame(rasterizer);
        cpuStart = std::clock();
        for (auto _ : state) {
            state.PauseTiming();
            scene.Step();
            state.ResumeTiming();
            auto t0 = Clock::now();
            const DrawList& list = rs.Build();
            auto t1 = Clock::now();
            rasterizer.BeginFrame(rs.view().width, rs.view().height, rs.view().background);
            list.Submit(rasterizer);
            auto t2 = Clock::now();
            rasterizer.EndFrame();
            auto t3 = Clock::now();
            build += std::chrono::duration<double, std::milli>(t1 - t0).count();
            submit += std::chrono::duration<double, std::milli>(t2 - t1).count();
            raster += std::chrono::duration<double, std::milli>(t3 - t2).count();
        }
        cpuEnd = std::clock();
    }
    SDL_FreeSurface(target);
    double n = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["buildMs"] = build / n;
    state.counters["submitMs"] = submit / n;
    state.counters["rasterMs"] = raster / n;
    // Includes the paused sway of the sprites, a small share.
    state.counters["cpuMs"] = 1000.0 * static_cast<double>(cpuEnd - cpuStart) / CLOCKS_PER_SEC / n;
}

void BM_BoardFrameNull(benchmark::State& state) {
    BoardScene scene(1080, 1920);
    SetArtMode(state, 0);
    RenderSystem& rs = RenderSystem::Get();
    rs.RenderFrame(rs.nullBackend());
    for (auto _ : state) {
        state.PauseTiming();
        scene.Step();
        state.ResumeTiming();
        rs.RenderFrame(rs.nullBackend());
    }
    Report(state, scene);
}

// Wall-clock time per frame: the rasteriser uses several threads.
// Width, height, 1 for the pins as the game draws them (0: a pin at each plank
// end), and 1 for the art as triangles (0: baked).
void BoardArgs(benchmark::internal::Benchmark* b) {
    b->Args({1080, 1920, 0, 0})
        ->Args({1080, 1920, 0, 1})
        ->Args({540, 960, 0, 0})
        ->Args({1080, 1920, 1, 0})
        ->Args({540, 960, 1, 0})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_BoardFrameOffscreen)->Apply(BoardArgs)->MinTime(2.0);
BENCHMARK(BM_BoardFramePhases)->Apply(BoardArgs)->MinTime(1.0);
BENCHMARK(BM_BoardFrameOneThread)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK(BM_BoardFrameNull)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
