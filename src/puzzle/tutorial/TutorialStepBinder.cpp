/*
 * Turns step definitions, which name things by text and grid cell, into steps that refer to the
 * live objects of a built board. Bind looks up what is to be taken and where it goes, and keeps a
 * step only when both were found.
 */
#include "puzzle/tutorial/TutorialStepBinder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/Anchor.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

namespace {

// Returns the first match in the board's own order, skipping empty references; null when no slot
// has the name.
Block* SlotNamed(const PuzzleObject& board, const std::string& name) {
    for (const auto& ref : board.blocks()) {
        if (ref && ref->gameObject().name() == name) return ref.Get();
    }
    return nullptr;
}

Construction* PieceNamed(const PuzzleObject& board, const std::string& name) {
    for (Construction* piece : board.gameObject().GetComponentsInChildren<Construction>(true)) {
        if (piece->gameObject().name() == name) return piece;
    }
    return nullptr;
}

}  // namespace

std::vector<TutorialStep> TutorialStepBinder::Bind(const std::vector<BoardTutorialStep>& steps, PuzzleObject& board,
                                                   const PieceCatalogue& catalogue) {
    std::vector<TutorialStep> bound;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const BoardTutorialStep& s = steps[i];
        TutorialStep step;
        // A tray kind takes precedence: the construction name is looked up only when piece is
        // empty. In the same way a slot name below wins over an anchor.
        if (!s.piece.empty()) {
            step.item = catalogue.Block(s.piece);
        } else {
            step.construction = PieceNamed(board, s.construction);
        }
        if (!s.slot.empty()) {
            if (Block* slot = SlotNamed(board, s.slot)) step.position = &slot->gameObject();
        } else if (s.anchor) {
            if (Anchor* anchor = board.GetAnchor(s.anchor->first, s.anchor->second)) step.position = &anchor->gameObject();
        }
        // A tray step counts as found when its block has a non-empty created field, a board step
        // when the named piece exists.
        const bool hasWhat = s.piece.empty() ? static_cast<bool>(step.construction) : !step.item.created.empty();
        if (!hasWhat || !step.position) {
            engine::Log::Warning(engine::Str("Board ", board.gameObject().name(), ": tutorial step ", i + 1,
                                             " names what the board lacks; it is left out"));
            // Later steps move up: if the second of three is dropped, the third ends at index 1.
            // The warning still gives its place in the definition, counted from 1.
            continue;
        }
        bound.push_back(step);
    }
    return bound;
}

}  // namespace pw
