// The saved game record reaches the store when the game goes to the background,
// when its window is closed and when it is told to terminate; a change made just
// before any of these survives into the next start.
#include <SDL.h>

#include <csignal>
#include <cstdlib>

#include "app/ShellFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace {

using namespace shell_tests;

class ShellQuitTest : public ShellTest {
protected:
    // Marks the saved record in memory on frame `frame`, then does `then` (a quit).
    struct Marker : engine::Component {
        std::uint64_t frame = 3;
        std::function<void()> then;
        void Update() override {
            if (engine::Time::frameCount() != frame) return;
            pw::DataManager::Instance().SaveGameData().NumLevelCompleted = 42;
            if (then) then();
        }
    };
    void AddMarker(std::function<void()> then) {
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<Marker>();
        marker->then = std::move(then);
    }
    // What the next start would read.
    int StoredLevelsCompleted() {
        pw::DataManager::DestroyInstance();
        return pw::DataManager::Instance().SaveGameData().NumLevelCompleted;
    }
    void RunUntilSignal(int signal) {
        MakeRoot();
        AddMarker([signal] { std::raise(signal); });
        EXPECT_EQ(engine::RunHeadless(rt, engine::HostConfig{}), 0);
        EXPECT_EQ(rt.time().frameCount, 4u) << "the frame after the signal is the last";
        EXPECT_EQ(StoredLevelsCompleted(), 42);
    }
};

TEST_F(ShellQuitTest, SigtermSavesTheRecordBeforeTheProcessEnds) { RunUntilSignal(SIGTERM); }

TEST_F(ShellQuitTest, SigintSavesTheRecordBeforeTheProcessEnds) { RunUntilSignal(SIGINT); }

TEST_F(ShellQuitTest, GoingToTheBackgroundSavesTheRecordAndComingBackDoesNothing) {
    MakeRoot();
    host.Frame();
    Saved().NumLevelCompleted = 7;
    engine::Application::NotifyPause(true);
    EXPECT_NE(Stored("SaveGameData").find("\"NumLevelCompleted\":7"), std::string::npos);
    Saved().NumLevelCompleted = 8;
    engine::Application::NotifyPause(false);
    EXPECT_NE(Stored("SaveGameData").find("\"NumLevelCompleted\":7"), std::string::npos);
}

TEST_F(ShellQuitTest, WithoutAPauseOrQuitAChangeIsLost) {
    MakeRoot();
    host.Frame();
    Saved().NumLevelCompleted = 5;
    EXPECT_EQ(StoredLevelsCompleted(), 0);
}


TEST_F(ShellQuitTest, ClosingTheWindowSavesTheRecord) {
    // A window without a display: SDL's own offscreen driver.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    MakeRoot();
    AddMarker([] {
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
    });
    engine::HostConfig cfg;
    cfg.maxFrames = 600;  // a window that never closes fails the test, not the run
    EXPECT_EQ(engine::RunWindowed(rt, cfg), 0);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_LT(rt.time().frameCount, 600u) << "the close ended the run";
    EXPECT_EQ(StoredLevelsCompleted(), 42);
}

}  // namespace
