#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/BackendServices.h"
#include "engine/backend/Host.h"
#include "engine/backend/HostScreen.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Vibration.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

struct HeadlessHost::Services {
    BackendServices backend;
};

HeadlessHost::HeadlessHost(Runtime& rt, int width, int height)
    : _rt(rt), _width(std::max(1, width)), _height(std::max(1, height)), _services(std::make_unique<Services>()) {
    HostScreen::Apply(_width, _height);
    // Null backends: the render and audio systems fall back to them.
    RenderSystem::Get().SetBackend(nullptr);
    AudioSystem::Get().SetBackend(nullptr);
    // No device buzzes here; a test installs a RecordingVibration to see the requests.
    Vibration::SetBackend(nullptr);
    EventSystem::Get();  // touches reach interface controls and world objects
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Frame(double dt) {
    HostScreen::Apply(_width, _height);
    _rt.Tick(dt);
}

void HeadlessHost::FramePaced(double dt) {
    const auto start = std::chrono::steady_clock::now();
    Frame(dt);
    if (MainThreadQueue::awaitedWork() <= 0) return;
    const auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
    // Woken early when the work ends, so the answer is taken at the next frame.
    while (std::chrono::steady_clock::now() < end && MainThreadQueue::awaitedWork() > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

void HeadlessHost::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessHost::Seconds(double s) {
    const double step = 1.0 / 60.0;
    double t = 0.0;
    while (t + 1e-9 < s) {
        double dt = std::min(step, s - t);
        Frame(dt);
        t += dt;
    }
}

static void Queue(RawPointerEvent::Kind kind, Vector2 p) {
    RawPointerEvent e;
    e.kind = kind;
    e.position = p;
    e.pointerId = 0;
    e.source = PointerSource::Mouse;
    Input::QueueEvent(e);
}

void HeadlessHost::TouchDown(Vector2 p) { Queue(RawPointerEvent::Kind::Down, p); }
void HeadlessHost::TouchMove(Vector2 p) { Queue(RawPointerEvent::Kind::Move, p); }
void HeadlessHost::TouchUp(Vector2 p) { Queue(RawPointerEvent::Kind::Up, p); }
void HeadlessHost::TouchDownWorld(Vector2 w) { TouchDown(CameraView::Main().WorldToScreen(w)); }
void HeadlessHost::TouchMoveWorld(Vector2 w) { TouchMove(CameraView::Main().WorldToScreen(w)); }
void HeadlessHost::TouchUpWorld(Vector2 w) { TouchUp(CameraView::Main().WorldToScreen(w)); }

bool HeadlessHost::SaveScreenshot(const std::string& path) {
    OffscreenRenderer offscreen(_width, _height);
    if (!offscreen.ok()) return false;
    offscreen.Render(RenderSystem::Get());
    return offscreen.SavePng(path);
}

int RunHeadless(Runtime& rt, const HostConfig& cfg) {
    BackendServices services(cfg.assetsDir);
    QuitSignals signals;  // SIGINT/SIGTERM end the loop below, and the quit is reported
    HeadlessHost host(rt, cfg.referenceWidth, cfg.referenceHeight);
    // Nobody sees these frames; the screenshot, if any, draws its own.
    RenderSystem::Get().drawEachFrame = false;
    std::uint64_t frames = 0;
    bool stuckWarned = false;
    while (!rt.quitRequested()) {
        if (cfg.maxFrames && frames >= *cfg.maxFrames) break;
        if (cfg.maxSeconds) {
            if (rt.time().time + 1e-9 >= *cfg.maxSeconds) break;
            // Game time may stand still (time scale 0); a run must still end.
            if (rt.time().unscaledTime > *cfg.maxSeconds * 4.0 + 10.0) {
                if (!stuckWarned) Log::Warning("Headless run stopped: game time stood still");
                stuckWarned = true;
                break;
            }
        }
        host.FramePaced();
        ++frames;
    }
    Application::NotifyQuit();
    // What the quit saved is on disk before the process may end.
    KeyValueStore::FlushDefault();
    if (!cfg.screenshotPath.empty() && !host.SaveScreenshot(cfg.screenshotPath)) return 1;
    return 0;
}

}  // namespace engine
