#pragma once
// The special pieces a level may introduce with its announcement popup. The
// numbers are those of the level files' "newPuzzleType".
namespace pw {

enum class NewPuzzleItem { Balloon = 0, Weight = 1, Teleport = 2 };

// "Balloon", "Weight" or "Teleport": how the saved record remembers an announcement.
inline const char* NewPuzzleItemName(NewPuzzleItem item) {
    switch (item) {
    case NewPuzzleItem::Balloon: return "Balloon";
    case NewPuzzleItem::Weight: return "Weight";
    case NewPuzzleItem::Teleport: return "Teleport";
    }
    return "Balloon";
}

}  // namespace pw
