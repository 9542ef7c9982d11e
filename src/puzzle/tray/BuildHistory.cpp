/*
 * Moves a board between remembered builds by applying only the difference between what lies there
 * and what is wanted. A finished drop reaches Record, which adds the new build behind the step at
 * _at. Undo and Redo shift _at, then Restore changes the board and Settle corrects the stored
 * step; Put restores a given build and records it as a new step. Restore makes drops of its own,
 * so _restoring keeps Record from storing them. Begin has to run first: without a tray, MayChange
 * refuses and Record does nothing.
 */
#include "puzzle/tray/BuildHistory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

namespace pw {

namespace {

// `from` less every piece of `less`, each taken away once.
Build Without(Build from, const Build& less) {
    for (const BuiltPiece& p : less) {
        // Duplicates count singly: {A, A, B} less {A} leaves {A, B}. A piece that is not found
        // takes nothing away.
        auto at = std::find(from.begin(), from.end(), p);
        if (at != from.end()) from.erase(at);
    }
    return from;
}

}  // namespace

BuildHistory& BuildHistory::Of(PuzzleObject& board) {
    if (auto* history = board.gameObject().GetComponent<BuildHistory>()) return *history;
    return *board.gameObject().AddComponent<BuildHistory>();
}

PuzzleObject* BuildHistory::board() const { return gameObject().GetComponent<PuzzleObject>(); }

void BuildHistory::Begin(ItemTray& tray) {
    _tray = &tray;
    // The build found here is step 0, so undo cannot go behind it and _builds is not empty from
    // now on.
    _builds = {Current()};
    _at = 0;
    PuzzleObject* b = board();
    // Begin may run again for the same board; a second subscription would call Record twice for
    // each drop.
    if (b && !_listening) {
        engine::Ref<BuildHistory> self(this);
        _dropHandle = b->HandlePlaceConstructionCallback.Add([self] {
            if (BuildHistory* h = self.Get()) h->Record();
        });
        _listening = true;
    }
    Changed.Raise();
}

void BuildHistory::OnDestroy() {
    PuzzleObject* b = board();
    if (b && _listening) b->HandlePlaceConstructionCallback.Remove(_dropHandle);
    _listening = false;
}

Build BuildHistory::Current() const {
    Build build;
    PuzzleObject* b = board();
    if (!b) return build;
    const Construction* inHand = b->currentPlaceObj();
    for (Bar* bar : b->gameObject().GetComponentsInChildren<Bar>()) {
        Block* slot = bar->block.Get();
        // A piece in the hand is already a child of the board, so it has to be left out by hand.
        if (!bar->fromTray || bar == inHand || !slot) continue;
        // The fields a piece does not use keep fixed values, because equality compares all four.
        build.push_back({bar->id, slot->gameObject().name(), -1, -1});
    }
    for (Joint* joint : b->gameObject().GetComponentsInChildren<Joint>()) {
        Anchor* anchor = joint->connectedAnchor.Get();
        if (!joint->fromTray || joint == inHand || !anchor) continue;
        build.push_back({joint->id, "", anchor->posX, anchor->posY});
    }
    // The order of the children must not matter, as vectors compare element by element.
    std::sort(build.begin(), build.end());
    return build;
}

const Build& BuildHistory::build() const {
    static const Build none;
    return _builds.empty() ? none : _builds[static_cast<std::size_t>(_at)];
}

bool BuildHistory::MayChange() const {
    PuzzleObject* b = board();
    return b && _tray && !b->isPlaying() && !b->currentPlaceObj() && b->isCurrentPuzzle();
}

bool BuildHistory::CanUndo() const { return MayChange() && _at > 0; }
bool BuildHistory::CanRedo() const { return MayChange() && _at + 1 < static_cast<int>(_builds.size()); }

bool BuildHistory::Undo() {
    if (!CanUndo()) return false;
    --_at;
    // _at has moved already, so Settle writes to the step that was just restored.
    Restore(_builds[static_cast<std::size_t>(_at)]);
    Settle();
    Changed.Raise();
    return true;
}

bool BuildHistory::Redo() {
    if (!CanRedo()) return false;
    ++_at;
    Restore(_builds[static_cast<std::size_t>(_at)]);
    Settle();
    Changed.Raise();
    return true;
}

bool BuildHistory::Clear() {
    if (!MayChange() || Current().empty()) return false;
    Put({});
    return true;
}

bool BuildHistory::Put(const Build& wanted) {
    if (!MayChange()) return false;
    // A sorted copy can be compared with Current. It also outlives Record, which may drop or move
    // the entry that a reference from build() points to.
    Build target = wanted;
    std::sort(target.begin(), target.end());
    Restore(target);
    Record();
    Changed.Raise();
    // False when stock ran out or a place was missing; the partial build is still kept as a step.
    return Current() == target;
}

void BuildHistory::Settle() {
    // A step the board could not take whole (a pin whose bar end is gone) is kept
    // as the board now holds it, so the history never claims what is not there.
    Build now = Current();
    if (!_builds.empty() && _builds[static_cast<std::size_t>(_at)] != now) _builds[static_cast<std::size_t>(_at)] = std::move(now);
}

void BuildHistory::Record() {
    if (_restoring || !_tray) return;
    Build now = Current();
    // A piece lifted and put back in the same place adds no step and leaves the redo steps alone.
    if (!_builds.empty() && _builds[static_cast<std::size_t>(_at)] == now) return;
    // With five builds and _at 2, this keeps three, the push makes four and _at becomes 3.
    _builds.resize(static_cast<std::size_t>(_at) + 1);
    _builds.push_back(std::move(now));
    _at = static_cast<int>(_builds.size()) - 1;
    Changed.Raise();
}

void BuildHistory::Restore(const Build& target) {
    const Build current = Current();
    // Both differences are taken before anything moves. From {A, B} to {B, C}, A leaves, C comes
    // and B stays untouched.
    const Build leaving = Without(current, target);
    const Build coming = Without(target, current);
    _restoring = true;
    // Joints come off before the bars they sit on, and bars go on before the
    // joints that need their ends.
    for (bool bars : {false, true}) {
        for (const BuiltPiece& p : leaving) {
            if (p.isBar() == bars) Remove(p);
        }
    }
    // Adding comes second because Add needs stock, and a piece that only changes place must first
    // be counted back.
    for (bool bars : {true, false}) {
        for (const BuiltPiece& p : coming) {
            if (p.isBar() == bars) Add(p);
        }
    }
    _restoring = false;
}

bool BuildHistory::Remove(const BuiltPiece& p) {
    PuzzleObject* b = board();
    if (!b) return false;
    Construction* found = nullptr;
    if (p.isBar()) {
        for (Bar* bar : b->gameObject().GetComponentsInChildren<Bar>()) {
            Block* slot = bar->block.Get();
            if (bar->fromTray && slot && bar->id == p.piece && slot->gameObject().name() == p.slot) found = bar;
        }
    } else {
        for (Joint* joint : b->gameObject().GetComponentsInChildren<Joint>()) {
            Anchor* anchor = joint->connectedAnchor.Get();
            if (joint->fromTray && anchor && joint->id == p.piece && anchor->posX == p.x && anchor->posY == p.y)
                found = joint;
        }
    }
    if (!found) return false;
    // Picked up and dropped off the board: the tray counts it back.
    b->ReClickConstructionHandle(*found);
    b->placement().Cancel();
    return true;
}

bool BuildHistory::Add(const BuiltPiece& p) {
    PuzzleObject* b = board();
    ItemTray* tray = _tray.Get();
    CreateButton* button = tray ? tray->ButtonFor(p.piece) : nullptr;
    if (!b || !button || button->count <= 0) return false;
    engine::Vector2 at;
    bool known = false;
    if (p.isBar()) {
        for (const auto& block : b->blocks()) {
            if (block && block->gameObject().name() == p.slot) {
                at = block->transform().position().xy();
                known = true;
            }
        }
    } else if (p.x >= 0 && p.x <= b->width() && p.y >= 0 && p.y <= b->height()) {
        // Both edges count: on a board of width 4, columns 0 to 4 pass.
        if (Anchor* anchor = b->GetAnchor(p.x, p.y)) {
            at = anchor->transform().position().xy();
            known = true;
        }
    }
    // The place is settled before the piece is made, or a piece without a goal would stay in the
    // hand.
    if (!known || !button->CreatePiece()) return false;
    // The piece floats yOffset above the point it is carried to.
    b->placement().DragTo({at.x, at.y - b->yOffset()});
    // True means the piece was released, not that it stayed; Settle and Put look at the board for
    // that.
    b->placement().Release();
    return true;
}

}  // namespace pw
