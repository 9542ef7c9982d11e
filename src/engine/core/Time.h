#pragma once
// Game time as the frame loop sees it.
//
// deltaTime is scaled by timeScale (0 pauses game time, not real time); inside
// FixedUpdate and physics callbacks it is the fixed step. A headless runtime is
// driven by an injected clock, so tests advance exact seconds.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;              // scaled seconds since start
    double unscaledTime = 0.0;      // unscaled seconds since start
    double fixedTime = 0.0;         // scaled seconds of fixed steps taken
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    // A frame longer than this (a stall, a debugger) counts as this long.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // clamped to >= 0
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static double fixedTime();
    static std::uint64_t frameCount();
    static std::uint64_t fixedStepCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
