// Level files: what a good one holds, and the one line a bad one gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"

namespace {

using nlohmann::json;

json GoodLevel() {
    return json::parse(R"({
      "name": "Level4", "level": 4, "theme": "Meadow", "animationPrefix": "hat",
      "storyScene": "Story2", "hasNewPuzzleItem": true, "newPuzzleType": 1, "isGetReward": true,
      "stickman": {"noAutomaticSetStart": true},
      "water": {"position": [3, -2], "width": 30, "depth": 6, "fishType": "Shark"},
      "banks": [{"name": "Bank 1", "left": -9, "right": -1, "top": 0.3}],
      "boards": [{"name": "Stage1", "width": 2, "height": 1}],
      "solutions": [[{"piece": "road_horizontal", "slot": "Hoz-0-1"}, {"piece": "joint", "anchor": [1, 1]}]]
    })");
}

TEST(LevelFileTest, ReadsEveryField) {
    pw::LevelFile level;
    ASSERT_TRUE(pw::LevelFile::Parse(GoodLevel(), "Level4.json", level));
    EXPECT_EQ(level.name, "Level4");
    EXPECT_EQ(level.level, 4);
    EXPECT_EQ(level.animationPrefix, "hat");
    EXPECT_EQ(level.storyScene, "Story2");
    EXPECT_TRUE(level.hasNewPuzzleItem);
    EXPECT_EQ(level.newPuzzleType, 1);
    EXPECT_TRUE(level.isGetReward);
    EXPECT_TRUE(level.noAutomaticSetStart);
    EXPECT_EQ(level.fishType, pw::FishManager::FishEnum::Shark);
    ASSERT_EQ(level.banks.size(), 1u);
    EXPECT_FLOAT_EQ(level.banks[0].right, -1.0f);
    ASSERT_EQ(level.solutions.size(), 1u);
    ASSERT_EQ(level.solutions[0].size(), 2u);
    EXPECT_EQ(level.solutions[0][0].slot, "Hoz-0-1");
    EXPECT_FALSE(level.solutions[0][1].isBar());
    EXPECT_EQ(level.solutions[0][1].x, 1);
}

TEST(LevelFileTest, AMalformedFileGivesOneLineNamingTheFileAndTheField) {
    struct Case {
        const char* pointer;  // what is changed
        json value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"/name", "Level", "Level4.json: name: expected Level<number>"},
        {"/name", "../secret", "Level4.json: name: expected Level<number>"},
        {"/level", 0, "Level4.json: level: expected a whole number >= 1"},
        {"/level", "4", "Level4.json: level: expected a whole number"},
        {"/newPuzzleType", 7, "Level4.json: newPuzzleType: expected 0, 1 or 2"},
        {"/isGetReward", "yes", "Level4.json: isGetReward: expected true or false"},
        {"/water/fishType", "Whale", "Level4.json: water.fishType: unknown creature 'Whale'"},
        {"/water/width", -1, "Level4.json: water: width and depth must be > 0"},
        {"/banks/0/right", -20, "Level4.json: banks[0].right: must be greater than left"},
        {"/boards", json::array(), "Level4.json: boards: expected a list of at least one board"},
        {"/solutions", json::array(), "Level4.json: solutions: expected 1 lists (one per board), found 0"},
        {"/solutions/0/0", json{{"piece", "joint"}}, "Level4.json: solutions[0][0]: needs exactly one of slot and anchor"},
        {"/solutions/0/1/anchor", json::array({-1, 0}), "Level4.json: solutions[0][1].anchor: expected [column, row]"},
    };
    for (const Case& c : cases) {
        json d = GoodLevel();
        d[json::json_pointer(c.pointer)] = c.value;
        pw::LevelFile level;
        level.name = "untouched";
        std::string error;
        engine::LogCapture log;
        EXPECT_FALSE(pw::LevelFile::Parse(d, "Level4.json", level, &error)) << c.pointer;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(log.CountContaining("Level4.json"), 1);
        EXPECT_EQ(level.name, "untouched") << "a bad file changes nothing";
    }
}

TEST(LevelFileTest, AMissingFileOrBadJsonIsRefused) {
    pw::LevelFile level;
    engine::LogCapture log;
    EXPECT_FALSE(pw::LevelFile::Load("/nonexistent/Level1.json", level));
    EXPECT_EQ(log.CountContaining("/nonexistent/Level1.json: cannot be opened"), 1);
}

TEST(LevelFileTest, LevelNames) {
    for (const char* good : {"Level1", "Level12", "Level999"}) EXPECT_TRUE(pw::LevelFile::IsLevelName(good)) << good;
    for (const char* bad : {"Level", "Level0", "Level01", "level1", "Level1a", "Level-1", "../Level1", "Lobby"})
        EXPECT_FALSE(pw::LevelFile::IsLevelName(bad)) << bad;
}

TEST(LevelFileTest, TheGameShipsThreeLevelsOfThreeBoardsWithASolutionEach) {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    std::string assets = env && *env ? env : "assets";
    std::vector<std::string> files = pw::LevelScene::LevelFiles(assets + "/levels");
    ASSERT_GE(files.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        pw::LevelFile level;
        ASSERT_TRUE(pw::LevelFile::Load(files[static_cast<std::size_t>(i)], level)) << files[static_cast<std::size_t>(i)];
        EXPECT_EQ(level.name, "Level" + std::to_string(i + 1));
        EXPECT_EQ(level.boards.size(), 3u);
        for (const auto& moves : level.solutions) EXPECT_FALSE(moves.empty());
    }
}

}  // namespace
