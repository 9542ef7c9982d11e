#pragma once
// Hints from a board's reference solution: which of its pieces the player has
// bought a look at, and whether one more may be offered.
//
// A hint is offered on a board the player has lost at least LOSSES_FOR_HINT
// times, never on a tutorial board, while the solution holds a piece that is
// neither shown yet nor already lying where the solution has it. Buying charges
// the price once and reveals that one piece; a revealed piece stays revealed for
// the rest of the run (the board is shown it again after a reload, free), so no
// piece is ever paid for twice.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "puzzle/tray/BuildHistory.h"

namespace pw {

class HintBook {
public:
    // What is known of the board a hint would be for.
    struct Board {
        std::string key;                                // BuildMemory::Key of the board
        bool tutorial = false;                          // the board guides with its tutorial hand
        int losses = 0;                                 // lost attempts at this board
        const std::vector<SolutionMove>* solution = nullptr;
    };

    // The one book of this run.
    static HintBook& Session();

    // The piece a purchase would reveal next; none when nothing is left to show.
    std::optional<std::size_t> Next(const Board& board, const Build& current) const;
    // Whether a hint may be bought on the board now.
    bool Offered(const Board& board, const Build& current) const;
    // Charges `price` through `spend` (false: not enough gems, nothing changes) and
    // reveals the next piece; its index in the solution, none when nothing was bought.
    std::optional<std::size_t> Buy(const Board& board, const Build& current, int price,
                                   const std::function<bool(int)>& spend);
    // The solution's pieces revealed on the board, in the order they were bought.
    std::vector<std::size_t> Revealed(const std::string& key) const;
    void ForgetAll() { _revealed.clear(); }

    // The solution's move as a piece of a build.
    static BuiltPiece AsPiece(const SolutionMove& move);

    static constexpr int LOSSES_FOR_HINT = 2;

private:
    std::map<std::string, std::vector<std::size_t>> _revealed;
};

}  // namespace pw
