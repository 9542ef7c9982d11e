#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// The reference portrait size until a host says otherwise, so layout code run
// without a host still sees a phone-shaped screen.
int gWidth = 1080;
int gHeight = 1920;
float gDpi = 0.0f;
int gSleepTimeout = Screen::NeverSleep;
int gTargetFrameRate = 60;

Event<int, int>& SizeChangedEvent() {
    static Event<int, int> e;
    return e;
}
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
int Screen::sleepTimeout() { return gSleepTimeout; }
int Screen::targetFrameRate() { return gTargetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { gTargetFrameRate = fps < 1 ? 60 : fps; }
void Screen::SetSleepTimeout(int value) { gSleepTimeout = value; }
void Screen::SetDpi(float dpi) { gDpi = std::max(0.0f, dpi); }
Event<int, int>& Screen::sizeChanged() { return SizeChangedEvent(); }

void Screen::SetSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == gWidth && height == gHeight) return;
    gWidth = width;
    gHeight = height;
    SizeChangedEvent().Raise(width, height);
}

}  // namespace engine
