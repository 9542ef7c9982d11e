#pragma once
// Ties a board's tutorial steps, as its definition holds them (read and checked
// with the board), to the objects of the board built from it: the tray kind or
// the placed piece to take, and the slot or anchor it goes to.
#include <vector>

#include "puzzle/BoardDefinition.h"
#include "puzzle/tutorial/TutorialStep.h"

namespace pw {

class PieceCatalogue;
class PuzzleObject;

class TutorialStepBinder {
public:
    // One step per definition, in order. A step whose piece or place the board
    // lacks (it was built from another definition) is left out with a warning.
    static std::vector<TutorialStep> Bind(const std::vector<BoardTutorialStep>& steps, PuzzleObject& board,
                                          const PieceCatalogue& catalogue);
};

}  // namespace pw
