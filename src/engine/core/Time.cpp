/*
 * Answers static time queries from the current Runtime's TimeState, so a Runtime must exist. While
 * inFixedStep is set, deltaTime() and time() switch to the fixed-step values. Code shared by
 * Update and FixedUpdate can therefore call the same two functions.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() {
    const auto& t = Runtime::Current().time();
    return t.inFixedStep ? fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
float Time::timeScale() { return Runtime::Current().time().timeScale; }
// The clamp keeps game time from running backwards; NaN also ends as 0, because max returns its
// first argument when the comparison fails.
void Time::SetTimeScale(float scale) { Runtime::Current().mutableTime().timeScale = std::max(0.0f, scale); }
double Time::time() {
    const auto& t = Runtime::Current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Runtime::Current().time().unscaledTime; }
double Time::fixedTime() { return Runtime::Current().time().fixedTime; }
std::uint64_t Time::frameCount() { return Runtime::Current().time().frameCount; }
std::uint64_t Time::fixedStepCount() { return Runtime::Current().time().fixedStepCount; }
bool Time::inFixedTimeStep() { return Runtime::Current().time().inFixedStep; }

}  // namespace engine
