#include "puzzle/input/PlacementInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/PiecePlacement.h"

namespace pw {
namespace {

// The hand a finger may move now: the board is the current one, it is being
// built (not running) and it holds a piece.
PiecePlacement* FollowableHand(PuzzleObject& board) {
    return board.TakesInput() && board.placement().isHolding() ? &board.placement() : nullptr;
}

}  // namespace

PlacementInput& PlacementInput::Of(PuzzleObject& board) {
    if (auto* existing = board.gameObject().GetComponent<PlacementInput>()) return *existing;
    auto* input = board.gameObject().AddComponent<PlacementInput>();
    input->board = &board;
    return *input;
}

bool PlacementInput::Take(const engine::PointerEventData& press) {
    PuzzleObject* b = board.Get();
    engine::EventSystem* events = engine::EventSystem::Find();
    if (!b || !events || !FollowableHand(*b)) return false;
    // Following before the hand-off, which may tell this receiver of the press at once.
    _following = true;
    _pointerId = press.pointerId;
    if (events->HandOff(press.pointerId, *this)) return true;
    _following = false;
    return false;
}

void PlacementInput::OnPointerDown(const engine::PointerEventData& e) {
    PuzzleObject* b = board.Get();
    if (!_following || e.pointerId != _pointerId || !b) return;
    if (PiecePlacement* hand = FollowableHand(*b)) hand->DragTo(e.worldPosition.xy());
}

void PlacementInput::OnDrag(const engine::PointerEventData& e) {
    PuzzleObject* b = board.Get();
    if (!_following || e.pointerId != _pointerId || !b) return;
    if (PiecePlacement* hand = FollowableHand(*b)) hand->DragTo(e.worldPosition.xy());
}

void PlacementInput::OnPointerUp(const engine::PointerEventData& e) {
    PuzzleObject* b = board.Get();
    if (!_following || e.pointerId != _pointerId) return;
    _following = false;
    if (!b) return;
    PiecePlacement* hand = FollowableHand(*b);
    if (!hand) return;
    if (e.canceled) {
        hand->Cancel();
        return;
    }
    // The drop is where the finger lifts, through the view as it is now.
    hand->DragTo(e.worldPosition.xy());
    hand->Release();
}

}  // namespace pw
