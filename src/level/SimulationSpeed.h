#pragma once
// How fast a running board plays: paused, slow motion, normal or fast. Only the
// number of fixed steps per real second changes (the game clock's scale); each
// step is still Time::fixedDeltaTime of game time, so a bridge ends the same way
// at every speed.
#include <optional>
#include <string>

namespace pw {

enum class RunSpeed { Paused, Slow, Normal, Fast };

class SimulationSpeed {
public:
    // Game seconds per real second at that speed.
    static float ScaleOf(RunSpeed speed);
    // The speed a desktop key chooses while a board runs: "P" toggles the pause
    // (back to normal), "1" slow, "2" normal, "3" fast; other keys choose none.
    static std::optional<RunSpeed> ForKey(const std::string& key, RunSpeed now);
    // The button's label.
    static const char* Label(RunSpeed speed);

    static constexpr float SLOW_SCALE = 0.25f;
    static constexpr float FAST_SCALE = 2.0f;
};

}  // namespace pw
