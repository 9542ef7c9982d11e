#pragma once
// Builds a board from its definition (BoardDefinition, read and checked by
// BoardReader) by running the board's own authoring operations: BuildObject for
// the grid, the catalogue's templates for the pre-placed pieces, InitDefaultBar to
// lay and pin them, then the start marker, the goal, the key and the stock.
//
// The description's format is documented in BoardReader.h.
#include <string>

#include <nlohmann/json.hpp>

#include "puzzle/BoardDefinition.h"

namespace engine {
class Transform;
}

namespace pw {

class PieceCatalogue;
class PuzzleObject;

class BoardLoader {
public:
    // Builds a board that was read and checked; null (logged) only when a piece's
    // template is missing, before anything is built.
    static PuzzleObject* Build(const BoardDefinition& board, const PieceCatalogue& catalogue,
                               engine::Transform* parent = nullptr);
    // Reads a description and builds it. `source` names the file in messages, `where`
    // the board's place in it ("boards[1]"; empty for a file holding one board).
    // Every problem is logged with the file and the field, and then nothing is built.
    static PuzzleObject* Build(const nlohmann::json& board, const PieceCatalogue& catalogue, const std::string& source,
                               const std::string& where = "", engine::Transform* parent = nullptr);
    // A file holding one board.
    static PuzzleObject* LoadFile(const std::string& path, const PieceCatalogue& catalogue,
                                  engine::Transform* parent = nullptr);
};

}  // namespace pw
