#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/BackendServices.h"
#include "engine/backend/Host.h"
#include "engine/backend/HostScreen.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/WindowPlace.h"
#include "engine/backend/WindowRenderer.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/SdlAudioBackend.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlVibrationBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Screen.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

Letterbox Fit(SDL_Window* window, SDL_Renderer* renderer, int refW, int refH) {
    int ow = 1, oh = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_GetWindowSize(window, &ww, &wh);
    return Letterbox::Fit(ow, oh, ww, wh, refW, refH);
}

// The usable area of the display a saved place shows on; none when it would show
// on none of the displays now attached (a monitor may have gone since).
bool DisplayOf(const WindowPlace& place, SDL_Rect& usable) {
    const SDL_Rect wanted{place.x, place.y, place.width, place.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        // At least a grabbable strip of the title bar stays on screen.
        if (SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 32) {
            usable = bounds;
            return true;
        }
    }
    return false;
}

int NoDisplay() {
    std::fprintf(stderr, "plankwalk: no display available (set DISPLAY or use --headless)\n");
    SDL_Quit();
    return 1;
}

// The keys the game names, as the game's own keys; everything else is dropped.
void QueueKey(const SDL_Keysym& sym) {
    const bool shift = (sym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (sym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    Key key;
    switch (sym.sym) {
        case SDLK_z: key = Key::Z; break;
        case SDLK_y: key = Key::Y; break;
        case SDLK_r: key = Key::R; break;
        case SDLK_SPACE: key = Key::Space; break;
        case SDLK_TAB: key = Key::Tab; break;
        case SDLK_F1: key = Key::F1; break;
        case SDLK_QUESTION: key = Key::Question; break;
        // "?" is Shift and the slash key on most layouts; the modifier is part of the key.
        case SDLK_SLASH:
            if (!shift) return;
            Keyboard::QueuePress({Key::Question, ctrl, false});
            return;
        default: return;
    }
    Keyboard::QueuePress({key, ctrl, shift});
}

void QueuePointer(RawPointerEvent::Kind kind, Vector2 p, int id, PointerSource source) {
    RawPointerEvent e;
    e.kind = kind;
    e.position = p;
    e.pointerId = id;
    e.source = source;
    Input::QueueEvent(e);
}

}  // namespace

int RunWindowed(Runtime& rt, const HostConfig& cfg) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is already touch 0
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Termination signals are ours (QuitSignals below), not turned into SDL events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Decide about the display before SDL tries drivers: a failed attempt may print
    // its own complaints, and SDL falls back to an invisible offscreen driver.
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    bool hasForced = forced && *forced;
    bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
    if (!hasForced && !x11 && !wayland) return NoDisplay();
    if (!hasForced) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SDL_GetNumVideoDisplays() < 1) return NoDisplay();
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!hasForced && (driver == "offscreen" || driver == "dummy")) return NoDisplay();
    const int refW = std::max(1, cfg.referenceWidth), refH = std::max(1, cfg.referenceHeight);
    // A portrait window about 90% of the display's usable height.
    SDL_Rect usable{0, 0, refW / 2, refH / 2};
    SDL_GetDisplayUsableBounds(0, &usable);
    int winH = std::max(240, static_cast<int>(static_cast<float>(usable.h) * 0.9f));
    int winW = std::max(135, winH * refW / refH);
    if (winW > usable.w && usable.w > 0) {
        winW = static_cast<int>(static_cast<float>(usable.w) * 0.9f);
        winH = winW * refH / refW;
    }
    int winX = SDL_WINDOWPOS_CENTERED, winY = SDL_WINDOWPOS_CENTERED;
    SDL_Rect display{};
    const bool placed = cfg.windowPlace && DisplayOf(*cfg.windowPlace, display);
    if (placed) {
        // No larger than the display it comes back on.
        winW = std::clamp(cfg.windowPlace->width, WindowPlace::MIN_WIDTH, std::max(WindowPlace::MIN_WIDTH, display.w));
        winH = std::clamp(cfg.windowPlace->height, WindowPlace::MIN_HEIGHT, std::max(WindowPlace::MIN_HEIGHT, display.h));
        winX = cfg.windowPlace->x;
        winY = cfg.windowPlace->y;
    }
    SDL_Window* window = SDL_CreateWindow(cfg.title.c_str(), winX, winY, winW, winH,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return NoDisplay();
    SDL_SetWindowMinimumSize(window, WindowPlace::MIN_WIDTH, WindowPlace::MIN_HEIGHT);
    // The place the window had when not full screen, reported when the run ends.
    WindowPlace place{winX, winY, winW, winH, false};
    auto rememberPlace = [&] {
        if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        SDL_GetWindowPosition(window, &place.x, &place.y);
        SDL_GetWindowSize(window, &place.width, &place.height);
        // The position is the picture's; a window manager puts its frame where a
        // new window asks to be, so the frame's corner is kept, or the window would
        // creep down by a title bar each run.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
            place.x -= left;
            place.y -= top;
        }
    };
    rememberPlace();
    auto setFullscreen = [&](bool on) {
        if (on) rememberPlace();
        // Desktop full screen keeps the display's mode; the view is letterboxed in it.
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        place.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    SDL_Renderer* renderer = CreateWindowRenderer(window, true);
    if (!renderer) {
        std::fprintf(stderr, "plankwalk: no renderer for the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int result = 0;
    {
        BackendServices services(cfg.assetsDir);
        QuitSignals signals;  // SIGINT/SIGTERM end the loop below like a closed window
        // Web links go to the system's browser (or store app) while the window is open.
        ExternalLinks::SetOpener([](const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
            return SDL_OpenURL(url.c_str()) == 0;
#else
            (void)url;
            return false;
#endif
        });
        SdlRenderBackend backend(renderer, BackendServices::text());
        // The window's backend is the only reader of the shape atlas while it is
        // open, so the atlas's pages live in the GPU's copy alone; unless our
        // rasteriser draws the last frame again for a screenshot, and reads them.
        if (cfg.screenshotPath.empty()) ShapeAtlas::Shared().SetPageStorage(Texture::Storage::Uploads);
        std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::Open();
        RenderSystem::Get().SetBackend(&backend);
        if (audio) AudioSystem::Get().SetBackend(audio.get());
        std::unique_ptr<SdlVibrationBackend> vibration = SdlVibrationBackend::Open();
        Vibration::SetBackend(vibration.get());
        EventSystem::Get();

        if (placed && cfg.windowPlace->fullscreen) setFullscreen(true);
        Letterbox box = Fit(window, renderer, refW, refH);
        auto applyBox = [&]() {
            box = Fit(window, renderer, refW, refH);
            backend.SetViewport(box.x, box.y, box.width, box.height, Color::Hex(0x101018));
            HostScreen::Apply(box.width, box.height);
        };
        applyBox();
        auto toGame = [&](float wx, float wy) { return box.WindowToGame({wx, wy}); };

        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        std::uint64_t frames = 0;
        SDL_FingerID finger = 0;
        bool fingerDown = false;
        bool quit = false;
        while (!quit && !rt.quitRequested()) {
            Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.repeat) break;
                    // The game decides what the back key does (close a popup, open the
                    // settings); quitting is the window's close button.
                    if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) Application::NotifyBack();
                    Application::NotifyKey(SDL_GetKeyName(ev.key.keysym.sym));
                    if (ev.key.keysym.sym == SDLK_F11 ||
                        (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)))
                        setFullscreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0);
                    QueueKey(ev.key.keysym);
                    break;
                case SDL_MOUSEWHEEL:
                    if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                    Keyboard::QueueWheel(static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y
                                                                                                          : ev.wheel.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    const Vector2 at = toGame(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
                    // A press on the bars beside the view touches nothing; a release
                    // there still ends a drag that left the view.
                    if (ev.type == SDL_MOUSEBUTTONDOWN && !box.Contains(at)) break;
                    QueuePointer(ev.type == SDL_MOUSEBUTTONDOWN ? RawPointerEvent::Kind::Down : RawPointerEvent::Kind::Up,
                                 at, 0, PointerSource::Mouse);
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    QueuePointer(RawPointerEvent::Kind::Move,
                                 toGame(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)), 0,
                                 PointerSource::Mouse);
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Multi-touch is off: the first finger down is the only one followed.
                    if (ev.type == SDL_FINGERDOWN && !fingerDown) {
                        fingerDown = true;
                        finger = ev.tfinger.fingerId;
                    }
                    if (!fingerDown || ev.tfinger.fingerId != finger) break;
                    int ow = 1, oh = 1;
                    SDL_GetRendererOutputSize(renderer, &ow, &oh);
                    const Vector2 p = box.FingerToGame({ev.tfinger.x, ev.tfinger.y}, ow, oh);
                    auto kind = ev.type == SDL_FINGERDOWN   ? RawPointerEvent::Kind::Down
                                : ev.type == SDL_FINGERUP ? RawPointerEvent::Kind::Up
                                                          : RawPointerEvent::Kind::Move;
                    QueuePointer(kind, p, 1, PointerSource::Finger);
                    if (ev.type == SDL_FINGERUP) fingerDown = false;
                    break;
                }
                case SDL_WINDOWEVENT:
                    switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        applyBox();
                        rememberPlace();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        rememberPlace();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Application::NotifyPause(true);
                        KeyValueStore::FlushDefault();  // a paused application may be stopped
                        if (audio) audio->SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        Application::NotifyPause(false);
                        if (audio) audio->SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::NotifyFocus(false);
                        Input::QueueCancel();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::NotifyFocus(true);
                        break;
                    default:
                        break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    Application::NotifyPause(true);
                    KeyValueStore::FlushDefault();  // a paused application may be stopped
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    Application::NotifyPause(false);
                    break;
                default:
                    break;
                }
            }
            if (quit) break;
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            rt.Tick(frames == 0 ? 1.0 / 60.0 : dt);
            SDL_RenderPresent(renderer);
            ++frames;
            if (cfg.maxFrames && frames >= *cfg.maxFrames) break;
            if (cfg.maxSeconds && rt.time().time >= *cfg.maxSeconds) break;
            // Vsync usually paces us; the limiter covers displays without it.
            double target = 1.0 / static_cast<double>(std::max(1, Screen::targetFrameRate()));
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
        rememberPlace();
        if (cfg.windowPlaceChanged) cfg.windowPlaceChanged(place);
        Application::NotifyQuit();
        KeyValueStore::FlushDefault();  // what the quit saved is on disk before the process ends
        if (!cfg.screenshotPath.empty()) {
            OffscreenRenderer offscreen(box.width, box.height);
            if (!offscreen.ok()) {
                result = 1;
            } else {
                offscreen.Render(RenderSystem::Get());
                if (!offscreen.SavePng(cfg.screenshotPath)) result = 1;
            }
        }
        // Pages kept for this backend's uploads only go with it.
        ShapeAtlas::Shared().SetPageStorage(Texture::Storage::Pixels);
        RenderSystem::Get().SetBackend(nullptr);
        AudioSystem::Get().SetBackend(nullptr);
        ExternalLinks::SetOpener(nullptr);
        Vibration::SetBackend(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}

}  // namespace engine
