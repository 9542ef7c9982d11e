#pragma once
// The plankwalk command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pw {

struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;     // every log line on standard error, not only warnings and errors
    std::string dataDir;      // empty: $XDG_DATA_HOME/plankwalk (or ~/.local/share/plankwalk)
    std::string assetsDir;    // empty: found next to the executable or in the source tree
    std::string scene;        // empty: the normal start-up scene
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::string level;        // a level scene to open (a registered name, "Level3")
    bool playSolution = false;  // play each board's reference solution headless, one line per board
    bool allLevels = false;     // with --play-solution: every level file in turn
    bool checkContent = false;  // read and check every content file, print each problem, exit
    std::optional<int> autoplay;  // play this many levels from the boot by scripted touches, then exit
    bool autoplayAds = false;     // with --autoplay: take the level-complete popup's advertised reward
    std::string ads;              // the simulated ad network's behaviour ("fill=0.8,latency=1.5,fail=0.1")
    // Quit after the first frame drawn in this scene (a level also under its path),
    // printing when it was, for the start-up benchmark.
    std::string firstFrame;
    std::string events;         // an event file to summarise: counts per event name, then exit
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // one line; empty when the command line was good
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// $XDG_DATA_HOME/plankwalk, else $HOME/.local/share/plankwalk, else ./plankwalk-data.
std::string DefaultDataDir();

}  // namespace pw
