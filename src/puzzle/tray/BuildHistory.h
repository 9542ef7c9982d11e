#pragma once
// Undo and redo of the player's build on one board, a clear that gives every
// piece back, and putting a remembered build back in place.
//
// The history is a list of builds: what the player's pieces (those the tray made)
// lie where after each drop that changed something. Undo and redo move along the
// list and make the board hold that build again, the way a player would: a piece
// that must go is picked up and dropped off the board (the tray counts it back),
// one that must come is made by its tray button and dropped on its slot or anchor
// (the tray counts it off). Every such drop asks for a road search, so the road
// and the Go button follow each step. The board's own pieces are never touched.
//
// A step that would change the build never happens while the board runs or a
// piece is in the hand.
#include <compare>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace pw {

class Construction;
class ItemTray;
class PuzzleObject;

// One of the player's pieces and where it lies: a bar in its slot (by the slot's
// name) or a joint on its anchor (column and row).
struct BuiltPiece {
    std::string piece;
    std::string slot;
    int x = -1;
    int y = -1;
    bool isBar() const { return !slot.empty(); }
    auto operator<=>(const BuiltPiece&) const = default;
};

// A whole build, sorted, so two builds compare equal when they hold the same pieces.
using Build = std::vector<BuiltPiece>;

class BuildHistory : public engine::Component {
public:
    // The board's history, added to its object on first use.
    static BuildHistory& Of(PuzzleObject& board);

    // Starts the history from the build on the board now, with the tray that
    // makes and takes back its pieces. Called when the board becomes current.
    void Begin(ItemTray& tray);

    // The player's pieces on the board now (looked up on the board).
    Build Current() const;
    // The same while the hand is empty, as the history last saw it after a drop or
    // a step: nothing is looked up.
    const Build& build() const;
    bool CanUndo() const;
    bool CanRedo() const;
    // One step back or forward; false when there is none or the board may not change now.
    bool Undo();
    bool Redo();
    // Every piece of the player's back to the tray, as one step that undo takes back.
    bool Clear();
    // Makes the board hold `build` as far as the tray's stock and the board allow
    // (pieces the player placed since are given back first), as one step. Whether
    // the board holds exactly `build` afterwards.
    bool Put(const Build& build);
    // Whether the history's steps may change the board now: not running, hand empty.
    bool MayChange() const;

    int steps() const { return static_cast<int>(_builds.size()); }
    int position() const { return _at; }

    // After every step of the history, and after every drop that made a new one.
    engine::Event<> Changed;

    void OnDestroy() override;

private:
    // Makes the board hold `target` without touching the history.
    void Restore(const Build& target);
    // The current step becomes what the board holds after it.
    void Settle();
    // A drop ended: a new build becomes the last step (the redo steps are dropped).
    void Record();
    bool Remove(const BuiltPiece& piece);
    bool Add(const BuiltPiece& piece);
    PuzzleObject* board() const;

    engine::Ref<ItemTray> _tray;
    std::vector<Build> _builds;
    int _at = 0;
    bool _restoring = false;
    bool _listening = false;
    engine::Event<>::Handle _dropHandle = 0;
};

}  // namespace pw
