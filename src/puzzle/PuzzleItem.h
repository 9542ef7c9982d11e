#pragma once
#include "puzzle/ConstructionBlock.h"

namespace pw {

// One line of a board's stock: how many pieces of a kind the board offers.
struct PuzzleItem {
    ConstructionBlock construction;
    int amount = 0;
};

}  // namespace pw
