#pragma once
// Reads a board's description from a level or board file into a BoardDefinition,
// checking everything that can be checked without building it: the fields and
// their ranges, piece ids against the catalogue, slot names on a grid of that
// size and their orientation, anchors inside the grid, one bar per slot, the road's
// ends, portal pairs, the stock, and the tutorial steps.
//
//   {
//     "name": "Stage1", "position": [0, 0],
//     "width": 4, "height": 2, "scale": 1.0, "yOffset": 0.5,
//     "start": [0, 1], "end": [4, 1],
//     "pieces": [ {"piece": "road_horizontal", "slot": "Hoz-0-1", "isClickable": false},
//                 {"piece": "joint", "anchor": [0, 1], "name": "FixedJointStart", "isFixed": true} ],
//     "items2": [ {"piece": "road_horizontal", "amount": 3} ],
//     "tutorialSteps": [ {"piece": "road_horizontal", "slot": "Hoz-1-1"},
//                        {"construction": "Loose", "anchor": [2, 1]} ]
//   }
//
// Optional places, relative to the board's centre: "startPosition": [x, y] (where
// the stickman stands before the board), "goal": {"position": [x, y], "item":
// "flag", "attachWithCharacter": false} and "key": [x, y].
//
// A portal names its end and its pair: {"piece": "portal", "anchor": [1, 1],
// "portalType": "In", "pair": "A"}; every pair has one In and one Out.
//
// A tutorial step takes a kind from the tray ("piece") or a piece on the board by
// its name ("construction"), and puts a bar in a slot of its orientation or a joint
// on an anchor.
#include <optional>

#include "puzzle/BoardDefinition.h"

namespace pw {

class ContentObject;
class PieceCatalogue;

class BoardReader {
public:
    // Every problem is recorded in the object's reader under the object's path;
    // none when there was any (or `board` is an invalid view, already recorded).
    static std::optional<BoardDefinition> Read(const ContentObject& board, const PieceCatalogue& catalogue);
    // Records why `id` names no kind of the catalogue, at `key` of `at`; false then.
    static bool CheckPiece(const ContentObject& at, const char* key, const std::string& id,
                           const PieceCatalogue& catalogue);

    // Boards larger than this are refused: nothing needs them, and their slots
    // would grow with the square.
    static constexpr int MAX_CELLS = 200;
    // Nor more cells in all (the busiest shipped board has 200): a structure on
    // every slot of a larger grid takes seconds a frame to simulate.
    static constexpr int MAX_AREA = 2000;
    // A board's world scale: a cell of 1 m at 1; far outside this the bars'
    // polygons round to nothing or overflow.
    static constexpr float MAX_SCALE = 10.0f;
    // Entries of the tray's stock, and pieces of one kind in it.
    static constexpr std::size_t MAX_STOCK_ENTRIES = 64;
    static constexpr int MAX_STOCK_AMOUNT = 999;
    static constexpr std::size_t MAX_TUTORIAL_STEPS = 100;
};

}  // namespace pw
