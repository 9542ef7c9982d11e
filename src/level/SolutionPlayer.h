#pragma once
// Plays levels by their reference solutions, headless, the way a player would:
// a scripted finger presses each piece's tray button, carries the piece over its
// slot or anchor and lets go, then Go is pressed. Reports
// one line per board ("Level1 board 2: won, 5.84 s") and whether every board of
// every level was won. A board that can be run before any piece is placed counts
// as a failure: its puzzle would be no puzzle.
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class HeadlessHost;
}

namespace pw {

class GameController;
struct SolutionMove;

class SolutionPlayer {
public:
    // Plays one registered level scene from its first board; true when all its boards were won.
    static bool PlayLevel(engine::HeadlessHost& host, const std::string& name, std::ostream& out);
    // Plays `moves` on the controller's current board once play is open there,
    // presses Go and waits for the end; true when the board was won. The line for
    // the board starts with `label`.
    static bool PlayBoard(engine::HeadlessHost& host, GameController& controller, int board,
                          const std::vector<SolutionMove>& moves, const std::string& label, std::ostream& out);
    // Every level of `names` in turn; true when all were won.
    static bool PlayLevels(engine::HeadlessHost& host, const std::vector<std::string>& names, std::ostream& out);

    // Game seconds a board may run after Go before it counts as lost.
    static constexpr double RUN_TIMEOUT = 30.0;
    // Game seconds to wait for play to open on a board.
    static constexpr double OPEN_TIMEOUT = 20.0;
};

}  // namespace pw
