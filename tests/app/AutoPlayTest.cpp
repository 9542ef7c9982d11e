// The game playing itself from a plain start, as the executable does it: a fresh
// data folder goes through the boot, the loading screen, the intro's tutorial and
// three levels; the progress is stored; the next run starts in the lobby.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "support/ProgramRun.h"

namespace {

using testing_run::Finished;

// The "autoplay: scene NAME" lines, in order.
std::vector<std::string> Scenes(const std::string& out) {
    std::vector<std::string> scenes;
    std::istringstream in(out);
    const std::string prefix = "autoplay: scene ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) scenes.push_back(line.substr(prefix.size()));
    }
    return scenes;
}

class AutoPlayTest : public ::testing::Test {
protected:
    Finished Autoplay(int levels) {
        return testing_run::Run(std::string("'") + PLANKWALK_EXE + "' --headless --seed 1 --data-dir '" + data +
                                    "' --autoplay " + std::to_string(levels),
                                dir.path());
    }
    nlohmann::json StoredUser() {
        engine::KeyValueStore store;
        EXPECT_TRUE(store.Open(data));
        return nlohmann::json::parse(store.GetString("UserData", "{}"));
    }

    testing_fs::TempDir dir;
    const std::string data = dir / "data";
};

TEST_F(AutoPlayTest, AFreshFolderPlaysThroughTheIntroAndThreeLevelsAndTheNextRunStartsInTheLobby) {
    Finished first = Autoplay(3);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // Level2 names the first story scene, which plays to its end before Level3.
    const std::vector<std::string> firstScenes{"Boot", "Loading", "Intro", "Scenes/Levels/Level1",
                                               "Level2", "Story1", "Level3", "Level4"};
    EXPECT_EQ(Scenes(first.out), firstScenes) << first.out;
    for (const char* line : {"Scenes/Levels/Level1 board 3: won", "Level3 board 3: won", "autoplay: 3 levels won"})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << " in\n" << first.out;
    nlohmann::json user = StoredUser();
    EXPECT_EQ(user.value("CurrentLevel", -1), 3);
    EXPECT_TRUE(user.value("IsShowIntro", false));

    Finished second = Autoplay(1);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::vector<std::string> secondScenes{"Boot", "Loading", "Lobby", "Level4", "Level5"};
    EXPECT_EQ(Scenes(second.out), secondScenes) << second.out;
    EXPECT_EQ(StoredUser().value("CurrentLevel", -1), 4);
}

// Past the last level waits the "coming soon" board, which no solution wins: the
// run ends there with one line and a failure, not by hanging.
TEST_F(AutoPlayTest, ABoardThatCannotBeWonEndsTheRunWithOneLineAndAFailure) {
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data));
        nlohmann::json user = {{"CurrentLevel", 65}, {"IsFirstOpen", false}, {"IsShowIntro", true}};
        ASSERT_TRUE(store.SetString("UserData", user.dump()));
    }
    Finished f = Autoplay(1);
    EXPECT_EQ(f.exitCode, 1) << f.out << f.err;
    const std::vector<std::string> scenes{"Boot", "Loading", "Lobby", "LevelComingSoon"};
    EXPECT_EQ(Scenes(f.out), scenes) << f.out;
    EXPECT_NE(f.err.find("plankwalk: autoplay: LevelComingSoon board 1: the board was lost\n"), std::string::npos)
        << f.err;
}

}  // namespace
