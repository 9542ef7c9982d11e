#pragma once
// Plays levels by their reference solutions, the way a player would:
// a scripted finger presses each piece's tray button, carries the piece over its
// slot or anchor and lets go, then Go is pressed. Reports one line per board
// ("Level1 board 2: won, 5.84 s; stock 3 for 2 pieces, spare joint 1") and
// whether every board of every level passed. A level's line tells how much faster
// than real time it played ("Level1: level won, 612× real time"). The level files' builds are checked,
// not trusted: a board passes when
//   - its reference solution wins it,
//   - it cannot be run before any piece is placed (its puzzle would be no puzzle),
//   - every wrong build the file names for it loses, or Go refuses it (one line
//     each: "Level1 board 2, wrong build 'no pins': lost as it should, at Go"),
//   - its stock covers the solution with at most MAX_SPARE pieces to spare, or a
//     quarter of the solution's pieces on a big board.
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class HeadlessHost;
}

namespace pw {

class GameController;
struct SolutionMove;
struct WrongBuild;

class SolutionPlayer {
public:
    // How one build on one board ended.
    struct Run {
        enum class End { Won, Lost, Refused, Unplayable } end = End::Unplayable;
        double seconds = 0.0;  // from Go to the result
        std::string why;       // what happened, for the report
    };

    // Plays one registered level scene from its first board; true when all its boards were won.
    static bool PlayLevel(engine::HeadlessHost& host, const std::string& name, std::ostream& out);
    // Plays `moves` on the controller's current board once play is open there,
    // presses Go and waits for the end; true when the board was won. The line for
    // the board starts with `label`.
    static bool PlayBoard(engine::HeadlessHost& host, GameController& controller, int board,
                          const std::vector<SolutionMove>& moves, const std::string& label, std::ostream& out);
    // The same as a routine, one step a frame, for any host that runs the frames (a
    // window too): the scripted finger's touches go into the input queue. `won`
    // tells the result; `moves` must outlive the routine.
    static engine::Routine PlayBoardRoutine(engine::Ref<GameController> controller, int board,
                                            const std::vector<SolutionMove>& moves, std::string label,
                                            std::ostream& out, bool& won);
    // Every level of `names` in turn; true when all passed. Ends with a line of
    // totals: boards, wrong builds, game seconds simulated and the wall time.
    static bool PlayLevels(engine::HeadlessHost& host, const std::vector<std::string>& names, std::ostream& out);
    // Loads the level at `board` and plays `build` there; true when the board was
    // not won (lost, or Go refused the build). Pieces the tray cannot give or the
    // board cannot take make it false: such a build says nothing about the board.
    static bool PlayWrongBuild(engine::HeadlessHost& host, const std::string& level, int board,
                               const WrongBuild& build, std::ostream& out);

    // Game seconds a board may run after Go before it counts as lost.
    static constexpr double RUN_TIMEOUT = 30.0;
    // Game seconds to wait for play to open on a board.
    static constexpr double OPEN_TIMEOUT = 20.0;
    // Pieces a board may offer beyond its solution: a spare plank or pin forgives a
    // slip, many more would let the player build round the puzzle.
    static constexpr int MAX_SPARE = 2;
};

}  // namespace pw
