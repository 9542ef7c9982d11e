// The boards ask for their pieces: builds that leave out what a board is about
// lose it, while its reference solution wins it.
#include "level/LevelTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/SolutionPlayer.h"
#include "world/character/Character.h"
#include "world/pickups/StartPosition.h"
#include "puzzle/PuzzleObject.h"

namespace {

using SolutionPlayerTest = LevelSceneTest;

// A move that names its slot; x and y keep their defaults.
pw::SolutionMove Bar(const std::string& piece, const std::string& slot) {
    pw::SolutionMove m;
    m.piece = piece;
    m.slot = slot;
    return m;
}

// A joint is placed by its x and y instead of by a slot name, so slot keeps its default.
pw::SolutionMove Pin(int x, int y) {
    pw::SolutionMove m;
    m.piece = "joint";
    m.x = x;
    m.y = y;
    return m;
}

// Plays each case on a freshly loaded scene. Level3's first board appears twice: the left diagonal
// alone loses and adding the right one wins, which ties the loss to the missing piece.
TEST_F(SolutionPlayerTest, ObviouslyWrongBuildsLoseAndTheReferenceSolutionWins) {
    struct Case {
        const char* level;
        int board;
        std::vector<pw::SolutionMove> moves;
        bool won;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"Level1", 0, {Bar("road_horizontal", "Hoz-0-1"), Bar("road_horizontal", "Hoz-1-1")}, false,
         "the planks are not pinned together"},
        {"Level2", 0,
         {Bar("road_horizontal", "Hoz-0-1"), Bar("road_horizontal", "Hoz-1-1"), Bar("road_horizontal", "Hoz-2-1")},
         false, "no posts under the road"},
        {"Level3", 0, {Bar("road_diag_left", "DiagLeft-0-0")}, false, "the road stops in the valley"},
        {"Level3", 2,
         {Bar("road_horizontal", "Hoz-0-1"), Bar("road_horizontal", "Hoz-1-1"), Bar("road_horizontal", "Hoz-2-1"),
          Bar("road_horizontal", "Hoz-3-1"), Pin(1, 1), Pin(2, 1), Pin(3, 1)},
         false, "a long road with no truss under it"},
        {"Level3", 0, {Bar("road_diag_left", "DiagLeft-0-0"), Bar("road_diag_right", "DiagRight-1-0")}, true,
         "the reference solution"},
    };
    for (const Case& c : cases) {
        // Must be set before Load, because the scene resumes at the saved board.
        Saved().currentStage = c.board;
        pw::GameController* controller = Load(c.level);
        ASSERT_NE(controller, nullptr);
        // Load returns before the scene's first frame, so one is run before the board is played.
        host.Frame();
        std::ostringstream out;
        bool won = pw::SolutionPlayer::PlayBoard(host, *controller, c.board, c.moves, "board: ", out);
        EXPECT_EQ(won, c.won) << c.level << " board " << c.board << ": " << c.why << "; " << out.str();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; what follows the result is left free.
        EXPECT_EQ(out.str().rfind(c.won ? "board: won" : "board: lost", 0), 0u) << out.str();
    }
}

// PlayWrongBuild returns true when the build is refused at Go or loses. It returns false when the
// build wins, and also when it cannot be played at all, so a mistyped slot or piece does not pass
// as a loss.
TEST_F(SolutionPlayerTest, AWrongBuildPassesOnlyWhenTheBoardIsNotWon) {
    struct Case {
        const char* level;
        int board;
        pw::WrongBuild build;
        bool passes;
        const char* line;  // how its line goes on after the label
    };
    const std::vector<Case> cases = {
        {"Level3", 0, {"only the way down", {Bar("road_diag_left", "DiagLeft-0-0")}}, true,
         "refused as it should, the road is not joined"},
        // Resumed at its second board: the board must take touches while the scene fades in.
        {"Level1", 1, {"no pins", {Bar("road_horizontal", "Hoz-1-1")}}, true, "lost as it should, "},
        {"Level3", 0, {"the solution itself",
                       {Bar("road_diag_left", "DiagLeft-0-0"), Bar("road_diag_right", "DiagRight-1-0")}},
         false, "WON, "},
        {"Level3", 0, {"a post the tray lacks", {Bar("support_vertical", "Ver-1-0")}}, false,
         "cannot be played, it names support_vertical at Ver-1-0 which the board does not offer"},
        {"Level1", 0, {"a pin where no bar ends", {Bar("road_horizontal", "Hoz-0-1"), Pin(2, 0)}}, false,
         "cannot be played, "},
    };
    // No Load here: PlayWrongBuild is given the level's name and host, and brings up the scene
    // itself.
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(pw::SolutionPlayer::PlayWrongBuild(host, c.level, c.board, c.build, out), c.passes) << out.str();
        // Boards are counted from 0 in code but from 1 in the report, so board 0 of Level3 is
        // labelled "Level3 board 1".
        const std::string label = std::string(c.level) + " board " + std::to_string(c.board + 1) + ", wrong build '" +
                                  c.build.name + "': ";
        EXPECT_EQ(out.str().rfind(label + c.line, 0), 0u) << out.str();
    }
}

TEST_F(SolutionPlayerTest, ALevelReportsEveryBoardsStockAndItsWrongBuilds) {
    std::ostringstream out;
    ASSERT_TRUE(pw::SolutionPlayer::PlayLevels(host, {"Level1"}, out)) << out.str();
    const std::string text = out.str();
    // Searched for within the text, because the rest of the line is not fixed by this test.
    EXPECT_NE(text.find("Level1 board 2: won, "), std::string::npos) << text;
    EXPECT_NE(text.find("; stock 3 for 2 pieces, spare road_horizontal 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Level1 board 3, wrong build 'one plank short': refused as it should"), std::string::npos)
        << text;
    // The totals cover the whole run: all three boards of Level1 won and all five of its wrong
    // builds lost.
    EXPECT_NE(text.find("1 levels: 3 of 3 boards won, 5 of 5 wrong builds lost; "), std::string::npos) << text;
}

TEST_F(SolutionPlayerTest, AStockFarBeyondTheSolutionFailsTheLevel) {
    // A copy of the game's content whose Level1 offers its first board six planks
    // more than its two. (A stock short of the solution never loads: the content
    // check refuses it.)
    namespace fs = std::filesystem;
    // Kept apart from the fixture's own data folder, with the process id in the name so that
    // parallel runs do not share it.
    const fs::path dir = fs::temp_directory_path() / ("plankwalk-stock-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since create_symlink fails on
    // a name that already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // Made absolute because a relative symlink target is resolved from the link's own folder, not
    // from the working directory.
    const fs::path assets = fs::absolute(AssetsDir());
    // Everything but levels is linked instead of copied. That folder has to be a real one, because
    // a single file in it is replaced.
    for (const auto& entry : fs::directory_iterator(assets)) {
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), dir / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(assets / "levels")) {
        if (entry.path().filename() != "Level1.json") fs::create_symlink(entry.path(), dir / "levels" / entry.path().filename());
    }
    std::ifstream in(assets / "levels" / "Level1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    // Eight planks where the solution lays two leaves 8 - 2 = 6 spare, and the single joint adds
    // none. That is the 6 checked against the limit of 2 below.
    level["boards"][0]["items2"] = {{{"piece", "road_horizontal"}, {"amount", 8}}, {{"piece", "joint"}, {"amount", 1}}};
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the content is loaded.
    std::ofstream(dir / "levels" / "Level1.json") << level.dump();
    // A database of its own, so the altered level does not go into the shared instance that SetUp
    // filled.
    pw::ContentDatabase content;
    pw::LevelCatalogue::AddTo(content);
    const bool loaded = content.Load(dir.string()).ok();
    // Registering from the altered content makes PlayLevel below find the changed Level1. The &&
    // chain skips each step once an earlier one has failed.
    const bool registered = loaded && pw::LevelScene::RegisterAll(content);
    std::ostringstream out;
    const bool passed = registered && pw::SolutionPlayer::PlayLevel(host, "Level1", out);
    // The results are held in variables until now because a failing ASSERT returns at once and
    // would leave the folder behind.
    fs::remove_all(dir);
    ASSERT_TRUE(registered);
    EXPECT_FALSE(passed);
    const std::string text = out.str();
    // The board itself is won, so the level fails on its stock and not on the play.
    EXPECT_NE(text.find("Level1 board 1: won, "), std::string::npos) << text;
    EXPECT_NE(text.find("Level1 board 1: stock is wrong: 6 spare pieces, at most 2\n"), std::string::npos) << text;
    // The level's line ends with its own pace: game time over the wall time it took.
    std::smatch pace;
    // The captured group is the whole-number pace, which the next check requires to be at least 1.
    ASSERT_TRUE(std::regex_search(text, pace, std::regex("Level1: level won, ([0-9]+)\u00d7 real time\n"))) << text;
    EXPECT_GT(std::stoi(pace[1].str()), 0) << text;
}

TEST_F(SolutionPlayerTest, TheWinnableLevelsRunInOrderWithVariantsAndWithoutThePlaceholder) {
    const std::vector<std::string>& names = pw::LevelScene::Names();
    // Gives a name's index, or names.size() when it is absent; the checks below use that value as
    // "not listed".
    auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_LT(at("Level65"), static_cast<long>(names.size()));
    EXPECT_EQ(at("Level12_b"), at("Level12") + 1);
    // Plain text order would put Level10 before Level9, so this holds only if the number is
    // compared as a number.
    EXPECT_LT(at("Level9"), at("Level10"));
    EXPECT_EQ(at("LevelComingSoon"), static_cast<long>(names.size())) << "the placeholder is not to be won";
    for (int n = 1; n <= 65; ++n) EXPECT_NE(pw::LevelScene::File("Level" + std::to_string(n)), nullptr) << n;
}

TEST_F(SolutionPlayerTest, ThePlaceholderLoadsAndItsBoardCannotBeRun) {
    // The placeholder can still be looked up by name although Names() leaves it out.
    const pw::LevelFile* file = pw::LevelScene::File("LevelComingSoon");
    ASSERT_NE(file, nullptr);
    pw::GameController* controller = Load("LevelComingSoon");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    ASSERT_EQ(controller->puzzleObjects.size(), 1u);
    std::ostringstream out;
    // Its solution is empty, so the player finds the road not joined once it has
    // seen Go refused on the empty board.
    EXPECT_FALSE(pw::SolutionPlayer::PlayBoard(host, *controller, 0, file->solutions[0], "rest: ", out));
    // Compared in full, so nothing else may be written for this board.
    EXPECT_EQ(out.str(), "rest: lost, the road is not joined\n");
    EXPECT_TRUE(controller->IsPlaying()) << "the stickman still stands on the bank";
}

TEST_F(SolutionPlayerTest, AnUnknownLevelIsNotPlayed) {
    std::ostringstream out;
    EXPECT_FALSE(pw::SolutionPlayer::PlayLevels(host, {"Level77"}, out));
    EXPECT_EQ(out.str(), "Level77: not a level\n");
    // An empty list also counts as failure, so a run that played nothing cannot pass.
    EXPECT_FALSE(pw::SolutionPlayer::PlayLevels(host, {}, out));
}

}  // namespace

namespace {

using LevelFlowTest = LevelSceneTest;

// Follows one scene through all three boards of Level1, checking the saved resume point and
// whether play is open at each handover.
TEST_F(LevelFlowTest, AWonBoardMovesTheStickmanOnAndTheLastEndsTheLevel) {
    pw::GameController* controller = Load("Level1");
    ASSERT_NE(controller, nullptr);
    host.Frame();
    const pw::LevelFile* file = pw::LevelScene::File("Level1");
    ASSERT_NE(file, nullptr);
    std::ostringstream out;
    ASSERT_TRUE(pw::SolutionPlayer::PlayBoard(host, *controller, 0, file->solutions[0], "", out)) << out.str();
    // At once: the board is done, the resume point moves on and play is closed.
    EXPECT_TRUE(controller->puzzleObjects[0]->isCompleted());
    // The finished board stops being current at once, although the next one is set up only later.
    EXPECT_FALSE(controller->puzzleObjects[0]->isCurrentPuzzle());
    EXPECT_EQ(Saved().currentStage, 1);
    EXPECT_FALSE(controller->playOpen());
    EXPECT_FALSE(controller->IsPlaying());

    // A second later the next board is set up; half a second after that play opens,
    // and the stickman has walked over to the next start.
    ASSERT_TRUE(RunUntil([&] { return controller->playOpen(); }, 3.0));
    EXPECT_EQ(controller->currentPuzzleIndex(), 1);
    EXPECT_TRUE(controller->IsPlaying());
    // Leaves time for the walk to end before the positions are compared to within 0.05.
    host.Seconds(1.0);
    pw::StartPosition* start = controller->puzzleObjects[1]->startPosition();
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(controller->character->transform().position().x, start->transform().position().x, 0.05);

    // Nothing here waits for play to reopen between the second and third boards, so this relies on
    // PlayBoard to get through that gap.
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(pw::SolutionPlayer::PlayBoard(host, *controller, i, file->solutions[static_cast<std::size_t>(i)],
                                                  "", out))
            << out.str();
    }
    // With three boards, 3 is one past the last index. It stands only until the level counts as
    // won, which then sets the resume point back to 0.
    EXPECT_EQ(Saved().currentStage, 3);
    EXPECT_FALSE(controller->levelWon());
    ASSERT_TRUE(RunUntil([&] { return controller->levelWon(); }, 20.0));
    EXPECT_EQ(Saved().currentStage, 0) << "a complete level resumes at its first board";
    EXPECT_FALSE(controller->playOpen());
}

}  // namespace
