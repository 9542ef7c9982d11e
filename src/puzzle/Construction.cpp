/*
 * Turns a touch on a piece into a ClickAction and, if the piece is then the one its board holds,
 * hands the pointer to PlacementInput. It also finds the piece's own Bar, Joint and body.
 */
#include "puzzle/Construction.h"

#include "engine/core/GameObject.h"
#include "puzzle/Bar.h"
#include "puzzle/Joint.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/input/PlacementInput.h"

namespace pw {

void Construction::TouchDown() {
    if (!isClickable) return;
    ClickAction.Raise(*this);
}

void Construction::SetColliderActive(bool active) {
    engine::BoxCollider2D* box = boxCollider.Get();
    if (!box) return;
    if (&box->gameObject() == &gameObject()) {
        box->SetEnabled(active);
    } else {
        box->gameObject().SetActive(active);
    }
}

void Construction::Awake() { RefreshOwnParts(); }

void Construction::Start() { RefreshOwnParts(); }

void Construction::OnPointerDown(const engine::PointerEventData& e) {
    TouchDown();
    // Picked up into its board's hand: the finger that touched it carries it on.
    PuzzleObject* board = gameObject().GetComponentInParent<PuzzleObject>();
    // Must come after TouchDown, because a ClickAction listener may have just made this piece the
    // held one.
    if (board && board->currentPlaceObj() == this) PlacementInput::Of(*board).Take(e);
}

void Construction::RefreshOwnParts() {
    bar = gameObject().GetComponent<Bar>();
    joint = gameObject().GetComponent<Joint>();
    // A body that is already set is kept, while bar and joint are looked up afresh on both calls.
    if (!rigidBody) rigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
}

}  // namespace pw
