// The boards ask for their pieces: builds that leave out what a board is about
// lose it, while its reference solution wins it.
#include "level/LevelTestFixture.h"

#include <sstream>

#include "level/LevelFile.h"
#include "level/SolutionPlayer.h"

namespace {

using SolutionPlayerTest = LevelSceneTest;

pw::SolutionMove Bar(const std::string& piece, const std::string& slot) {
    pw::SolutionMove m;
    m.piece = piece;
    m.slot = slot;
    return m;
}

pw::SolutionMove Pin(int x, int y) {
    pw::SolutionMove m;
    m.piece = "joint";
    m.x = x;
    m.y = y;
    return m;
}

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
        Saved().currentStage = c.board;
        pw::GameController* controller = Load(c.level);
        ASSERT_NE(controller, nullptr);
        host.Frame();
        std::ostringstream out;
        bool won = pw::SolutionPlayer::PlayBoard(host, *controller, c.board, c.moves, "board: ", out);
        EXPECT_EQ(won, c.won) << c.level << " board " << c.board << ": " << c.why << "; " << out.str();
        EXPECT_EQ(out.str().rfind(c.won ? "board: won" : "board: lost", 0), 0u) << out.str();
    }
}

TEST_F(SolutionPlayerTest, AnUnknownLevelIsNotPlayed) {
    std::ostringstream out;
    EXPECT_FALSE(pw::SolutionPlayer::PlayLevels(host, {"Level77"}, out));
    EXPECT_EQ(out.str(), "Level77: not a level\n");
    EXPECT_FALSE(pw::SolutionPlayer::PlayLevels(host, {}, out));
}

}  // namespace
