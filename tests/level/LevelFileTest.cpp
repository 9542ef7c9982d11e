// Level files: what a good one holds, and every problem of a bad one, each named
// with the file and the JSON path of its field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/core/Log.h"
#include "level/LevelCatalogue.h"
#include "level/LevelFile.h"
#include "puzzle/PieceCatalogue.h"
#include "world/scenery/ThemeLibrary.h"

namespace {

using nlohmann::json;

// Reads level descriptions against the shipped pieces, skeletons and themes, and checks both the
// values that come out and the lines reported for a bad one. A good level is built as JSON and
// compared field by field; the refusal tests then change one field of it at a time. The catalogues
// are loaded once for the suite and shared through static pointers, while each read gets its own
// ContentReader, which gathers the problems as lines. Assets come from the folder named in
// PLANKWALK_ASSETS, or from "assets" under the working directory when that is unset or empty.
std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? env : "assets";
}

// A level with one 2 x 1 board, its road's ends pinned, and the solution the tray allows.
json GoodLevel() {
    // The numbers here are tied together, and the refusal tables below quote them. The road runs
    // along row 1 from anchor [0, 1] to [2, 1], so it needs Hoz-0-1 and Hoz-1-1. The author's
    // piece already fills Hoz-1-1, the tray holds one road and one joint, and the solution spends
    // both: the road in Hoz-0-1 and the joint at [1, 1] between them. Changing the board's size,
    // its name or a tray amount changes the expected messages too.
    return json::parse(R"({
      "name": "Level4", "level": 4, "theme": "day", "animationPrefix": "hat",
      "storyScene": "Story2", "hasNewPuzzleItem": true, "newPuzzleType": 1, "isGetReward": true,
      "stickman": {"noAutomaticSetStart": true},
      "water": {"position": [3, -2], "width": 30, "depth": 6, "fishType": "Shark"},
      "banks": [{"name": "Bank 1", "left": -9, "right": -1, "top": 0.3}],
      "cinematics": {"beginSeconds": 2.5},
      "boards": [{"name": "Stage1", "width": 2, "height": 1, "start": [0, 1], "end": [2, 1],
                  "pieces": [{"piece": "road_horizontal", "slot": "Hoz-1-1"}],
                  "items2": [{"piece": "road_horizontal", "amount": 1}, {"piece": "joint", "amount": 1}]}],
      "solutions": [[{"piece": "road_horizontal", "slot": "Hoz-0-1"}, {"piece": "joint", "anchor": [1, 1]}]],
      "wrongBuilds": [[{"name": "no pins", "moves": [{"piece": "road_horizontal", "slot": "Hoz-0-1"}]}]]
    })");
}

// The shipped pieces, skeletons and themes the levels are checked against.
class LevelFileTest : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, so the catalogues are read
    // from disk a single time. It has to be static, as no fixture object exists yet, and return
    // void for ASSERT_TRUE to compile.
    static void SetUpTestSuite() {
        // The echo is a process-wide switch, so TearDownTestSuite has to turn it back on for the
        // suites that run afterwards.
        engine::Log::SetEcho(false);
        pieces = new pw::PieceCatalogue();
        skeletons = new pw::SkeletonCatalogue();
        themes = new pw::ThemeLibrary();
        // One report collects the problems of all three loads, so the single check at the end
        // covers them together.
        pw::ContentReport report;
        const pw::ContentDatabase none;
        pieces->Load(AssetsDir(), none, report);
        skeletons->Load(AssetsDir(), none, report);
        themes->Load(AssetsDir(), none, report);
        // The message is evaluated only when the check fails, so Lines()[0] is not indexed on an
        // empty list when all went well.
        ASSERT_TRUE(report.ok()) << report.Lines()[0];
    }
    // Runs once after the last test of the suite. The suite owns the three catalogues through raw
    // pointers, so this is where they are released.
    static void TearDownTestSuite() {
        delete pieces;
        delete skeletons;
        delete themes;
        engine::Log::SetEcho(true);
    }

    // Reads `d` as the file "Level4.json"; the problems stay in `reader`.
    static std::optional<pw::LevelFile> Read(const json& d, pw::ContentReader& reader) {
        // The pieces are passed as a dereferenced pointer, so they must be loaded before any read;
        // themes and skeletons go in as pointers. Being static, Read can be handed to
        // ExpectRefused as a plain function.
        return pw::LevelFile::Read(d, reader, {*pieces, themes, skeletons});
    }
    // Joins the reader's errors in the order it holds them, each ended by a newline. Tests that
    // compare the whole string therefore pin the order of the problems and the absence of further
    // ones, not just their wording.
    static std::string Lines(const pw::ContentReader& reader) {
        std::string out;
        for (const auto& e : reader.errors()) out += e.Line() + "\n";
        return out;
    }

    // Static because SetUpTestSuite fills them before any test object is made, and because each
    // test runs in a new fixture object that would otherwise lose them. Tests only read through
    // them.
    static pw::PieceCatalogue* pieces;
    static pw::SkeletonCatalogue* skeletons;
    static pw::ThemeLibrary* themes;
};

// Null until SetUpTestSuite has run, so nothing may use the catalogues during static
// initialisation.
pw::PieceCatalogue* LevelFileTest::pieces = nullptr;
pw::SkeletonCatalogue* LevelFileTest::skeletons = nullptr;
pw::ThemeLibrary* LevelFileTest::themes = nullptr;

// The case's line must be among the reader's, and the level refused.
struct BadCase {
    // A JSON pointer such as /banks/0/right. Assigning through it also creates what is missing: a
    // new key in an object, or a new last entry when the index equals the array's size. That is
    // how a table adds an unknown field or a second placement.
    const char* pointer;  // what is changed
    json value;
    const char* expected;  // a whole line, after "Level4.json: "
};

// Applies each case to its own copy of the base, reads it, and requires both a refusal and the
// exact expected line. Other lines may appear beside it, since one wrong value can cause several
// problems. The read function is a parameter because this helper stands outside the fixture, whose
// Read is protected.
void ExpectRefused(const json& base, const std::vector<BadCase>& cases,
                   const std::function<std::optional<pw::LevelFile>(const json&, pw::ContentReader&)>& read) {
    for (const BadCase& c : cases) {
        // Puts the pointer into any failure message of this round. Two cases may share a pointer,
        // as the two for /name do, so the expected line is printed as well.
        SCOPED_TRACE(c.pointer);
        // A new copy for each case keeps the changes from piling up; otherwise a later case could
        // be refused because of an earlier one.
        json d = base;
        d[json::json_pointer(c.pointer)] = c.value;
        pw::ContentReader reader("Level4.json");
        EXPECT_FALSE(read(d, reader));
        bool found = false;
        // Once a line has matched, found stays true whatever the remaining errors say. The
        // comparison is of the whole line, so a prefix or a differing number does not count.
        for (const auto& e : reader.errors()) found = found || e.Line() == std::string("Level4.json: ") + c.expected;
        // The lambda is called on the spot, but only when the check fails, so the list of errors
        // is not built for cases that pass.
        EXPECT_TRUE(found) << "expected: " << c.expected << "\nfound:\n" << [&] {
            std::string out;
            for (const auto& e : reader.errors()) out += e.Line() + "\n";
            return out;
        }();
    }
}

TEST_F(LevelFileTest, ReadsEveryField) {
    pw::ContentReader reader("Level4.json");
    auto level = Read(GoodLevel(), reader);
    // ASSERT rather than EXPECT, because the lines below dereference the optional. The size checks
    // before each index are fatal for the same reason.
    ASSERT_TRUE(level) << Lines(reader);
    EXPECT_EQ(level->name, "Level4");
    EXPECT_EQ(level->level, 4);
    EXPECT_EQ(level->theme, "day");
    EXPECT_EQ(level->animationPrefix, "hat");
    EXPECT_EQ(level->storyScene, "Story2");
    EXPECT_TRUE(level->hasNewPuzzleItem);
    EXPECT_EQ(level->newPuzzleType, 1);
    EXPECT_TRUE(level->isGetReward);
    EXPECT_TRUE(level->noAutomaticSetStart);
    EXPECT_EQ(level->fishType, pw::FishManager::FishEnum::Shark);
    ASSERT_EQ(level->banks.size(), 1u);
    EXPECT_FLOAT_EQ(level->banks[0].right, -1.0f);
    EXPECT_EQ(level->beginCinematicSeconds, std::optional<float>(2.5f));
    // The level sets only beginSeconds, so the end time must stay an empty optional instead of
    // turning into 0.
    EXPECT_FALSE(level->endCinematicSeconds) << "the controller keeps its own";
    ASSERT_EQ(level->boards.size(), 1u);
    EXPECT_EQ(level->boards[0].name, "Stage1");
    EXPECT_EQ(level->boards[0].Stock("joint"), 1);
    // Solutions are indexed by board and then by placement, so solutions[0][1] is the second
    // placement on the first board. Wrong builds have one level more: board, build, then the moves
    // of that build.
    ASSERT_EQ(level->solutions.size(), 1u);
    ASSERT_EQ(level->solutions[0].size(), 2u);
    EXPECT_EQ(level->solutions[0][0].slot, "Hoz-0-1");
    // The joint is placed by anchor and not by slot, so it is no bar and its position is read from
    // the anchor [1, 1].
    EXPECT_FALSE(level->solutions[0][1].isBar());
    EXPECT_EQ(level->solutions[0][1].x, 1);
    ASSERT_EQ(level->wrongBuilds.size(), 1u);
    ASSERT_EQ(level->wrongBuilds[0].size(), 1u);
    EXPECT_EQ(level->wrongBuilds[0][0].name, "no pins");
    ASSERT_EQ(level->wrongBuilds[0][0].moves.size(), 1u);
    EXPECT_EQ(level->wrongBuilds[0][0].moves[0].slot, "Hoz-0-1");
}

TEST_F(LevelFileTest, WithoutWrongBuildsEveryBoardHasAnEmptyList) {
    json d = GoodLevel();
    // Leaving the field out differs from giving an empty list. Without it the level is accepted
    // and gets one empty list per board, here 1; an explicit [] is refused in the next test,
    // because it holds 0 lists for 1 board.
    d.erase("wrongBuilds");
    pw::ContentReader reader("Level4.json");
    auto level = Read(d, reader);
    ASSERT_TRUE(level) << Lines(reader);
    ASSERT_EQ(level->wrongBuilds.size(), 1u);
    EXPECT_TRUE(level->wrongBuilds[0].empty());
}

TEST_F(LevelFileTest, AWrongBuildIsNamedOnceAndPlacesOnlyWhatTheTrayOffers) {
    // A placement the tray and the board both allow, so in the case that uses it the repeated name
    // is what gets refused.
    const json joint = {{"piece", "joint"}, {"anchor", {1, 1}}};
    // Index 1 in /wrongBuilds/0/1 and in /moves/1 is one past the end, so these cases append. The
    // appended road makes two with the one already in Hoz-0-1, while the tray offers 1, and the
    // message names the second, moves[1]. The key "move" is added beside "moves" to show that a
    // misspelt field is reported and not ignored.
    ExpectRefused(GoodLevel(), {
        {"/wrongBuilds", json::array(), "wrongBuilds: expected 1 lists (one per board), found 0"},
        {"/wrongBuilds/0/0/name", "", "wrongBuilds[0][0].name: expected a text naming what is wrong, got \"\""},
        {"/wrongBuilds/0/0/moves", json::array(), "wrongBuilds[0][0].moves: expected a list of at least one placement"},
        {"/wrongBuilds/0/0/move", json::array(), "wrongBuilds[0][0].move: unknown field"},
        {"/wrongBuilds/0/1", json{{"name", "no pins"}, {"moves", json::array({joint})}},
         "wrongBuilds[0][1].name: 'no pins' is named twice on this board"},
        {"/wrongBuilds/0/0/moves/1", json{{"piece", "road_horizontal"}, {"slot", "Hoz-0-0"}},
         "wrongBuilds[0][0].moves[1].piece: the tray of board Stage1 offers 1 road_horizontal, the wrong build "
         "places more"},
        {"/wrongBuilds/0/0/moves/0/slot", "Hoz-5-1",
         "wrongBuilds[0][0].moves[0].slot: no slot named Hoz-5-1 on the 2x1 board Stage1"},
    }, Read);
}

TEST_F(LevelFileTest, AMalformedFieldIsNamedWithTheFileAndItsPath) {
    // Type and range are told apart: level 0 is a whole number but below 1, while "4" is a text
    // and fails before any range applies. A right edge of -20 is a valid position in itself and is
    // refused only because the bank's left edge is -9. The field endSeconds is not in the good
    // level, so that case adds it.
    ExpectRefused(GoodLevel(), {
        {"/name", "Level", "name: expected Level<number>, Level<number>_<variant> or LevelComingSoon, got \"Level\""},
        {"/name", "../secret",
         "name: expected Level<number>, Level<number>_<variant> or LevelComingSoon, got \"../secret\""},
        {"/level", 0, "level: expected a whole number >= 1, got 0"},
        {"/level", "4", "level: expected a whole number, got \"4\""},
        {"/theme", "winter", "theme: no theme winter in themes/ (known: day, night, sunset)"},
        {"/newPuzzleType", 7, "newPuzzleType: expected 0, 1 or 2, got 7"},
        {"/isGetReward", "yes", "isGetReward: expected true or false, got \"yes\""},
        {"/water/fishType", "Whale",
         "water.fishType: expected Random, Shark, Crocodile, Godzilla, Piranha, Eel or Octopus, got \"Whale\""},
        {"/water/width", -1, "water.width: expected a number > 0 and <= 20000, got -1"},
        {"/banks/0/right", -20, "banks[0].right: must be greater than left"},
        {"/cinematics/endSeconds", "late", "cinematics.endSeconds: expected a number, got \"late\""},
        {"/boards", json::array(), "boards: expected a list of at least one board"},
        {"/boards/0/pieces/0/slot", "", "boards[0].pieces[0].slot: expected a slot name, got \"\""},
        {"/boards/0/items2/1/piece", "rope", "boards[0].items2[1].piece: no piece kind rope in the catalogue"},
        {"/solutions", json::array(), "solutions: expected 1 lists (one per board), found 0"},
    }, Read);
}

// Numbers Box2D cannot handle (it asserts on rays and polygons that round to
// nothing), integers that would wrap, and counts that would cost minutes to
// build: each refused with its field before anything is built.
TEST_F(LevelFileTest, HostileNumbersAndCountsAreRefusedWithTheirField) {
    // Builds an array of n copies of one entry, for lists far beyond their limits.
    auto many = [](std::size_t n, const json& entry) { return json(std::vector<json>(n, entry)); };
    json farJoints = json::array();
    // Three joints on the same anchor. The first takes it, so the expected line names the second,
    // pieces[1].
    for (int i = 0; i < 3; ++i) farJoints.push_back({{"piece", "joint"}, {"anchor", {0, 1}}});
    // The two large integers sit just past 32 bits: 4294967297 would wrap to 1 and 4294967296 to
    // 0, both of which would pass as a level and a column. 1e39 is beyond the largest float, about
    // 3.4e38, and would become infinity. Several fields have two limits: a scale of 1e20 fails the
    // general range of 1000000, while 50 passes that and fails the scale's own maximum of 10.
    // Likewise 50000 is a valid number but not a valid world position.
    ExpectRefused(GoodLevel(), {
        {"/boards/0/position", {1.0, 1e7}, "boards[0].position: expected [x, y] within -10000 to 10000, got [1.0,10000000.0]"},
        {"/boards/0/startPosition", {-2.5, 1e7},
         "boards[0].startPosition: expected [x, y] within -10000 to 10000, got [-2.5,10000000.0]"},
        {"/banks/0/left", -1e39, "banks[0].left: expected a number from -1000000 to 1000000, got -1e+39"},
        {"/banks/0/right", 50000, "banks[0].right: expected a world position within -10000 to 10000, got 50000"},
        {"/boards/0/scale", 1e20, "boards[0].scale: expected a number from -1000000 to 1000000, got 1e+20"},
        {"/boards/0/scale", 50, "boards[0].scale: expected a number > 0 and <= 10, got 50"},
        {"/level", 4294967297LL, "level: expected a whole number, got 4294967297"},
        {"/boards/0/pieces/0", {{"piece", "joint"}, {"anchor", {4294967296LL, 0}}},
         "boards[0].pieces[0].anchor: expected [column, row] of whole numbers >= 0, got [4294967296,0]"},
        {"/water/width", 1e39, "water.width: expected a number from -1000000 to 1000000, got 1e+39"},
        {"/boards/0/items2/0/piece", "", "boards[0].items2[0].piece: expected a piece id, got \"\""},
        {"/boards/0/items2/0/amount", 1000000, "boards[0].items2[0].amount: expected a whole number from 0 to 999, got 1000000"},
        {"/banks", many(100000, {{"left", 0}, {"right", 1}, {"top", 0}}),
         "banks: has 100000 entries, more than the 64 allowed"},
        {"/boards/0/items2", many(1000000, {{"piece", "joint"}, {"amount", 1}}),
         "boards[0].items2: has 1000000 entries, more than the 64 allowed"},
        {"/boards/0/pieces", many(100000, {{"piece", "joint"}, {"anchor", {1, 1}}}),
         "boards[0].pieces: has 100000 entries, more than the 10000 allowed"},
        {"/boards/0/pieces", farJoints, "boards[0].pieces[1].anchor: anchor [0, 1] already holds a piece"},
    }, Read);
    json tall = GoodLevel();
    // The height goes into the base because a case changes only one field. With width 100 the
    // board has 100 x 30 = 3000 cells, over the 2000 allowed, and the problem is reported on the
    // width.
    tall["boards"][0]["height"] = 30;
    ExpectRefused(tall, {{"/boards/0/width", 100, "boards[0].width: a 100x30 board has more than the 2000 cells allowed"}},
                  Read);
}

// A million levels of nesting would exhaust the stack of whatever walks the
// parsed value; the reader refuses it before parsing.
TEST_F(LevelFileTest, DeepNestingIsRefusedBeforeItIsParsed) {
    std::string text = GoodLevel().dump();
    // Opening and closing brackets balance, so the text is well-formed JSON and its depth is the
    // only thing to refuse.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // The searched text is 10 characters long, so the insertion lands just inside the boards
    // array, ahead of the real board, with a comma to separate them. The search depends on dump()
    // writing no spaces when it is given no indent.
    text.replace(text.find("\"boards\":[") + 10, 0, deep + ",");
    pw::ContentReader reader("Level4.json");
    // Parse is called on the raw text here, not Read on a json value: building that value is the
    // very step the limit has to come before.
    EXPECT_FALSE(reader.Parse(text));
    ASSERT_EQ(reader.errors().size(), 1u);
    EXPECT_EQ(reader.errors()[0].Line(), "Level4.json: nests deeper than 64 levels");
}

TEST_F(LevelFileTest, ASolutionPlacesOnlyWhatTheTrayOffersWhereTheBoardHasRoom) {
    // In these paths the first index is the board and the second the placement. Ver-0-0 is a slot
    // of the board but not one for a horizontal road, whereas Hoz-5-1 does not exist at all, and
    // the two get different messages. Anchors count the corners of the cells, so a board 2 wide
    // has columns 0 to 2 and column 3 is outside. A second road exceeds the tray's 1, while a
    // weight is not in the tray at all, which again has its own wording.
    ExpectRefused(GoodLevel(), {
        {"/solutions/0/0", json{{"piece", "joint"}}, "solutions[0][0]: needs exactly one of slot and anchor"},
        {"/solutions/0/1/anchor", json::array({-1, 0}),
         "solutions[0][1].anchor: expected [column, row] of whole numbers >= 0, got [-1,0]"},
        {"/solutions/0/0/piece", "rope", "solutions[0][0].piece: no piece kind rope in the catalogue"},
        {"/solutions/0/0/slot", "Hoz-5-1", "solutions[0][0].slot: no slot named Hoz-5-1 on the 2x1 board Stage1"},
        {"/solutions/0/0/slot", "Ver-0-0", "solutions[0][0].slot: piece road_horizontal does not fit slot Ver-0-0"},
        {"/solutions/0/0/slot", "Hoz-1-1",
         "solutions[0][0].slot: slot Hoz-1-1 already holds a bar the author placed"},
        {"/solutions/0/1/anchor", json::array({3, 0}), "solutions[0][1].anchor: outside the 2x1 grid of board Stage1"},
        {"/solutions/0/1", json{{"piece", "joint"}, {"slot", "Hoz-0-0"}}, "solutions[0][1].slot: a joint goes to an anchor"},
        {"/solutions/0/1", json{{"piece", "road_horizontal"}, {"slot", "Hoz-0-0"}},
         "solutions[0][1].piece: the tray of board Stage1 offers 1 road_horizontal, the solution places more"},
        {"/solutions/0/1", json{{"piece", "weight"}, {"anchor", {1, 0}}},
         "solutions[0][1].piece: the tray of board Stage1 offers no weight"},
    }, Read);
}

TEST_F(LevelFileTest, EveryProblemIsListedNotOnlyTheFirst) {
    json d = GoodLevel();
    d["level"] = "four";
    d["water"]["depth"] = 0;
    d["boards"][0]["pieces"][0]["slot"] = "Hoz-7-7";
    // An anchor far off a 2x1 board, planted so that the test can tell whether the solution was
    // looked at: no line for it may appear below.
    d["solutions"][0][1]["anchor"] = json::array({9, 9});
    pw::ContentReader reader("Level4.json");
    EXPECT_FALSE(Read(d, reader));
    // Four fields are broken and three lines expected, in the order level, water, boards.
    // Comparing the whole text also fails the test if a problem is listed twice or a follow-on
    // error creeps in.
    EXPECT_EQ(Lines(reader),
              "Level4.json: level: expected a whole number, got \"four\"\n"
              "Level4.json: water.depth: expected a number > 0, got 0\n"
              "Level4.json: boards[0].pieces[0].slot: no slot named Hoz-7-7 on a 2x1 board\n");
    // The solutions of a board that could not be read are not checked against it.
}

// A level with two decorations: a boat that sails in at the start and a banner
// that runs up when the level is won.
json DecoratedLevel() {
    // Starts from the good level, so a refusal in the decoration tests comes from the decorations.
    // The tests address the entries by position: 0 is the boat, 1 the banner and 2 the skeleton.
    // The skeleton has no name and the banner's tweens have no duration on purpose, as the
    // defaults for both are checked.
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

TEST_F(LevelFileTest, ReadsDecorationsAndTheirTweens) {
    pw::ContentReader reader("Level4.json");
    auto read = Read(DecoratedLevel(), reader);
    ASSERT_TRUE(read) << Lines(reader);
    // Only a reference into the optional, which therefore has to live until the end of the test.
    const pw::LevelFile& level = *read;
    ASSERT_EQ(level.decorations.size(), 3u);
    const pw::LevelDecoration& boat = level.decorations[0];
    EXPECT_EQ(boat.art, "Boat");
    EXPECT_FLOAT_EQ(boat.scale.y, 0.9f);
    EXPECT_EQ(boat.order, 6);
    EXPECT_EQ(boat.variants, (std::vector<std::string>{"Boat", "BoatBlue"}));
    ASSERT_EQ(boat.tweens.size(), 1u);
    // The "when" of a tween becomes a flag: "start" gives false here, and "success" gives true for
    // the banner's tweens.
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

TEST_F(LevelFileTest, ABadDecorationIsNamedWithItsField) {
    // A separate type from BadCase because the match is looser: the expected text needs only to
    // begin the line. Some messages go on to list the known names, and the table would otherwise
    // have to change with the shipped art.
    struct Case {
        const char* pointer;  // what is changed in DecoratedLevel()
        json value;
        const char* expected;  // the line starts with it, after "Level4.json: "
    };
    // Some cases turn on what the entry already holds. Adding a skeleton to the boat leaves its
    // art in place, so it has both where exactly one is allowed. Changing the boat's Move to
    // Rotate leaves it without a rotation, which is then reported as missing. Opacity is a valid
    // type on a picture, but is refused on the skeleton in entry 2. Scale gets its own message,
    // apart from that for an unknown type such as Spin.
    const std::vector<Case> cases = {
        {"/decorations", json::object(), "decorations: expected a list"},
        {"/decorations/0/art", "Submarine", "decorations[0].art: unknown art 'Submarine' (known: Boat,"},
        {"/decorations/0/art", 3, "decorations[0].art: expected an art name"},
        {"/decorations/0/skeleton", "stickman", "decorations[0]: needs exactly one of art and skeleton"},
        {"/decorations/0/variants/1", "Yacht", "decorations[0].variants[1]: unknown art 'Yacht'"},
        {"/decorations/0/position", json::array({1}), "decorations[0].position: expected [x, y]"},
        {"/decorations/0/scale", 0, "decorations[0].scale: expected a scale > 0 (mirror with flipX), got 0"},
        {"/decorations/0/order", 1.5, "decorations[0].order: expected a whole number"},
        {"/decorations/0/opacity", 2, "decorations[0].opacity: expected 0 to 1"},
        {"/decorations/0/colour", "red", "decorations[0].colour: unknown field"},
        {"/decorations/0/skin", "cowboy", "decorations[0].skin: only a skeleton has it"},
        {"/decorations/2/skeleton", "../../secret", "decorations[2].skeleton: unknown skeleton"},
        {"/decorations/2/variants", json::array({"Boat"}), "decorations[2].variants: only a picture has it"},
        {"/decorations/2/animationResults", json::array({""}), "decorations[2].animationResults[0]: expected a text"},
        {"/decorations/0/tweens/0/easing", "Wobbly", "decorations[0].tweens[0].easing: unknown easing 'Wobbly'"},
        {"/decorations/0/tweens/0/when", "later", "decorations[0].tweens[0].when: expected start or success, got \"later\""},
        {"/decorations/0/tweens/0/type", "Spin", "decorations[0].tweens[0].type: expected Move, Rotate, Jump, Opacity or FlipX, got \"Spin\""},
        {"/decorations/0/tweens/0/type", "Scale", "decorations[0].tweens[0].type: Scale does nothing"},
        {"/decorations/0/tweens/0/type", "FlipX", "decorations[0].tweens[0].type: FlipX plays only on \"success\""},
        {"/decorations/0/tweens/0/type", "Rotate", "decorations[0].tweens[0].rotation: missing"},
        {"/decorations/0/tweens/0/duration", 0, "decorations[0].tweens[0].duration: expected a number > 0, got 0"},
        {"/decorations/0/tweens/0/delay", "soon", "decorations[0].tweens[0].delay: expected a number"},
        {"/decorations/0/tweens/0/delay", -1, "decorations[0].tweens[0].delay: expected a number >= 0, got -1"},
        {"/decorations/0/tweens/0/to", "there", "decorations[0].tweens[0].to: expected [x, y]"},
        {"/decorations/1/tweens/0/jumpPower", 0, "decorations[1].tweens[0].jumpPower: expected a number > 0, got 0"},
        {"/decorations/1/tweens/1/to", json::array({1, 2}), "decorations[1].tweens[1].to: only a Move or Jump"},
        {"/decorations/1/tweens/3/targetOpacity", "full", "decorations[1].tweens[3].targetOpacity: expected a number"},
        {"/decorations/1/tweens/0/speed", 2, "decorations[1].tweens[0].speed: unknown field"},
        {"/decorations/2/tweens", json::array({{{"when", "start"}, {"type", "Opacity"}, {"targetOpacity", 0}}}),
         "decorations[2].tweens[0].type: Opacity fades a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        json d = DecoratedLevel();
        d[json::json_pointer(c.pointer)] = c.value;
        pw::ContentReader reader("Level4.json");
        EXPECT_FALSE(Read(d, reader));
        int found = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a starts-with test. Each match adds 1 to the count.
        for (const auto& e : reader.errors()) found += e.Line().rfind(std::string("Level4.json: ") + c.expected, 0) == 0;
        // Exactly one, which is stricter than ExpectRefused: a problem reported twice fails as
        // well. Lines about other fields are still allowed.
        EXPECT_EQ(found, 1) << Lines(reader);
    }
    // A destination is part of a move: dropping it is an error too.
    json d = DecoratedLevel();
    // Done outside the table because a case can only assign a value, not remove a key.
    d["decorations"][0]["tweens"][0].erase("to");
    pw::ContentReader reader("Level4.json");
    EXPECT_FALSE(Read(d, reader));
    EXPECT_EQ(Lines(reader), "Level4.json: decorations[0].tweens[0].to: missing: a Move or Jump needs its destination\n");
}

TEST_F(LevelFileTest, ASkeletonsSkinAndAnimationsAreCheckedAgainstItsFile) {
    json d = DecoratedLevel();
    d["decorations"][2]["skin"] = "astronaut";
    d["decorations"][2]["animationStart"] = "moonwalk";
    // Only the second of the two result animations is replaced. The first, win_pump, stays valid
    // and must produce no line, which shows that the entries are checked one by one and reported
    // with their index.
    d["decorations"][2]["animationResults"][1] = "cartwheel";
    pw::ContentReader reader("Level4.json");
    EXPECT_FALSE(Read(d, reader));
    EXPECT_EQ(Lines(reader),
              "Level4.json: decorations[2].skin: the skeleton stickman has no skin 'astronaut'\n"
              "Level4.json: decorations[2].animationStart: the skeleton stickman has no animation 'moonwalk'\n"
              "Level4.json: decorations[2].animationResults[1]: the skeleton stickman has no animation 'cartwheel'\n");
}

TEST_F(LevelFileTest, LevelNames) {
    // The number has no leading zero and is not 0. A variant is a single underscore followed by
    // lower-case letters, so Level12_b passes while Level12_, Level12_B and Level12_b_c do not.
    // The whole text has to match, which keeps path parts such as ../Level1 and Level12_b/.. out
    // of a level name.
    for (const char* good : {"Level1", "Level12", "Level999", "Level12_b", "Level3_hard", "LevelComingSoon"})
        EXPECT_TRUE(pw::LevelFile::IsLevelName(good)) << good;
    for (const char* bad : {"Level", "Level0", "Level01", "level1", "Level1a", "Level-1", "../Level1", "Lobby",
                            "Level12_", "Level_b", "Level12_B", "Level12_b/..", "Level12_b_c", "LevelComingSoon2"})
        EXPECT_FALSE(pw::LevelFile::IsLevelName(bad)) << bad;
    // LevelComingSoon counts as a level name and as a placeholder; a numbered name is not a
    // placeholder, however high its number.
    EXPECT_TRUE(pw::LevelFile::IsPlaceholder("LevelComingSoon"));
    EXPECT_FALSE(pw::LevelFile::IsPlaceholder("Level65"));
}

TEST_F(LevelFileTest, TheGameShipsThreeLevelsOfThreeBoardsWithASolutionEach) {
    std::vector<std::string> files = pw::LevelCatalogue::LevelFiles(AssetsDir() + "/levels");
    // At least three, so further levels can be added without touching this test. The check is
    // fatal because the loop indexes the first three.
    ASSERT_GE(files.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string& file = files[static_cast<std::size_t>(i)];
        pw::ContentReader reader(file);
        // This goes through the file on disk, unlike the tests above that hand over JSON built in
        // memory. A fatal check in the loop ends the whole test, so later levels are not looked at
        // once one fails to load.
        auto description = reader.ReadFile();
        ASSERT_TRUE(description) << file;
        auto level = Read(*description, reader);
        ASSERT_TRUE(level) << Lines(reader);
        // Relies on the order LevelFiles returns: index 0 has to be Level1, index 1 Level2 and
        // index 2 Level3.
        EXPECT_EQ(level->name, "Level" + std::to_string(i + 1));
        EXPECT_EQ(level->boards.size(), 3u);
        // The reader already insists on one list per board, so what remains to check is that no
        // list is empty.
        for (const auto& moves : level->solutions) EXPECT_FALSE(moves.empty());
    }
}

}  // namespace
