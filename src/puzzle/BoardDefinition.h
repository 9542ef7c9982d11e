#pragma once
// One board as its description in a level or board file gives it, read and
// checked (BoardReader) but not built: the grid's size, the pieces the author
// placed, the stock the tray offers, the places of the start, the goal and the
// key, and the tutorial steps. BoardLoader builds a board from it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/Portal.h"

namespace pw {

// A column and a row of a board's grid.
using GridCell = std::pair<int, int>;

// A placement the level author made: a bar in a slot or a joint on an anchor.
struct PlacedPiece {
    std::string piece;  // a catalogue id
    std::optional<BoardGeometry::SlotLayout> slot;  // bars
    std::optional<GridCell> anchor;                 // joints
    std::string name;   // the object's name; empty keeps the template's
    bool isClickable = false;
    std::optional<bool> isFixed;  // joints; overrides the catalogue
    // Portals: which end of which pair.
    std::optional<Portal::PortalType> portalType;
    std::string pair;
};

// One step of a board's tutorial: what goes where.
struct BoardTutorialStep {
    std::string piece;         // a kind from the tray, or
    std::string construction;  // a piece on the board, by its name
    std::string slot;          // where a bar goes, or
    std::optional<GridCell> anchor;  // where a joint goes
};

struct BoardDefinition {
    std::string name;
    engine::Vector2 position;
    int width = 0, height = 0;
    float scale = 1.0f, yOffset = 0.5f;
    std::optional<GridCell> start, end;
    std::vector<PlacedPiece> pieces;
    std::vector<std::pair<std::string, int>> items;  // the stock: catalogue id and amount
    // Places on the board, relative to its centre.
    std::optional<engine::Vector2> startPosition;
    std::optional<engine::Vector2> goal;
    std::string goalItem = "flag";
    bool goalAttach = false;
    std::optional<engine::Vector2> key;
    std::vector<BoardTutorialStep> tutorialSteps;

    // The slot of this name on the grid, or none.
    std::optional<BoardGeometry::SlotLayout> Slot(const std::string& slotName) const;
    bool InGrid(const GridCell& cell) const {
        return cell.first >= 0 && cell.second >= 0 && cell.first <= width && cell.second <= height;
    }
    // The stock's amount of a kind; 0 when the tray does not offer it.
    int Stock(const std::string& piece) const;
    // The pre-placed piece of that object name (an unnamed one is named after its
    // kind), or null.
    const PlacedPiece* PieceNamed(const std::string& objectName) const;
};

}  // namespace pw
