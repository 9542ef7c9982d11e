#pragma once
// Reads a board's tutorial steps from its description in a level or board file,
// against the board already built from it:
//
//   "tutorialSteps": [
//     {"piece": "road_horizontal", "slot": "Hoz-1-2"},    a kind from the tray, to a slot
//     {"piece": "joint", "anchor": [1, 2]},               ... or to an anchor
//     {"construction": "Loose", "anchor": [2, 2]}         a piece on the board, by name
//   ]
//
// A bar goes to a slot of its own orientation, a joint to an anchor. Every problem
// is logged with the file and the field, and then no step is read.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/tutorial/TutorialStep.h"

namespace pw {

class PieceCatalogue;
class PuzzleObject;

class TutorialStepReader {
public:
    // `steps` is the array; `where` its place in the file ("boards[0].tutorialSteps").
    // False, with `out` untouched, on any problem.
    static bool Read(const nlohmann::json& steps, PuzzleObject& board, const PieceCatalogue& catalogue,
                     const std::string& source, const std::string& where, std::vector<TutorialStep>& out);
};

}  // namespace pw
