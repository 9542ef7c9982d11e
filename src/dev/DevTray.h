#pragma once
// A development stock tray for trying a board by hand: the level's item tray
// (ItemTray, with its tray buttons, pictures and counts, following the board's
// placements) laid out as a fixed grid instead of a scrolling row, so that every
// piece kind is in view at once. Pressing a button puts a fresh piece in the
// player's hand and the finger carries it onto the board; a piece placed from the
// tray is counted off, a piece picked up and dropped off the board is counted
// back; a button with nothing left shrinks away until a piece comes back.
//
// Buttons keep their places in the grid, so hiding one never moves the others
// under the player's finger.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace pw {

class Construction;
class CreateButton;
class ItemTray;
class PieceCatalogue;
class PuzzleObject;

class DevTray : public engine::Component {
public:
    // Makes one button per line of the board's items2 inside `area` (an interface
    // element), `columns` to a row, and starts following the board's placements.
    // A second call rebuilds the tray.
    void Build(PuzzleObject& board, const PieceCatalogue& catalogue, engine::RectTransform& area, int columns = 6);

    // What a press on the button of line `index` makes: a fresh piece of that
    // kind, a child of the board, in the player's hand. Null (nothing changes) for
    // an unknown line, a kind without a template, nothing left, a hand already
    // full or a locked tray.
    Construction* CreatePiece(std::size_t index);
    // A locked tray takes no touches (the board is running).
    void SetLocked(bool locked);
    bool locked() const { return _locked; }

    std::size_t entryCount() const;
    // The line of the first entry for piece kind `id`, or entryCount() when none.
    std::size_t IndexOf(const std::string& id) const;
    const std::string& id(std::size_t index) const;
    int count(std::size_t index) const;
    // Whether the line's button is shown.
    bool visible(std::size_t index) const;
    CreateButton* button(std::size_t index) const;
    // The text the line's counter shows.
    std::string counterText(std::size_t index) const;
    // Pieces left over every line.
    int itemCount() const;
    // The item tray behind the grid; null before Build.
    ItemTray* tray() const { return _tray.Get(); }

    // Canvas units between the centres of two neighbouring buttons, beyond a
    // button's own size.
    static constexpr float BUTTON_GAP = 16.0f;

private:
    engine::Ref<engine::GameObject> _grid;
    engine::Ref<ItemTray> _tray;
    engine::Ref<engine::CanvasGroup> _lock;
    bool _locked = false;
};

}  // namespace pw
