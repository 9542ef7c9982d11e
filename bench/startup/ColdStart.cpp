// Cold start: wall time from the start of the game's process to its first
// interactive frame, as a player waits for it.
//
//   bench_cold_start [--runs N] [--window|--headless] [--exe PATH]
//
// Two marks, each the median (with the fastest and slowest) of N runs:
//   - Lobby: a later run (the data folder has been through the intro and a level)
//     until the lobby's first frame is drawn, its Play ready for a touch;
//   - Level1: a first run on a fresh data folder, through the loading screen and
//     the intro (whose tutorial card the autoplay's finger dismisses as soon as it
//     can be pressed) until the first frame of Level1.
// The game is told --first-frame SCENE: it prints the monotonic clock at that
// frame and quits; the time before its process was started is taken here on the
// same clock. In a window by default (run under a display, e.g. xvfb-run);
// headless without one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct RunResult {
    bool ok = false;
    double seconds = 0.0;
    std::string output;
};

// Starts the game with `args`, waits for it, and reads the "first frame: ... at T" line.
RunResult RunGame(const std::string& exe, std::vector<std::string> args, const std::string& outFile) {
    std::vector<char*> argv;
    args.insert(args.begin(), exe);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    RunResult r;
    pid_t pid = 0;
    const double before = Now();
    const int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    const std::size_t at = r.output.find("first frame: ");
    const std::size_t mark = at == std::string::npos ? at : r.output.find(" at ", at);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || mark == std::string::npos) return r;
    r.seconds = std::strtod(r.output.c_str() + mark + 4, nullptr) - before;
    r.ok = true;
    return r;
}

struct Summary {
    double median = 0, fastest = 0, slowest = 0;
};

Summary Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    Summary s;
    if (v.empty()) return s;
    s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
    s.fastest = v.front();
    s.slowest = v.back();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    bool window = true;
    std::string exe = PLANKWALK_EXE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--window") {
            window = true;
        } else if (a == "--headless") {
            window = false;
        } else if (a == "--exe" && i + 1 < argc) {
            exe = argv[++i];
        } else {
            std::cerr << "usage: bench_cold_start [--runs N] [--window|--headless] [--exe PATH]\n";
            return 2;
        }
    }
    if (window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cout << "bench_cold_start: no display, so headless (run under xvfb-run for the window)\n";
        window = false;
    }
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/plankwalk-coldstart-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const fs::path root = made;
    const std::string out = (root / "out.txt").string();
    auto common = [&](const fs::path& data) {
        std::vector<std::string> args{"--data-dir", data.string(), "--seed", "1"};
        if (!window) args.push_back("--headless");
        return args;
    };

    // A data folder that has been through the intro and a level: later runs open the lobby.
    const fs::path later = root / "later";
    {
        std::vector<std::string> args = common(later);
        args.insert(args.end(), {"--headless", "--autoplay", "1", "--first-frame", "Level2"});
        if (!RunGame(exe, args, out).ok) {
            std::cerr << "bench_cold_start: the preparing run failed\n";
            return 1;
        }
    }
    std::vector<double> lobby, level;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args = common(later);
        args.insert(args.end(), {"--first-frame", "Lobby"});
        RunResult r = RunGame(exe, args, out);
        if (!r.ok) {
            std::cerr << "bench_cold_start: a lobby run failed:\n" << r.output;
            return 1;
        }
        lobby.push_back(r.seconds);
    }
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> args = common(root / ("fresh" + std::to_string(i)));
        args.insert(args.end(), {"--autoplay", "1", "--first-frame", "Level1"});
        RunResult r = RunGame(exe, args, out);
        if (!r.ok) {
            std::cerr << "bench_cold_start: a first run failed:\n" << r.output;
            return 1;
        }
        level.push_back(r.seconds);
    }
    const Summary l = Summarise(lobby), f = Summarise(level);
    std::printf("cold start (%s, %d runs each):\n", window ? "window" : "headless", runs);
    std::printf("  process start -> first Lobby frame (later run):  median %.3f s  (fastest %.3f, slowest %.3f)\n",
                l.median, l.fastest, l.slowest);
    std::printf("  process start -> first Level1 frame (first run): median %.3f s  (fastest %.3f, slowest %.3f)\n",
                f.median, f.fastest, f.slowest);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return 0;
}
