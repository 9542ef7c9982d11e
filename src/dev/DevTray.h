#pragma once
// A development stock tray for trying a board by hand: one button per line of the
// board's stock, with the piece's picture and how many are left. Pressing a button
// creates a piece and puts it in the player's hand, so the drag that starts on the
// button carries the piece onto the board. Counts follow the board: a piece placed
// from the tray is counted off, a piece picked up and dropped off the board is
// counted back; a button with nothing left is hidden until a piece comes back.
//
// Buttons keep their places in a fixed grid, so hiding one never moves the others
// under the player's finger.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace pw {

class Construction;
class PieceCatalogue;
class PuzzleObject;

class DevTray : public engine::Component {
public:
    // Makes one button per line of the board's items2 inside `area` (an interface
    // element), `columns` to a row, and starts following the board's placements.
    // A second call rebuilds the tray.
    void Build(PuzzleObject& board, const PieceCatalogue& catalogue, engine::RectTransform& area, int columns = 6);

    // What a press on the button of line `index` does: a fresh piece of that kind,
    // a child of the board, in the player's hand. Null (nothing changes) for an
    // unknown line, a kind without a template, a hand already full or a locked tray.
    Construction* CreatePiece(std::size_t index);
    // Takes a piece this tray created off the board into the hand again.
    void ReClickConstruction(Construction& construction);
    // A locked tray creates and picks up nothing (the board is running).
    void SetLocked(bool locked) { _locked = locked; }
    bool locked() const { return _locked; }

    std::size_t entryCount() const { return _entries.size(); }
    // The line of the first entry for piece kind `id`, or entryCount() when none.
    std::size_t IndexOf(const std::string& id) const;
    const std::string& id(std::size_t index) const;
    int count(std::size_t index) const;
    // Whether the line's button is shown.
    bool visible(std::size_t index) const;
    engine::Button* button(std::size_t index) const;
    // The text the line's counter shows.
    std::string counterText(std::size_t index) const;
    // Pieces left over every line.
    int itemCount() const { return _itemCount; }

    void OnDestroy() override;

    // Canvas units of one button; the tray lays them out in a grid of this pitch.
    static constexpr float BUTTON_SIZE = 150.0f;
    static constexpr float BUTTON_GAP = 16.0f;

private:
    struct Entry {
        std::string id;
        std::string created;  // template path
        int count = 0;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> counter;
    };

    void Clear();
    void Listen(PuzzleObject& board);
    void Forget();
    void OnPlaced(Construction& piece);
    void OnReturned(Construction& piece);
    void Show(Entry& entry, bool shown);
    static void WriteCount(Entry& entry);

    engine::Ref<PuzzleObject> _board;
    std::vector<Entry> _entries;
    int _itemCount = 0;
    bool _locked = false;
    engine::Event<Construction&>::Handle _placedHandle = 0;
    engine::Event<Construction&>::Handle _returnedHandle = 0;
};

}  // namespace pw
