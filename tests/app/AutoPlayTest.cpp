// The game playing itself from a plain start, as the executable does it: a fresh
// data folder goes through the boot, the loading screen, the intro's tutorial and
// three levels; the progress is stored; the next run starts in the lobby.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/ConfigGame.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "support/ProgramRun.h"

namespace {

using testing_run::Finished;
using Json = nlohmann::ordered_json;

// Each line of an event file as its name and its parameters' JSON (types shown:
// 1 is an integer, "1" a text).
std::vector<std::pair<std::string, std::string>> NamesAndParams(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> events;
    for (const std::string& line : testing_run::Lines(testing_run::ReadFile(path))) {
        const Json event = Json::parse(line);
        events.emplace_back(event["name"].get<std::string>(), event["params"].dump());
    }
    return events;
}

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

// What dashboards receive from a newcomer's first three levels: the start-up, the
// sequencer's first frame, the tutorial and each level's start, the first rewarded
// video's load, the HUD's won state, its end and reward.
TEST_F(AutoPlayTest, ASeededRunFromAFreshFolderSendsTheseAnalyticsEventsInThisOrder) {
    Finished run = Autoplay(3);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string session = R"("day":0,"session":1)";
    const std::string initGems = R"({"source":"Init","virtual_currency_name":"Gem","value":0,)" + session + "}";
    const std::string winGems = R"({"source":"WinLevel","virtual_currency_name":"Gem","value":50,)" + session + "}";
    auto start = [&](int level) { return R"({"level_name":")" + std::to_string(level) + R"(",)" + session + "}"; };
    auto end = [&](int level) {
        return R"({"level_name":")" + std::to_string(level) + R"(","defeat_times":1,)" + session + "}";
    };
    auto next = [](int level) { return R"({"level_name":)" + std::to_string(level) + "}"; };
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"loading_start", "{}"},
        {"campaign_first_open", "{}"},
        {"earn_virtual_currency", initGems},
        {"loading_end", R"({"loading_time":1})"},
        {"general_user_active", "{" + session + "}"},
        {"campaign_day_0", "{" + session + "}"},
        {"campaign_session_1", "{" + session + "}"},
        {"load_level_first_time", R"({"param":"0_66"})"},
        {"general_accept_gdpr", "{}"},  // the first run's consent, accepted in the intro
        {"tutorial_begin", "{}"},
        {"level_start", start(1)},
        // The HUD asks for the first rewarded video once the ad network is up.
        {"ad_video_load_success", R"({"ad_video_position":""})"},
        {"gameplay_next", next(1)},
        {"level_end", end(1)},
        {"earn_virtual_currency", winGems},
        {"level_start", start(2)},
        {"gameplay_next", next(2)},
        {"level_end", end(2)},
        {"earn_virtual_currency", winGems},
        // Level2's story scene plays between its win (the tutorial's end) and Level3's start.
        {"tutorial_complete", "{}"},
        {"level_start", start(3)},
        {"gameplay_next", next(3)},
        {"level_end", end(3)},
        {"earn_virtual_currency", winGems},
        {"level_start", start(4)},
    };
    EXPECT_EQ(NamesAndParams(data + "/analytics.jsonl"), expected);

    // Attribution has the same events, every value as text, and the push messaging
    // token handed over when the start-up subscribed (its value is not written).
    const auto attributed = NamesAndParams(data + "/attribution.jsonl");
    std::vector<std::pair<std::string, std::string>> attributedExpected = expected;
    attributedExpected.insert(attributedExpected.begin() + 3, {"uninstall_token", "{}"});
    ASSERT_EQ(attributed.size(), attributedExpected.size());
    for (std::size_t i = 0; i < attributedExpected.size(); ++i) {
        EXPECT_EQ(attributed[i].first, attributedExpected[i].first) << i;
        const Json params = Json::parse(attributed[i].second);
        for (const auto& [key, value] : params.items())
            EXPECT_TRUE(value.is_string()) << attributed[i].first << " " << key;
    }

    // The summary counts the same events.
    Finished summary = testing_run::Run(std::string("'") + PLANKWALK_EXE + "' --events '" + data + "/analytics.jsonl'",
                                        dir.path());
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    std::map<std::string, int> counts;
    for (const auto& [name, params] : expected) ++counts[name];
    std::string lines;
    for (const auto& [name, count] : counts) lines += name + " " + std::to_string(count) + "\n";
    EXPECT_EQ(summary.out, lines + "total " + std::to_string(expected.size()) + "\n");
}

// A later prize chest opened by an advertisement when the autoplayer takes the
// advertised rewards: two advertisements watched (the level's larger reward and
// the chest), the chest's prize owned, and the run goes on past it.
TEST_F(AutoPlayTest, ALaterPrizeChestIsOpenedByAnAdvertisementAndGivesItsPrize) {
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data));
        nlohmann::json user = {{"CurrentLevel", 24}, {"IsFirstOpen", false}, {"IsShowIntro", true},
                               {"IsReceiveFreeSkin", true}, {"Gem", 0}};
        ASSERT_TRUE(store.SetString("UserData", user.dump()));
    }
    Finished f = Autoplay(1, " --autoplay-ads");
    ASSERT_EQ(f.exitCode, 0) << f.out << f.err;
    EXPECT_NE(f.out.find("autoplay: prize chest, opened by an advertisement"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find("autoplay: 1 levels won"), std::string::npos) << f.out;
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(data));
    const nlohmann::json saved = nlohmann::json::parse(store.GetString("SaveGameData", "{}"));
    EXPECT_EQ(saved.value("NumVideoAdView", -1), 2);
    const std::size_t skins = saved.value("unlockedSkins", nlohmann::json::array()).size();
    const std::size_t decor = saved.value("unlockedDecors", nlohmann::json::array()).size();
    const int gems = StoredUser().value("Gem", -1);
    EXPECT_GE(gems, pw::ConfigGame::GemByWatchAd);
    EXPECT_TRUE(skins > 1 || decor > 0 || gems > pw::ConfigGame::GemByWatchAd) << "the chest gave something";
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

// A prize level's chest: the first one opens for free and gives the configured
// free skin, worn at once; a later one is skipped, as the autoplayer watches no
// advertisement; either way the next level follows.
TEST_F(AutoPlayTest, APrizeChestIsOpenedForFreeTheFirstTimeAndSkippedLater) {
    struct Case {
        int level;  // the prize level's position in the order
        bool received;
        const char* line;
        const char* worn;  // the skin worn afterwards
        const char* next;
    };
    const Case cases[] = {
        {14, false, "autoplay: prize chest, the free opening", "baseball", "Level16"},
        {24, true, "autoplay: prize chest, skipped", "default_skin", "Level26"},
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
        Finished f = Autoplay(1);
        ASSERT_EQ(f.exitCode, 0) << f.out << f.err;
        EXPECT_NE(f.out.find(c.line), std::string::npos) << f.out;
        EXPECT_EQ(Scenes(f.out).back(), c.next) << f.out;
        nlohmann::json user = StoredUser();
        EXPECT_TRUE(user.value("IsReceiveFreeSkin", false));
        EXPECT_EQ(user.value("Gem", -1), 50) << "the level's own gems only";
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data));
        nlohmann::json saved = nlohmann::json::parse(store.GetString("SaveGameData", "{}"));
        EXPECT_EQ(saved.value("selectedSkin", ""), c.worn);
    }
}

}  // namespace
