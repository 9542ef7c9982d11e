// The game playing itself from a plain start, as the executable does it: a fresh
// data folder goes through the boot, the loading screen, the intro's tutorial and
// three levels; the progress is stored; the next run starts in the lobby.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/ConfigGame.h"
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
    Finished Autoplay(int levels, const std::string& extra = "") {
        return testing_run::Run(std::string("'") + PLANKWALK_EXE + "' --headless --seed 1 --data-dir '" + data +
                                    "' --autoplay " + std::to_string(levels) + extra,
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
    const std::vector<std::string> firstScenes{"Boot", "Loading", "Intro", "Scenes/Levels/Level1",
                                               "Level2", "Level3", "Level4"};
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

// Each level's advertised reward, taken through the simulated network: the
// advertisement is asked for, shown and closed, and pays the larger reward; when
// the network has none, the level's own reward is taken instead.
TEST_F(AutoPlayTest, TakingTheAdvertisedRewardWatchesAnAdvertisementAndPaysTheLargerRewardEachLevel) {
    struct Case {
        const char* extra;
        int adsClosed;
        int gemsPerLevel;
    };
    const Case cases[] = {
        {" --autoplay-ads --ads latency=0.5,show=2", 2, pw::ConfigGame::GemByWatchAd},
        {" --autoplay-ads --ads fill=0", 0, pw::ConfigGame::GemWinLevel},
        {"", 0, pw::ConfigGame::GemWinLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        std::filesystem::remove_all(data);
        Finished f = Autoplay(2, c.extra);
        ASSERT_EQ(f.exitCode, 0) << f.out << f.err;
        int closed = 0;
        for (std::size_t at = f.out.find("autoplay: advertisement closed"); at != std::string::npos;
             at = f.out.find("autoplay: advertisement closed", at + 1))
            ++closed;
        EXPECT_EQ(closed, c.adsClosed) << f.out;
        EXPECT_EQ(StoredUser().value("Gem", -1), pw::ConfigGame::GemGiftFirstOpen + 2 * c.gemsPerLevel);
    }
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

// A prize level's chest: the first one opens for free (with no skin catalogue yet
// it pays its gems), a later one is skipped, or, when the autoplayer takes the
// advertised rewards, opened by an advertisement; either way the next level follows.
TEST_F(AutoPlayTest, APrizeChestIsOpenedForFreeTheFirstTimeAndLaterSkippedOrOpenedByAnAdvertisement) {
    struct Case {
        int level;  // the prize level's position in the order
        bool received;
        const char* line;
        int minGems, maxGems;  // earned over the level: its 50, and the chest's 40 to 180 when opened
        const char* next;
        const char* extra = "";
    };
    const Case cases[] = {
        {14, false, "autoplay: prize chest, the free opening", 90, 230, "Level16"},
        {24, true, "autoplay: prize chest, skipped", 50, 50, "Level26"},
        // The level's 150 for its advertisement, and the chest's gems or a decor item.
        {24, true, "autoplay: prize chest, opened by an advertisement", 150, 330, "Level26", " --autoplay-ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        {
            engine::KeyValueStore store;
            ASSERT_TRUE(store.Open(data));
            nlohmann::json user = {{"CurrentLevel", c.level}, {"IsFirstOpen", false}, {"IsShowIntro", true},
                                   {"IsReceiveFreeSkin", c.received}, {"Gem", 0}};
            ASSERT_TRUE(store.SetString("UserData", user.dump()));
            ASSERT_TRUE(store.DeleteKey("SaveGameData") || !store.HasKey("SaveGameData"));
        }
        Finished f = Autoplay(1, c.extra);
        ASSERT_EQ(f.exitCode, 0) << f.out << f.err;
        EXPECT_NE(f.out.find(c.line), std::string::npos) << f.out;
        EXPECT_EQ(Scenes(f.out).back(), c.next) << f.out;
        nlohmann::json user = StoredUser();
        EXPECT_TRUE(user.value("IsReceiveFreeSkin", false));
        EXPECT_GE(user.value("Gem", -1), c.minGems);
        EXPECT_LE(user.value("Gem", -1), c.maxGems);
    }
}

}  // namespace
