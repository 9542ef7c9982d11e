#pragma once
// What a process asks of the game's start-up: where the content and the saves are,
// how the run is seeded and logged, and which stages of the process-wide set-up it
// needs. The game asks for every stage; a test fixture or a benchmark names the few
// its objects rely on.
#include <cstdint>
#include <optional>
#include <string>

namespace pw {

// The stages, in the order the start-up runs them.
enum class StartupStage : unsigned {
    None = 0,
    Log = 1u << 0,        // the log file in the data folder; standard error from warnings up, or everything when verbose
    Paths = 1u << 1,      // sprites, sounds and the build settings are read from the content folder
    Config = 1u << 2,     // the game configuration and the run's shared flags back at their defaults
    Data = 1u << 3,       // saved records kept in the data folder; the data manager starts afresh on first use
    Random = 1u << 4,     // every random draw seeded
    Art = 1u << 5,        // the game's shape art
    Templates = 1u << 6,  // the world's and the boards' templates: pickups, water, scenery, stickman, board effects, tray button
    Content = 1u << 7,    // pieces, themes and levels read from the content folder; a scene per level
    Scenes = 1u << 8,     // the application's scenes (Boot, Loading, Intro, Lobby) and the development ones: Demo, Sandbox and its showcase, the popup showcase
    All = (1u << 9) - 1,
};

constexpr StartupStage operator|(StartupStage a, StartupStage b) {
    return static_cast<StartupStage>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Includes(StartupStage set, StartupStage stage) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(stage)) != 0;
}

// Every field has an initialiser, so a caller names only the ones it sets
// ({.stages = ..., .dataDir = dir}) without a missing-initialiser warning.
struct StartupOptions {
    StartupStage stages = StartupStage::All;
    std::string assetsDir{};  // the content folder
    std::string dataDir{};    // saves and the log file; empty: the store's default folder and no log file
    std::optional<std::uint64_t> seed{};  // none: a seed from the device
    bool headless = false;
    bool verbose = false;     // every log line on standard error, not only warnings and errors
    std::string generatedAssetsDir{};  // sounds made at build time; empty: the content folder's only
};

}  // namespace pw
