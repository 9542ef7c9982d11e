#pragma once
// Builds a board from its description in a level or board file, by running the
// board's own authoring operations: BuildObject for the grid, the catalogue's
// templates for the pre-placed pieces, InitDefaultBar to lay and pin them.
//
//   {
//     "name": "Stage1", "position": [0, 0],
//     "width": 4, "height": 2, "scale": 1.0, "yOffset": 0.5,
//     "start": [0, 1], "end": [4, 1],
//     "pieces": [ {"piece": "road_horizontal", "slot": "Hoz-0-1", "isClickable": false},
//                 {"piece": "joint", "anchor": [0, 1], "name": "FixedJointStart", "isFixed": true} ],
//     "items2": [ {"piece": "road_horizontal", "amount": 3} ]
//   }
//
// Optional places, relative to the board's centre: "startPosition": [x, y] (where
// the stickman stands before the board), "goal": {"position": [x, y], "item":
// "flag", "attachWithCharacter": false} and "key": [x, y].
//
// A portal names its end and its pair: {"piece": "portal", "anchor": [1, 1],
// "portalType": "In", "pair": "A"}; every pair has one In and one Out.
//
// The whole description is checked before anything is built; every problem is
// logged with the file and the field, and nothing is built.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Transform;
}

namespace pw {

class PieceCatalogue;
class PuzzleObject;

class BoardLoader {
public:
    // `source` names the file in messages, `where` the board's place in it
    // ("boards[1]"; empty for a file holding one board). Null on any problem.
    static PuzzleObject* Build(const nlohmann::json& board, const PieceCatalogue& catalogue, const std::string& source,
                               const std::string& where = "", engine::Transform* parent = nullptr);
    // A file holding one board.
    static PuzzleObject* LoadFile(const std::string& path, const PieceCatalogue& catalogue,
                                  engine::Transform* parent = nullptr);
};

}  // namespace pw
