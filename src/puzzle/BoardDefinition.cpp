/*
 * Answers lookups by name on a board description, using plain linear searches over the grid's
 * slots, the stock and the placed pieces.
 */
#include "puzzle/BoardDefinition.h"

namespace pw {

std::optional<BoardGeometry::SlotLayout> BoardDefinition::Slot(const std::string& slotName) const {
    for (const BoardGeometry::SlotLayout& s : BoardGeometry::SlotsInOrder(width, height)) {
        if (BoardGeometry::SlotName(s.type, s.x, s.y) == slotName) return s;
    }
    return std::nullopt;
}

// Repeated entries add up: amounts 2 and 3 of one kind give 5.
int BoardDefinition::Stock(const std::string& piece) const {
    int amount = 0;
    for (const auto& [id, n] : items) {
        if (id == piece) amount += n;
    }
    return amount;
}

// The first match wins, and the pointer is valid only while `pieces` stays unchanged.
const PlacedPiece* BoardDefinition::PieceNamed(const std::string& objectName) const {
    for (const PlacedPiece& p : pieces) {
        // An unnamed piece keeps its template's name, which is its kind's id.
        if ((p.name.empty() ? p.piece : p.name) == objectName) return &p;
    }
    return nullptr;
}

}  // namespace pw
