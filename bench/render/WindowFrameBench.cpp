// The busiest board (see BusiestBoard.h) drawn in a real window, frame after frame,
// as the game draws it: the window's SDL renderer (accelerated with vsync, or the
// software one when there is none, as the game's window asks for them), the game's
// SDL render backend, SDL_RenderPresent at the end of every frame. Each frame first
// sways the planks and changes their loads.
//
//   bench_render_window [--frames N] [--runs R] [--warmup N] [--size WxH]...
//                       [--vsync on|off|both] [--pins anchors|ends|both] [--help]
//
// Defaults: 3 runs of 600 frames (after 30 unmeasured ones) at 518 x 921, the
// game's window on a 1280 x 1024 display, with vsync and without, the pins as the
// game draws them (one per anchor). Needs a display; without one it says so and
// exits 0. Under Xvfb:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/render/bench_render_window
//
// (a 1080 x 1920 window needs a screen that holds it: -screen 0 1200x2000x24).
// SDL_RENDER_DRIVER=software picks SDL's software renderer instead of OpenGL.
//
// Per frame, as the median of the runs:
//   - the frame rate and wall time, split into update (the sway and loads), draw
//     list and submit (RenderSystem::RenderFrame: the frame's draw list built and
//     handed to the backend, whose SDL calls copy the geometry into SDL's queue),
//     present (SDL_RenderPresent: SDL's renderer and the GL driver draw there) and
//     events;
//   - the game's own share: update + draw list + submit without the time spent
//     inside SDL's calls (SdlCallMeter.h times each one the backend makes), in wall
//     time and in processor time (the main thread's in those steps plus the game's
//     worker threads', which fill a busy frame's vertices), and the three steps as
//     a whole, SDL's calls included; the draw list alone is timed in a second pass
//     over as many frames, built without being submitted;
//   - the main thread's processor time (CLOCK_THREAD_CPUTIME_ID), in the game's
//     steps and in present;
//   - the whole process's processor time (CLOCK_PROCESS_CPUTIME_ID): every thread,
//     among them the GL driver's (Mesa's llvmpipe rasteriser threads under Xvfb),
//     split by thread name from /proc/self/task. The X server's own work (copying
//     the presented picture) is another process and not counted;
//   - the renderer SDL picked (SDL_GetRendererInfo, and the GL renderer's name),
//     triangles per frame and per sprite, the draw calls per frame the backend
//     gets, and the SDL drawing calls and texture uploads it makes (SDL may still
//     batch several draws into one GL draw).
#include <SDL.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BusiestBoard.h"
#include "SdlCallMeter.h"
#include "engine/backend/BackendServices.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/WindowRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/Texture.h"
#include "engine/render/WorkerPool.h"

namespace {

using bench::BusiestBoard;

struct Options {
    int frames = 600;
    int runs = 3;
    int warmup = 30;
    std::vector<std::pair<int, int>> sizes;
    std::vector<bool> vsync{true, false};
    std::vector<BusiestBoard::Pins> pins{BusiestBoard::Pins::OnePerAnchor};
    bool help = false;
};

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: bench_render_window [--frames N] [--runs R] [--warmup N] [--size WxH]...\n"
                 "                           [--vsync on|off|both] [--pins anchors|ends|both]\n"
                 "  the busiest board drawn in a window; defaults: 3 runs of 600 frames after 30 unmeasured\n"
                 "  ones, 518x921, vsync both, pins one per anchor (ends: one at each plank end)\n");
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            o.help = true;
            return true;
        }
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--frames") {
            o.frames = std::atoi(v.c_str());
        } else if (a == "--runs") {
            o.runs = std::atoi(v.c_str());
        } else if (a == "--warmup") {
            o.warmup = std::atoi(v.c_str());
        } else if (a == "--size") {
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return false;
            o.sizes.emplace_back(w, h);
        } else if (a == "--vsync") {
            if (v == "on") o.vsync = {true};
            else if (v == "off") o.vsync = {false};
            else if (v == "both") o.vsync = {true, false};
            else return false;
        } else if (a == "--pins") {
            if (v == "anchors") o.pins = {BusiestBoard::Pins::OnePerAnchor};
            else if (v == "ends") o.pins = {BusiestBoard::Pins::OnePerPlankEnd};
            else if (v == "both") o.pins = {BusiestBoard::Pins::OnePerAnchor, BusiestBoard::Pins::OnePerPlankEnd};
            else return false;
        } else {
            return false;
        }
    }
    if (o.sizes.empty()) o.sizes.emplace_back(518, 921);
    return o.frames > 0 && o.runs > 0 && o.warmup >= 0;
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A point in time on the wall clock and on the calling thread's processor clock.
struct Mark {
    double wall = WallSeconds();
    double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
};

// Wall and main-thread processor seconds spent in one step of the frame.
struct Span {
    double wall = 0.0, cpu = 0.0;
    void Add(const Mark& from, const Mark& to) {
        wall += to.wall - from.wall;
        cpu += to.cpu - from.cpu;
    }
};

// Processor nanoseconds of every thread of the process so far, by thread id, with
// its name; the kernel's run time of each task (/proc/self/task/ID/schedstat).
struct ThreadTime {
    std::string name;
    std::uint64_t ns = 0;
};

std::map<long, ThreadTime> ThreadTimes() {
    std::map<long, ThreadTime> out;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return out;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string base = std::string("/proc/self/task/") + e->d_name;
        std::ifstream stat(base + "/schedstat");
        std::ifstream comm(base + "/comm");
        ThreadTime t;
        if (!(stat >> t.ns)) continue;
        std::getline(comm, t.name);
        out[std::atol(e->d_name)] = t;
    }
    closedir(dir);
    return out;
}

// The game's worker threads: the shared pool's, started before anything else so
// that they are the only threads besides the main one at that moment.
std::set<long> StartGameWorkers() {
    engine::WorkerPool::Shared();
    std::set<long> workers;
    for (const auto& [tid, t] : ThreadTimes())
        if (tid != static_cast<long>(getpid())) workers.insert(tid);
    return workers;
}

const std::set<long>& GameWorkers() {
    static const std::set<long> workers = StartGameWorkers();
    return workers;
}

// The game's workers, or the thread's name without its number ("llvmpipe-3" is
// one of "llvmpipe"); the GL driver leaves some threads unnamed, and those carry
// the program's name.
std::string ThreadGroup(long tid, const std::string& name, const std::string& mainName) {
    if (GameWorkers().count(tid)) return "game's workers";
    if (name == mainName) return "unnamed";
    std::string g = name;
    while (!g.empty() && (std::isdigit(static_cast<unsigned char>(g.back())) || g.back() == '-' || g.back() == ':' || g.back() == '$'))
        g.pop_back();
    return g.empty() ? name : g;
}

// What one run measured, per frame.
struct RunFigures {
    double fps = 0;
    double frameMs = 0, eventsMs = 0, updateMs = 0, drawSubmitMs = 0, presentMs = 0;
    double drawListMs = 0;  // the draw list alone, from the second pass
    double sdlMs = 0;       // inside SDL's drawing calls during draw list and submit
    double sdlDraws = 0, sdlUploads = 0, sdlIndices = 0;
    double mainCpuMs = 0, gameMainCpuMs = 0, presentCpuMs = 0;
    double processCpuMs = 0;
    std::map<std::string, double> threadGroupMs;  // besides the main thread
    std::map<std::string, int> threadGroupCount;
    double triangles = 0, drawCalls = 0, items = 0;

    // Update, draw list and submit without the time inside SDL's calls (which run
    // on the main thread, so their wall time is its processor time too).
    double gameWallMs() const { return std::max(0.0, updateMs + drawSubmitMs - sdlMs); }
    double gameMainThreadCpuMs() const { return std::max(0.0, gameMainCpuMs - sdlMs); }
    double submitMs() const { return std::max(0.0, drawSubmitMs - drawListMs - sdlMs); }
    double workersMs() const {
        auto w = threadGroupMs.find("game's workers");
        return w == threadGroupMs.end() ? 0.0 : w->second;
    }
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string rendererName;
    std::string glRenderer;
    bool software = false, vsync = false;
    int outputWidth = 0, outputHeight = 0;

    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// The window and renderer as the game's window creates them: accelerated with
// vsync (or without, when asked), else SDL's software renderer.
bool OpenWindow(Window& w, int width, int height, bool vsync) {
    w.window = SDL_CreateWindow("bench_render_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_SHOWN);
    if (!w.window) return false;
    w.renderer = engine::CreateWindowRenderer(w.window, vsync);
    if (!w.renderer) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    w.rendererName = info.name ? info.name : "?";
    w.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (w.rendererName.rfind("opengl", 0) == 0) {
        // The renderer's context is current after its creation.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = getString(GL_RENDERER_NAME)) w.glRenderer = reinterpret_cast<const char*>(s);
    }
    SDL_GetRendererOutputSize(w.renderer, &w.outputWidth, &w.outputHeight);
    return true;
}

// Empties the event queue; false once the window was closed.
bool PumpEvents() {
    SDL_Event ev;
    bool open = true;
    while (SDL_PollEvent(&ev))
        if (ev.type == SDL_QUIT) open = false;
    return open;
}

bool RunOnce(BusiestBoard& board, engine::SdlRenderBackend& backend, SDL_Renderer* renderer, int frames,
             RunFigures& r) {
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    const std::string mainName = ThreadTimes()[static_cast<long>(getpid())].name;
    Span events, update, drawSubmit, present;
    const bench::SdlCalls sdlBefore = bench::SdlCallTotals();
    double triangles = 0, calls = 0, items = 0;
    const auto threadsBefore = ThreadTimes();
    const double processBefore = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const Mark start;
    for (int f = 0; f < frames; ++f) {
        const Mark a;
        if (!PumpEvents()) return false;
        const Mark b;
        board.Step();
        const Mark c;
        rs.RenderFrame(backend);
        const Mark d;
        SDL_RenderPresent(renderer);
        const Mark e;
        events.Add(a, b);
        update.Add(b, c);
        drawSubmit.Add(c, d);
        present.Add(d, e);
        triangles += rs.stats().triangles;
        calls += rs.stats().backendCalls;
        items += rs.stats().items;
    }
    const Mark end;
    const bench::SdlCalls sdlAfter = bench::SdlCallTotals();
    const double processAfter = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto threadsAfter = ThreadTimes();

    const double n = frames;
    const double ms = 1000.0 / n;
    r.fps = n / (end.wall - start.wall);
    r.frameMs = (end.wall - start.wall) * ms;
    r.eventsMs = events.wall * ms;
    r.updateMs = update.wall * ms;
    r.drawSubmitMs = drawSubmit.wall * ms;
    r.presentMs = present.wall * ms;
    r.mainCpuMs = (end.cpu - start.cpu) * ms;
    r.gameMainCpuMs = (update.cpu + drawSubmit.cpu) * ms;
    r.presentCpuMs = present.cpu * ms;
    r.processCpuMs = (processAfter - processBefore) * ms;
    r.triangles = triangles / n;
    r.drawCalls = calls / n;
    r.items = items / n;
    r.sdlMs = (sdlAfter.seconds - sdlBefore.seconds) * ms;
    r.sdlDraws = static_cast<double>(sdlAfter.draws - sdlBefore.draws) / n;
    r.sdlUploads = static_cast<double>(sdlAfter.uploads - sdlBefore.uploads) / n;
    r.sdlIndices = static_cast<double>(sdlAfter.indices - sdlBefore.indices) / n;
    const long mainTid = static_cast<long>(getpid());
    for (const auto& [tid, t] : threadsAfter) {
        if (tid == mainTid) continue;
        auto before = threadsBefore.find(tid);
        const std::uint64_t was = before == threadsBefore.end() ? 0 : before->second.ns;
        const std::string group = ThreadGroup(tid, t.name, mainName);
        r.threadGroupMs[group] += static_cast<double>(t.ns - was) * 1e-6 / n;
        ++r.threadGroupCount[group];
    }

    // The draw list alone, over as many fresh frames: nothing is submitted.
    Span build;
    for (int f = 0; f < frames; ++f) {
        board.Step();
        const Mark b;
        rs.Build();
        const Mark c;
        build.Add(b, c);
    }
    r.drawListMs = build.wall * ms;
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// The median of one figure over the runs.
template <typename F>
double MedianOf(const std::vector<RunFigures>& runs, F figure) {
    std::vector<double> v;
    for (const RunFigures& r : runs) v.push_back(figure(r));
    return Median(v);
}

// ", game's workers (14 threads) 5.35, llvmpipe (15 threads) 33.25": the threads
// besides the main one, by group, with the processor milliseconds of each group
// (those of next to none left out).
std::string ThreadGroups(const std::map<std::string, double>& groups, const std::map<std::string, int>& counts) {
    std::string s;
    char buf[128];
    for (const auto& [name, ms] : groups) {
        if (ms < 0.005 && name != "game's workers") continue;
        auto count = counts.find(name);
        std::snprintf(buf, sizeof buf, ", %s (%d thread%s) %.2f", name.c_str(), count->second,
                      count->second == 1 ? "" : "s", ms);
        s += buf;
    }
    return s;
}

void PrintRun(int index, const RunFigures& r) {
    std::printf("  run %d: %.1f fps, %.2f ms a frame: update %.2f + draw list and submit %.2f + present %.2f + events "
                "%.2f; main thread CPU %.2f, process CPU %.2f\n",
                index, r.fps, r.frameMs, r.updateMs, r.drawSubmitMs, r.presentMs, r.eventsMs, r.mainCpuMs,
                r.processCpuMs);
}

void PrintSummary(const std::vector<RunFigures>& runs, std::size_t sprites) {
    auto med = [&](auto f) { return MedianOf(runs, f); };
    const double frame = med([](const RunFigures& r) { return r.frameMs; });
    const double gameWall = med([](const RunFigures& r) { return r.gameWallMs(); });
    const double triangles = med([](const RunFigures& r) { return r.triangles; });
    std::map<std::string, double> groups;
    for (const auto& [name, ms] : runs.front().threadGroupMs) {
        (void)ms;
        groups[name] = med([&](const RunFigures& r) {
            auto it = r.threadGroupMs.find(name);
            return it == r.threadGroupMs.end() ? 0.0 : it->second;
        });
    }
    std::printf("  median of %zu runs, per frame:\n", runs.size());
    std::printf("    frame rate          %.1f fps (%.2f ms a frame, wall)\n",
                med([](const RunFigures& r) { return r.fps; }), frame);
    std::printf("    game's own share    %.2f ms wall (%.1f%% of the frame): update %.2f, draw list %.2f, submit %.2f\n"
                "                        (SDL's calls left out); CPU %.2f ms: main thread %.2f + game's workers %.2f\n",
                gameWall, 100.0 * gameWall / frame, med([](const RunFigures& r) { return r.updateMs; }),
                med([](const RunFigures& r) { return r.drawListMs; }),
                med([](const RunFigures& r) { return r.submitMs(); }),
                med([](const RunFigures& r) { return r.gameMainThreadCpuMs() + r.workersMs(); }),
                med([](const RunFigures& r) { return r.gameMainThreadCpuMs(); }),
                med([](const RunFigures& r) { return r.workersMs(); }));
    std::printf("    with SDL's calls    %.2f ms wall (update + draw list + submit as a whole, %.1f%% of the frame)\n",
                med([](const RunFigures& r) { return r.updateMs + r.drawSubmitMs; }),
                100.0 * med([](const RunFigures& r) { return r.updateMs + r.drawSubmitMs; }) / frame);
    std::printf("    SDL's renderer      %.2f ms in the calls during submit (%.1f draws, %.0f indices, %.2f texture "
                "uploads)\n"
                "                        + present %.2f ms wall (main thread CPU %.2f ms)\n",
                med([](const RunFigures& r) { return r.sdlMs; }), med([](const RunFigures& r) { return r.sdlDraws; }),
                med([](const RunFigures& r) { return r.sdlIndices; }),
                med([](const RunFigures& r) { return r.sdlUploads; }),
                med([](const RunFigures& r) { return r.presentMs; }),
                med([](const RunFigures& r) { return r.presentCpuMs; }));
    std::printf("    main thread CPU     %.2f ms: %.2f in update, draw list and submit (SDL's calls included), "
                "%.2f in present\n",
                med([](const RunFigures& r) { return r.mainCpuMs; }),
                med([](const RunFigures& r) { return r.gameMainCpuMs; }),
                med([](const RunFigures& r) { return r.presentCpuMs; }));
    std::printf("    process CPU         %.2f ms, every thread: main thread %.2f%s\n",
                med([](const RunFigures& r) { return r.processCpuMs; }),
                med([](const RunFigures& r) { return r.mainCpuMs; }),
                ThreadGroups(groups, runs.front().threadGroupCount).c_str());
    std::printf("    triangles           %.0f a frame, %.1f a sprite (%zu sprites); draw calls %.0f a frame to the "
                "backend (%.0f items)\n",
                triangles, triangles / static_cast<double>(std::max<std::size_t>(1, sprites)), sprites,
                med([](const RunFigures& r) { return r.drawCalls; }),
                med([](const RunFigures& r) { return r.items; }));
}

// One size, vsync setting and pin layout: a window, the board, the runs.
bool RunConfiguration(const Options& o, int width, int height, bool vsync, BusiestBoard::Pins pins) {
    Window w;
    if (!OpenWindow(w, width, height, vsync)) {
        std::fprintf(stderr, "bench_render_window: no window or renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(0, &display) == 0 && (width > display.w || height > display.h))
        std::printf("note: the window is larger than the %d x %d display; part of it is not shown\n", display.w,
                    display.h);
    bool ok = true;
    {
        engine::BackendServices services;
        BusiestBoard board(w.outputWidth, w.outputHeight, pins);
        engine::SdlRenderBackend backend(w.renderer, engine::BackendServices::text());
        engine::RenderSystem::Get().SetBackend(&backend);
        // As the game's window keeps them: the atlas's pages on the GPU only.
        engine::ShapeAtlas::Shared().SetPageStorage(engine::Texture::Storage::Uploads);
        std::printf("== %d x %d, vsync %s, %zu planks and %zu pins (%s): %zu sprites\n", width, height,
                    vsync ? "asked" : "off", board.planks(), board.pins(),
                    pins == BusiestBoard::Pins::OnePerAnchor ? "one per anchor" : "one per plank end",
                    board.sprites());
        std::printf("  renderer: %s (%s%s)%s%s, output %d x %d\n", w.rendererName.c_str(),
                    w.software ? "software" : "accelerated", w.vsync ? ", vsync" : "",
                    w.glRenderer.empty() ? "" : " on ", w.glRenderer.c_str(), w.outputWidth, w.outputHeight);
        std::fflush(stdout);
        RunFigures warm;
        ok = o.warmup == 0 || RunOnce(board, backend, w.renderer, o.warmup, warm);
        std::vector<RunFigures> runs;
        for (int i = 0; ok && i < o.runs; ++i) {
            RunFigures r;
            ok = RunOnce(board, backend, w.renderer, o.frames, r);
            if (!ok) break;
            PrintRun(i + 1, r);
            std::fflush(stdout);
            runs.push_back(r);
        }
        if (ok) PrintSummary(runs, board.sprites());
        engine::RenderSystem::Get().SetBackend(nullptr);
        // Its pages go with the backend that held them.
        engine::ShapeAtlas::Shared().Reset();
    }
    std::fflush(stdout);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        PrintUsage(stderr);
        return 2;
    }
    if (o.help) {
        PrintUsage(stdout);
        return 0;
    }
    GameWorkers();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::printf("bench_render_window: skipped, no display (run it under one, e.g. xvfb-run -a -s \"-screen 0 "
                    "1280x1024x24\")\n");
        return 0;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_render_window: no video: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = true;
    for (auto [width, height] : o.sizes)
        for (BusiestBoard::Pins pins : o.pins)
            for (bool vsync : o.vsync) ok = ok && RunConfiguration(o, width, height, vsync, pins);
    SDL_Quit();
    return ok ? 0 : 1;
}
