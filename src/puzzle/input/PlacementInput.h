#pragma once
// The finger that carries the piece in a board's hand. Whoever puts a piece in
// the hand during a press (a tray button making one, a placed piece picked up
// again) hands that finger over with Take; from then on the piece follows it,
// every frame, and is dropped where the finger lifts. A finger taken away before
// it lifts (a modal layer opening over the board, the system cancelling the
// touch) calls the drop off: the piece lands nowhere (PiecePlacement::Cancel).
//
// The board reads no input itself: a piece in the hand that no finger was handed
// to stays where it is until a caller moves and drops it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
struct PointerEventData;
}

namespace pw {

class PuzzleObject;

class PlacementInput : public engine::Component {
public:
    // The board's finger receiver, added to the board's object on first use. A
    // touch on the board's own area also reaches that object; the receiver hears
    // only the finger it was handed.
    static PlacementInput& Of(PuzzleObject& board);

    // Called with the press of a pointer callback that has just put a piece in the
    // board's hand: that finger carries it now, and the piece moves to it at once.
    // False, with nothing changed, while the hand may not follow a finger (another
    // board is current, the board runs, the hand is empty) or the pointer is up.
    bool Take(const engine::PointerEventData& press);
    // Whether a finger carries the piece now.
    bool following() const { return _following; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    engine::Ref<PuzzleObject> board;

private:
    bool _following = false;
    int _pointerId = 0;
};

}  // namespace pw
