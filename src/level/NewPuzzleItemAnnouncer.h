#pragma once
// The announcement of a special piece (balloon, weight, portal) when a board
// offers it for the first time: in its tray with pieces left, or already placed
// on it. Each kind is announced once per player; the saved game record keeps
// the kinds already announced. A level may also name the piece it introduces
// ("hasNewPuzzleItem"); that kind is announced first.
#include <optional>
#include <string>
#include <vector>

#include "common/NewPuzzleItem.h"

namespace pw {

class IPopupController;
class PieceCatalogue;
class PuzzleObject;

class NewPuzzleItemAnnouncer {
public:
    // The special kinds `board` offers, each once: the tray's entries with pieces
    // left (their kinds from `catalogue`), then the pieces placed on the board.
    static std::vector<NewPuzzleItem> OfferedBy(const PuzzleObject& board, const PieceCatalogue* catalogue);
    // The first of `flagged` (when set) and `offered` that `announced` does not name.
    static std::optional<NewPuzzleItem> NextToAnnounce(const std::vector<NewPuzzleItem>& offered,
                                                       std::optional<NewPuzzleItem> flagged,
                                                       const std::vector<std::string>& announced);
    // Shows the next kind to announce through `popups` and, once shown, adds it to
    // the saved record's announcedPuzzleItems. False when nothing was shown.
    static bool Announce(IPopupController& popups, const PuzzleObject& board, const PieceCatalogue* catalogue,
                         std::optional<NewPuzzleItem> flagged);
};

}  // namespace pw
