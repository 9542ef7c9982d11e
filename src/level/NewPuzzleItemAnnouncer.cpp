/*
 * Works out which special pieces a board offers, picks the first the player has not been told
 * about, and shows its popup. Announce runs the whole path: OfferedBy collects the kinds,
 * NextToAnnounce compares them with the saved names, and the popup's answer decides whether the
 * name is recorded. One call shows at most one kind, so a board with two new kinds needs two
 * calls.
 */
#include "level/NewPuzzleItemAnnouncer.h"

#include <algorithm>

#include "common/IPopupController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "puzzle/Balloon.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/Portal.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/Weight.h"

namespace pw {

namespace {

// Kinds without an announcement give nullopt, and OfferedBy passes over them.
std::optional<NewPuzzleItem> Special(PieceKind::Kind kind) {
    switch (kind) {
    case PieceKind::Kind::Balloon: return NewPuzzleItem::Balloon;
    case PieceKind::Kind::Weight: return NewPuzzleItem::Weight;
    case PieceKind::Kind::Portal: return NewPuzzleItem::Teleport;
    default: return std::nullopt;
    }
}

void AddOnce(std::vector<NewPuzzleItem>& kinds, NewPuzzleItem item) {
    if (std::find(kinds.begin(), kinds.end(), item) == kinds.end()) kinds.push_back(item);
}

}  // namespace

std::vector<NewPuzzleItem> NewPuzzleItemAnnouncer::OfferedBy(const PuzzleObject& board, const PieceCatalogue* catalogue) {
    std::vector<NewPuzzleItem> kinds;
    if (catalogue) {
        for (const PuzzleItem& item : board.items2()) {
            if (item.amount <= 0) continue;
            for (const PieceKind& piece : catalogue->pieces()) {
                // A tray entry does not state its kind, just the template it creates, so the kind
                // is found through the catalogue piece with the same template path.
                if (PieceCatalogue::TemplatePath(piece.id) != item.construction.created) continue;
                if (auto special = Special(piece.kind)) AddOnce(kinds, *special);
            }
        }
    }
    const engine::GameObject& go = board.gameObject();
    // Placed pieces are recognised by their components, so this part works without a catalogue.
    if (!go.GetComponentsInChildren<Balloon>(true).empty()) AddOnce(kinds, NewPuzzleItem::Balloon);
    if (!go.GetComponentsInChildren<Weight>(true).empty()) AddOnce(kinds, NewPuzzleItem::Weight);
    if (!go.GetComponentsInChildren<Portal>(true).empty()) AddOnce(kinds, NewPuzzleItem::Teleport);
    return kinds;
}

std::optional<NewPuzzleItem> NewPuzzleItemAnnouncer::NextToAnnounce(const std::vector<NewPuzzleItem>& offered,
                                                                    std::optional<NewPuzzleItem> flagged,
                                                                    const std::vector<std::string>& announced) {
    auto isNew = [&](NewPuzzleItem item) {
        return std::find(announced.begin(), announced.end(), NewPuzzleItemName(item)) == announced.end();
    };
    // The flagged kind goes first even if the board does not offer it. With balloon flagged but
    // already announced, and balloon and weight offered, the loop returns weight.
    if (flagged && isNew(*flagged)) return flagged;
    for (NewPuzzleItem item : offered) {
        if (isNew(item)) return item;
    }
    return std::nullopt;
}

bool NewPuzzleItemAnnouncer::Announce(IPopupController& popups, const PuzzleObject& board,
                                      const PieceCatalogue* catalogue, std::optional<NewPuzzleItem> flagged) {
    std::vector<std::string>& announced = DataManager::Instance().SaveGameData().announcedPuzzleItems;
    const std::optional<NewPuzzleItem> next = NextToAnnounce(OfferedBy(board, catalogue), flagged, announced);
    if (!next) return false;
    // A popup that was not shown leaves the record untouched, so the same kind is tried again on
    // the next call.
    if (!popups.ShowNewPuzzleItem(*next)) return false;
    announced.emplace_back(NewPuzzleItemName(*next));
    engine::Log::Info(engine::Str("New piece announced: ", NewPuzzleItemName(*next)));
    return true;
}

}  // namespace pw
