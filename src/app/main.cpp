// plankwalk: the game's executable. Parses the command line, finds the content and
// the data folder, runs the start-up (which loads and checks the content and
// registers the scenes) and hands the runtime to a host: a window, or the
// headless host for tests and tools. Standard output carries only what a command
// asks for (the help, the version, the content problems, the solution player's
// report, the event summary); the log goes to the data folder and, from warnings up, to standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/FirstFrameReport.h"
#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "app/GameStartup.h"
#include "data/ContentDatabase.h"
#include "engine/backend/Host.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFiles.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/RenderSystem.h"
#include "level/LevelCatalogue.h"
#include "level/LevelScene.h"
#include "level/SolutionPlayer.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/EventSummary.h"

#ifndef PLANKWALK_VERSION
#define PLANKWALK_VERSION "0.0.0"
#endif
#ifndef PLANKWALK_GENERATED_ASSETS
#define PLANKWALK_GENERATED_ASSETS "generated-assets"
#endif
// The settings store's key for the window's size and place between runs.
constexpr const char* WINDOW_PLACE_KEY = "WindowPlace";

#ifndef PLANKWALK_SOURCE_ASSETS
#define PLANKWALK_SOURCE_ASSETS "assets"
#endif

namespace {

int Fail(int code, const std::string& line) {
    std::cerr << "plankwalk: " << line << '\n';
    return code;
}

// Where an installed game keeps its data, from the executable's folder (bin/).
constexpr const char* INSTALLED_DATA = "share/plankwalk";

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::path(argv0);
    return exe.parent_path();
}

// --assets, else $PLANKWALK_ASSETS, else the assets beside the executable, else
// an installed game's (<prefix>/share/plankwalk/assets), else the source tree's.
std::string FindAssets(const std::string& requested, const char* argv0) {
    namespace fs = std::filesystem;
    if (!requested.empty()) return requested;
    if (const char* env = std::getenv("PLANKWALK_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path folder = ExecutableFolder(argv0);
    for (fs::path p : {folder / "assets", folder.parent_path() / "assets",
                       folder.parent_path() / INSTALLED_DATA / "assets"}) {
        if (fs::is_directory(p, ec)) return p.string();
    }
    return PLANKWALK_SOURCE_ASSETS;
}

// The sounds made at build time: an installed game's, else the build tree's.
std::string FindGeneratedAssets(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path installed = ExecutableFolder(argv0).parent_path() / INSTALLED_DATA / "generated-assets";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    return PLANKWALK_GENERATED_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pw::ParseResult parsed = pw::ParseCommandLine(args);
    if (!parsed.ok()) return Fail(2, parsed.error);
    const pw::LaunchOptions& o = parsed.options;
    if (o.help) {
        std::cout << pw::UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "plankwalk " << PLANKWALK_VERSION << '\n';
        return 0;
    }

    if (!o.events.empty()) {
        // Needs no content: the file is read as it is.
        pw::EventSummary summary = pw::EventSummary::Read(o.events);
        if (!summary.readable) return Fail(1, "cannot read the event file " + o.events);
        summary.Print(std::cout);
        if (summary.malformed > 0)
            std::cerr << "plankwalk: " << summary.malformed << " lines of " << o.events << " are not events\n";
        return 0;
    }

    std::string assets = FindAssets(o.assetsDir, argv[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return Fail(2, "assets folder not found: " + assets);
    if (o.checkContent) {
        // The problems are the output: one line each on standard output, no log echo.
        engine::Log::SetEcho(false);
        engine::Runtime runtime;
        pw::GameStartup::Run({.stages = pw::StartupStage::Paths | pw::StartupStage::Art, .assetsDir = assets});
        pw::ContentReport report = pw::GameContent::Load(assets);
        for (const std::string& line : report.Lines()) std::cout << line << '\n';
        return report.ok() ? 0 : 1;
    }
    std::string dataDir = o.dataDir.empty() ? pw::DefaultDataDir() : o.dataDir;
    // Owner-only from the start: the store and the log go in there.
    if (std::string why; !engine::EnsurePrivateDirectory(dataDir, &why))
        return Fail(1, "cannot create the data folder " + dataDir + ": " + why);

    // Headless frames are simulated, not lived: the ad network counts its latency in
    // them (a seeded run is then the same every time) unless told otherwise.
    pw::AdNetworkSettings::commandLine = (o.headless ? std::string("clock=frames,") : std::string()) + o.ads;
    engine::Runtime runtime;
    pw::StartupOptions startup;
    startup.assetsDir = assets;
    startup.dataDir = dataDir;
    startup.seed = o.seed;
    startup.headless = o.headless;
    startup.verbose = o.verbose;
    startup.generatedAssetsDir = FindGeneratedAssets(argv[0]);
    if (!pw::GameStartup::Run(startup)) return Fail(1, "the game's content could not be loaded from " + assets);
    auto levels = pw::ContentDatabase::Instance().Find<pw::LevelCatalogue>();
    const std::vector<std::string> leftOut = levels ? levels->leftOut() : std::vector<std::string>{};
    auto isLeftOut = [&](const std::string& name) {
        return std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end();
    };
    if (o.playSolution) {
        // Only the registered level names are played: outside text never becomes a path.
        if (!o.headless) return Fail(2, "--play-solution needs --headless");
        std::vector<std::string> names;
        if (o.allLevels) {
            names = pw::LevelScene::Names();
        } else if (pw::LevelScene::File(o.level)) {
            names.push_back(o.level);
        } else if (isLeftOut(o.level)) {
            return Fail(1, "level '" + o.level + "' is left out for the problems in its file");
        } else {
            return Fail(2, o.level.empty() ? "--play-solution needs --level NAME or --all-levels"
                                           : "unknown level '" + o.level + "'");
        }
        engine::HeadlessHost host(runtime);
        // Nobody watches: the frames are simulated, not drawn (a screenshot draws its own).
        engine::RenderSystem::Get().drawEachFrame = false;
        bool won = pw::SolutionPlayer::PlayLevels(host, names, std::cout);
        // A level that could not be played is not a level that passed.
        if (o.allLevels) {
            for (const std::string& name : leftOut) std::cout << name << ": left out for the problems in its file\n";
            won = won && leftOut.empty();
        }
        if (!o.screenshot.empty() && !host.SaveScreenshot(o.screenshot)) return 1;
        return won ? 0 : 1;
    }
    // The start-up benchmark's mark: the run ends at that scene's first frame.
    std::shared_ptr<const bool> firstFrame = std::make_shared<bool>(false);
    if (!o.firstFrame.empty()) {
        if (!engine::SceneManager::Exists(o.firstFrame)) return Fail(2, "unknown scene '" + o.firstFrame + "'");
        firstFrame = pw::FirstFrameReport::Arm(o.firstFrame, std::cout);
    }
    if (o.autoplay && o.headless) {
        engine::HeadlessHost host(runtime);
        engine::RenderSystem::Get().drawEachFrame = false;
        pw::AutoPlayer::Result played =
            pw::AutoPlayer::Run(host, *o.autoplay, std::cout, o.autoplayAds, [&] { return *firstFrame; });
        // Quitting stores the saved game record, as closing the game does.
        engine::Application::NotifyQuit();
        if (!o.screenshot.empty() && !host.SaveScreenshot(o.screenshot)) return 1;
        if (*firstFrame) return 0;
        if (!played.ok) return Fail(1, "autoplay: " + played.error);
        std::cout << "autoplay: " << played.levelsWon << " levels won\n";
        return 0;
    }
    if (o.allLevels) return Fail(2, "--all-levels goes with --play-solution");
    if (!o.level.empty() && isLeftOut(o.level))
        return Fail(1, "level '" + o.level + "' is left out for the problems in its file");
    if (!o.level.empty() && !pw::LevelScene::File(o.level)) return Fail(2, "unknown level '" + o.level + "'");
    engine::HostConfig cfg;
    cfg.maxFrames = o.frames;
    cfg.maxSeconds = o.seconds;
    cfg.screenshotPath = o.screenshot;
    cfg.assetsDir = assets;
    if (!o.headless) {
        // The window opens where the player left it last time.
        engine::KeyValueStore& store = engine::KeyValueStore::Default();
        cfg.windowPlace = engine::WindowPlace::FromText(store.GetString(WINDOW_PLACE_KEY));
        cfg.windowPlaceChanged = [](const engine::WindowPlace& place) {
            engine::KeyValueStore::Default().SetString(WINDOW_PLACE_KEY, place.ToText());
        };
    }
    if (o.autoplay) {
        // In a window: the scripted play is a routine that the window's frames drive.
        std::shared_ptr<const pw::AutoPlayer::Result> played = pw::AutoPlayer::Start(*o.autoplay, std::cout, true, o.autoplayAds);
        const int code = engine::RunWindowed(runtime, cfg);
        if (code != 0 || *firstFrame) return code;
        if (!played->finished) return Fail(1, "autoplay: the window was closed before the play ended");
        if (!played->ok) return Fail(1, "autoplay: " + played->error);
        std::cout << "autoplay: " << played->levelsWon << " levels won\n";
        return 0;
    }
    std::string scene = !o.level.empty() ? o.level : o.scene.empty() ? pw::StartSceneName() : o.scene;
    if (!engine::SceneManager::Exists(scene)) return Fail(2, "unknown scene '" + scene + "'");
    runtime.LoadSceneNow(scene);
    return o.headless ? engine::RunHeadless(runtime, cfg) : engine::RunWindowed(runtime, cfg);
}
