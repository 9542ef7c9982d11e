// The debug switches' screens: the frame-rate display and the log console show
// only with the master switch on together with their own, and show what the
// frames and the log say.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/DebugOverlay.h"
#include "app/ShellFixture.h"
#include "data/ISCONST.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Text.h"
#include "support/ProgramRun.h"

namespace {

using namespace shell_tests;

// A test writes its switches with UseSwitches, then makes the root and runs a frame. The order
// matters, because the root reads the settings in its first frame.
class DebugOverlayTest : public ShellTest {
protected:
    // The build's settings with these switches, as the root's first frame reads them.
    void UseSwitches(bool debug, bool fps, bool log) {
        // Starting from the real settings and changing three values keeps every other setting as
        // the build has it.
        nlohmann::json settings = nlohmann::json::parse(testing_run::ReadFile(AssetsDir() + "/config/ISSettings.json"));
        settings["Debugging"]["_EnableDebug"] = debug;
        settings["Debugging"]["_EnableFPS"] = fps;
        settings["Debugging"]["_EnableDebugLog"] = log;
        std::filesystem::create_directories(_settings.path() + "/config");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(_settings.path() + "/config/ISSettings.json") << settings.dump();
        pw::ISSettings::SetAssetsDirectory(_settings.path());
    }
    void TearDown() override {
        // The switches are static and would stay on for the next test, so they are cleared once
        // the application is down.
        ShellTest::TearDown();
        pw::ISCONST::Debugging::EnableDebug = false;
        pw::ISCONST::Debugging::EnableFPS = false;
        pw::ISCONST::Debugging::EnableDebugLog = false;
    }
    testing_fs::TempDir _settings;
};

// One row: the three switches as set, then which of the two screens must show.
struct Switches {
    bool debug, fps, log;
    bool fpsShown, consoleShown;
};

TEST_F(DebugOverlayTest, EachScreenShowsOnlyWithTheMasterSwitchAndItsOwn) {
    // The first row has both own switches on and the master off, so neither screen shows. The
    // second has the master alone, which shows nothing either, and the last two turn on one screen
    // each.
    const Switches cases[] = {
        {false, true, true, false, false},
        {true, false, false, false, false},
        {true, true, false, true, false},
        {true, false, true, false, true},
    };
    for (const Switches& c : cases) {
        UseSwitches(c.debug, c.fps, c.log);
        pw::MainController* root = MakeRoot();
        host.Frame();  // the root's first frame builds and switches the screens
        // Names the case in a failure by its switches, for example 011 for the first row.
        const std::string which = std::to_string(c.debug) + std::to_string(c.fps) + std::to_string(c.log);
        ASSERT_TRUE(root->FpsDisplay) << which;
        ASSERT_TRUE(root->LogConsole) << which;
        EXPECT_EQ(root->FpsDisplay->IsShowFPS, c.fpsShown) << which;
        // The flag alone could be right while the meter stays hidden, so the object is checked
        // too, along with its parents.
        EXPECT_EQ(root->FpsDisplay->fpsMeter->gameObject().activeInHierarchy(), c.fpsShown) << which;
        EXPECT_EQ(root->LogConsole->activeInHierarchy(), c.consoleShown) << which;
        // The old root goes, and a frame passes, before the next case makes a root that reads the
        // new switches.
        engine::DestroyImmediate(&root->gameObject());
        host.Frame();
    }
}

TEST_F(DebugOverlayTest, TheFrameRateIsTheSmoothedFrameTimeInWholeFramesPerSecond) {
    UseSwitches(true, true, false);
    pw::MainController* root = MakeRoot();
    // With a tenth of the gap closed in each frame, 120 frames leave about 0.000003 of the
    // starting error, far inside the tolerance.
    for (int i = 0; i < 120; ++i) host.Frame(1.0 / 60);
    EXPECT_NEAR(root->FpsDisplay->deltaTime(), 1.0f / 60, 1e-4f);
    EXPECT_EQ(root->FpsDisplay->fpsMeter->text, "60 fps");
    // A slower frame moves the mean a tenth of the way.
    host.Frame(1.0 / 30);
    // The mean goes from 0.01667 to 0.01667 + 0.01667 * 0.1 = 0.01833 seconds, or about 54.5
    // frames per second.
    EXPECT_NEAR(root->FpsDisplay->deltaTime(), 1.0f / 60 + (1.0f / 30 - 1.0f / 60) * 0.1f, 1e-4f);
    // The rate is rounded to the nearest whole number and not cut off: 54.5 gives 55 and 59.4
    // gives 59.
    EXPECT_EQ(pw::FPSDisplay::FpsText(54.5f), "55 fps");
    EXPECT_EQ(pw::FPSDisplay::FpsText(59.4f), "59 fps");
}

TEST_F(DebugOverlayTest, TheConsoleShowsTheLastLinesWithWarningsMarked) {
    UseSwitches(true, false, true);
    pw::MainController* root = MakeRoot();
    host.Frame();
    for (int i = 0; i < 20; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::Warning("watch out");
    host.Frame();
    auto* console = root->LogConsole->GetComponent<pw::LogConsole>();
    ASSERT_NE(console, nullptr);
    const std::string& shown = console->text->text;
    EXPECT_NE(shown.find("line 19\n! watch out"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("line 6\n"), std::string::npos) << "only the last lines: " << shown;
    // A full console has a break between its lines and none after the last, so the breaks are one
    // fewer than the lines.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), pw::LogConsole::LINES - 1);
}

}  // namespace
