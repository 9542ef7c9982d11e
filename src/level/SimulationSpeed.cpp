/*
 * Looks up the clock scale, the button label and the key choice for a run speed, keeping no state.
 */
#include "level/SimulationSpeed.h"

namespace pw {

float SimulationSpeed::ScaleOf(RunSpeed speed) {
    switch (speed) {
        case RunSpeed::Paused:
            return 0.0f;
        case RunSpeed::Slow:
            return SLOW_SCALE;
        case RunSpeed::Normal:
            return 1.0f;
        case RunSpeed::Fast:
            return FAST_SCALE;
    }
    // Reached only by a value outside the enum, which then plays at normal pace.
    return 1.0f;
}

std::optional<RunSpeed> SimulationSpeed::ForKey(const std::string& key, RunSpeed now) {
    // The speed before a pause is not remembered: from Fast, pressing P twice ends at Normal.
    if (key == "P") return now == RunSpeed::Paused ? RunSpeed::Normal : RunSpeed::Paused;
    if (key == "1") return RunSpeed::Slow;
    if (key == "2") return RunSpeed::Normal;
    if (key == "3") return RunSpeed::Fast;
    return std::nullopt;
}

const char* SimulationSpeed::Label(RunSpeed speed) {
    switch (speed) {
        case RunSpeed::Paused:
            return "II";
        case RunSpeed::Slow:
            return "1/4x";
        case RunSpeed::Normal:
            return "1x";
        case RunSpeed::Fast:
            return "2x";
    }
    return "";
}

}  // namespace pw
