#pragma once
// The hosts that run the engine: a window with SDL, or headless with null
// backends and a fixed clock. Both set the screen size that cameras and canvases
// read, feed Input through the same queue of raw pointer events, and drive
// Runtime::Tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/WindowPlace.h"
#include "engine/core/Vector2.h"

namespace engine {

class Runtime;

struct HostConfig {
    std::string title = "Plankwalk";
    int referenceWidth = 1080, referenceHeight = 1920;
    std::optional<std::uint64_t> maxFrames;
    std::optional<double> maxSeconds;  // game time
    std::string screenshotPath;        // write the last frame as PNG when set
    std::string assetsDir;
    // The window's place from the last run; none (or off every display): centred.
    std::optional<WindowPlace> windowPlace;
    // Told the window's place when the run ends, for the next start.
    std::function<void(const WindowPlace&)> windowPlaceChanged;
};

// A resizable portrait window at the reference aspect, letterboxed, 60 frames per
// second. Escape (or a phone's back key) goes to Application::backPressed; F11
// (or Alt+Enter) toggles full screen. Quits on window close (or at
// maxFrames/maxSeconds, or on Escape when nobody listens for it) and returns 0.
// Without a display: one line on stderr and 1.
int RunWindowed(Runtime& rt, const HostConfig& cfg);

// Null backends and 1/60 s per frame until maxFrames, maxSeconds or a quit request
// (paced frames: real time passes while the game waits for a worker thread);
// with screenshotPath, the last frame is drawn offscreen and written as PNG.
// Returns 0, or 1 when the screenshot could not be written.
int RunHeadless(Runtime& rt, const HostConfig& cfg);

// Headless frames on demand, for tests and tools. Scripted touches are queued as
// raw pointer events and arrive at the next frame's start, as real ones do.
class HeadlessHost {
public:
    explicit HeadlessHost(Runtime& rt, int width = 1080, int height = 1920);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void Frame(double dt = 1.0 / 60);
    // A frame that, while the game waits for work on another thread
    // (MainThreadQueue::awaitedWork), lasts at least `dt` of real time too, so game
    // time does not outrun that work (a fetch answered after 2 s of real time is
    // answered after about 2 s of game time, as in a window).
    void FramePaced(double dt = 1.0 / 60);
    void Frames(int n);
    // Frames of 1/60 s (the last one shorter if needed) until `s` seconds have passed.
    void Seconds(double s);

    void TouchDown(Vector2 screen);
    void TouchMove(Vector2 screen);
    void TouchUp(Vector2 screen);
    // World points go through the main camera.
    void TouchDownWorld(Vector2 world);
    void TouchMoveWorld(Vector2 world);
    void TouchUpWorld(Vector2 world);

    // Draws the current frame offscreen and writes it; false (logged) on failure.
    bool SaveScreenshot(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct Services;
    Runtime& _rt;
    int _width, _height;
    std::unique_ptr<Services> _services;
};

}  // namespace engine
