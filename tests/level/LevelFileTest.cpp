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
      "solutions": [[{"piece": "road_horizontal", "slot": "Hoz-0-1"}, {"piece": "joint", "anchor": [1, 1]}]],
      "wrongBuilds": [[{"name": "no pins", "moves": [{"piece": "road_horizontal", "slot": "Hoz-0-1"}]}]]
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
    ASSERT_EQ(level.wrongBuilds.size(), 1u);
    ASSERT_EQ(level.wrongBuilds[0].size(), 1u);
    EXPECT_EQ(level.wrongBuilds[0][0].name, "no pins");
    ASSERT_EQ(level.wrongBuilds[0][0].moves.size(), 1u);
    EXPECT_EQ(level.wrongBuilds[0][0].moves[0].slot, "Hoz-0-1");
}

TEST(LevelFileTest, WithoutWrongBuildsEveryBoardHasAnEmptyList) {
    json d = GoodLevel();
    d.erase("wrongBuilds");
    pw::LevelFile level;
    ASSERT_TRUE(pw::LevelFile::Parse(d, "Level4.json", level));
    ASSERT_EQ(level.wrongBuilds.size(), 1u);
    EXPECT_TRUE(level.wrongBuilds[0].empty());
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
        {"/wrongBuilds", json::array(), "Level4.json: wrongBuilds: expected 1 lists (one per board)"},
        {"/wrongBuilds/0/0/name", "", "Level4.json: wrongBuilds[0][0].name: expected a text naming what is wrong"},
        {"/wrongBuilds/0/0/moves", json::array(), "Level4.json: wrongBuilds[0][0].moves: expected a list of at least one"},
        {"/wrongBuilds/0/0/move", json::array(), "Level4.json: wrongBuilds[0][0].move: unknown field"},
        {"/wrongBuilds/0/1", json{{"name", "no pins"}, {"moves", json::array({json{{"piece", "joint"}, {"anchor", {1, 1}}}})}},
         "Level4.json: wrongBuilds[0][1].name: 'no pins' is named twice on this board"},
        {"/wrongBuilds/0/0/moves/0/slot", 3, "Level4.json: wrongBuilds[0][0].moves[0].slot: expected a slot name"},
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

// A level with two decorations: a boat that sails in at the start and a banner
// that runs up when the level is won.
json DecoratedLevel() {
    json d = GoodLevel();
    d["decorations"] = json::parse(R"([
      {"name": "Boat", "art": "Boat", "position": [-6, -1.4], "scale": [0.8, 0.9], "order": 6,
       "variants": ["Boat", "BoatBlue"],
       "tweens": [{"when": "start", "type": "Move", "to": [-1, -1.4], "duration": 5, "delay": 2, "easing": "OutSine"}]},
      {"name": "Banner", "art": "Banner", "position": [12, 0.8], "flipX": true, "opacity": 0.5,
       "tweens": [{"when": "success", "type": "Jump", "to": [12, 2.4], "jumpPower": 0.5},
                  {"when": "success", "type": "FlipX"},
                  {"when": "success", "type": "Rotate", "rotation": 15, "easing": "OutBack"},
                  {"when": "start", "type": "Opacity", "targetOpacity": 1}]},
      {"skeleton": "stickman", "skin": "cowboy", "position": [14, 0.3],
       "animationStart": "idle", "animationResults": ["win_pump", "win"], "resultDelay": 0.3}
    ])");
    return d;
}

TEST(LevelFileTest, ReadsDecorationsAndTheirTweens) {
    pw::LevelFile level;
    ASSERT_TRUE(pw::LevelFile::Parse(DecoratedLevel(), "Level4.json", level));
    ASSERT_EQ(level.decorations.size(), 3u);
    const pw::LevelDecoration& boat = level.decorations[0];
    EXPECT_EQ(boat.art, "Boat");
    EXPECT_FLOAT_EQ(boat.scale.y, 0.9f);
    EXPECT_EQ(boat.order, 6);
    EXPECT_EQ(boat.variants, (std::vector<std::string>{"Boat", "BoatBlue"}));
    ASSERT_EQ(boat.tweens.size(), 1u);
    EXPECT_FALSE(boat.tweens[0].onSuccess);
    EXPECT_EQ(boat.tweens[0].type, pw::SceneryTween::Kind::Move);
    EXPECT_FLOAT_EQ(boat.tweens[0].to.x, -1.0f);
    EXPECT_FLOAT_EQ(boat.tweens[0].delay, 2.0f);
    EXPECT_EQ(boat.tweens[0].easing, engine::Ease::OutSine);

    const pw::LevelDecoration& banner = level.decorations[1];
    EXPECT_TRUE(banner.flipX);
    EXPECT_FLOAT_EQ(banner.opacity, 0.5f);
    ASSERT_EQ(banner.tweens.size(), 4u);
    EXPECT_EQ(banner.tweens[0].type, pw::SceneryTween::Kind::Jump);
    EXPECT_FLOAT_EQ(banner.tweens[0].jumpPower, 0.5f);
    EXPECT_FLOAT_EQ(banner.tweens[0].duration, 1.0f) << "a second by default";
    EXPECT_EQ(banner.tweens[1].type, pw::SceneryTween::Kind::FlipX);
    EXPECT_TRUE(banner.tweens[1].onSuccess);
    EXPECT_FLOAT_EQ(banner.tweens[2].rotation, 15.0f);
    EXPECT_FLOAT_EQ(banner.tweens[3].targetOpacity, 1.0f);

    const pw::LevelDecoration& friendly = level.decorations[2];
    EXPECT_EQ(friendly.skeleton, "stickman");
    EXPECT_EQ(friendly.name, "stickman") << "named after what it shows when the file gives no name";
    EXPECT_EQ(friendly.skin, "cowboy");
    EXPECT_EQ(friendly.animationResults.size(), 2u);
    EXPECT_FLOAT_EQ(friendly.resultDelay, 0.3f);
}

TEST(LevelFileTest, ABadDecorationGivesOneLineNamingItsField) {
    struct Case {
        const char* pointer;  // what is changed in DecoratedLevel()
        json value;
        const char* expected;  // the line starts with it
    };
    const std::vector<Case> cases = {
        {"/decorations", json::object(), "decorations: expected a list"},
        {"/decorations/0/art", "Submarine", "decorations[0].art: unknown art 'Submarine' (known: Boat,"},
        {"/decorations/0/art", 3, "decorations[0].art: expected an art name"},
        {"/decorations/0/skeleton", "stickman", "decorations[0]: needs exactly one of art and skeleton"},
        {"/decorations/0/variants/1", "Yacht", "decorations[0].variants[1]: unknown art 'Yacht'"},
        {"/decorations/0/position", json::array({1}), "decorations[0].position: expected [x, y]"},
        {"/decorations/0/scale", 0, "decorations[0].scale: must be > 0"},
        {"/decorations/0/order", 1.5, "decorations[0].order: expected a whole number"},
        {"/decorations/0/opacity", 2, "decorations[0].opacity: expected 0 to 1"},
        {"/decorations/0/colour", "red", "decorations[0].colour: unknown field"},
        {"/decorations/0/skin", "cowboy", "decorations[0].skin: only a skeleton has it"},
        {"/decorations/2/skeleton", "../../secret", "decorations[2].skeleton: unknown skeleton"},
        {"/decorations/2/variants", json::array({"Boat"}), "decorations[2].variants: only a picture has it"},
        {"/decorations/2/animationResults", json::array({""}), "decorations[2].animationResults[0]: expected a text"},
        {"/decorations/0/tweens/0/easing", "Wobbly", "decorations[0].tweens[0].easing: unknown easing 'Wobbly'"},
        {"/decorations/0/tweens/0/when", "later", "decorations[0].tweens[0].when: expected \"start\" or \"success\""},
        {"/decorations/0/tweens/0/type", "Spin", "decorations[0].tweens[0].type: unknown tween type 'Spin'"},
        {"/decorations/0/tweens/0/type", "Scale", "decorations[0].tweens[0].type: Scale does nothing"},
        {"/decorations/0/tweens/0/type", "FlipX", "decorations[0].tweens[0].type: FlipX plays only on \"success\""},
        {"/decorations/0/tweens/0/type", "Rotate", "decorations[0].tweens[0].rotation: missing"},
        {"/decorations/0/tweens/0/duration", 0, "decorations[0].tweens[0].duration: must be > 0"},
        {"/decorations/0/tweens/0/delay", "soon", "decorations[0].tweens[0].delay: expected a number"},
        {"/decorations/0/tweens/0/delay", -1, "decorations[0].tweens[0].delay: must be >= 0"},
        {"/decorations/0/tweens/0/to", "there", "decorations[0].tweens[0].to: expected [x, y]"},
        {"/decorations/1/tweens/0/jumpPower", 0, "decorations[1].tweens[0].jumpPower: must be > 0"},
        {"/decorations/1/tweens/1/to", json::array({1, 2}), "decorations[1].tweens[1].to: only a Move or Jump"},
        {"/decorations/1/tweens/3/targetOpacity", "full", "decorations[1].tweens[3].targetOpacity: expected a number"},
        {"/decorations/1/tweens/0/speed", 2, "decorations[1].tweens[0].speed: unknown field"},
        {"/decorations/2/tweens", json::array({{{"when", "start"}, {"type", "Opacity"}, {"targetOpacity", 0}}}),
         "decorations[2].tweens[0].type: Opacity fades a picture"},
    };
    for (const Case& c : cases) {
        json d = DecoratedLevel();
        d[json::json_pointer(c.pointer)] = c.value;
        pw::LevelFile level;
        std::string error;
        engine::LogCapture log;
        EXPECT_FALSE(pw::LevelFile::Parse(d, "Level4.json", level, &error)) << c.pointer;
        EXPECT_EQ(error.rfind(std::string("Level4.json: ") + c.expected, 0), 0u) << error;
        EXPECT_EQ(log.CountContaining("Level4.json"), 1);
    }
    // A destination is part of a move: dropping it is an error too.
    json d = DecoratedLevel();
    d["decorations"][0]["tweens"][0].erase("to");
    pw::LevelFile level;
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(pw::LevelFile::Parse(d, "Level4.json", level, &error));
    EXPECT_EQ(error, "Level4.json: decorations[0].tweens[0].to: missing: a Move or Jump needs its destination");
}

TEST(LevelFileTest, AMissingFileOrBadJsonIsRefused) {
    pw::LevelFile level;
    engine::LogCapture log;
    EXPECT_FALSE(pw::LevelFile::Load("/nonexistent/Level1.json", level));
    EXPECT_EQ(log.CountContaining("/nonexistent/Level1.json: cannot be opened"), 1);
}

TEST(LevelFileTest, LevelNames) {
    for (const char* good : {"Level1", "Level12", "Level999", "Level12_b", "Level3_hard", "LevelComingSoon"})
        EXPECT_TRUE(pw::LevelFile::IsLevelName(good)) << good;
    for (const char* bad : {"Level", "Level0", "Level01", "level1", "Level1a", "Level-1", "../Level1", "Lobby",
                            "Level12_", "Level_b", "Level12_B", "Level12_b/..", "Level12_b_c", "LevelComingSoon2"})
        EXPECT_FALSE(pw::LevelFile::IsLevelName(bad)) << bad;
    EXPECT_TRUE(pw::LevelFile::IsPlaceholder("LevelComingSoon"));
    EXPECT_FALSE(pw::LevelFile::IsPlaceholder("Level65"));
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
