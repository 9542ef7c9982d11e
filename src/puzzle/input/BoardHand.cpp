#include "puzzle/input/BoardHand.h"

#include "engine/core/Rect.h"
#include "puzzle/Construction.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

bool BoardHand::CanFollow() const { return _board.isCurrentPuzzle && !_board.isPlaying() && held(); }

Construction* BoardHand::held() const { return _board.currentPlaceObj.Get(); }

void BoardHand::BeginHold(Construction& piece) { _board.AttachConstruction(&piece); }

void BoardHand::DragTo(engine::Vector2 fingerWorld) { _board.DragConstructionTo(fingerWorld); }

void BoardHand::Release() {
    if (held()) _board.HandlePlaceConstruction();
}

void BoardHand::Cancel() {
    if (!held()) return;
    // The board drops a piece where it was last dragged, so one carried far
    // outside the drop area cannot land: a bar is out of bounds, a joint is far
    // from every anchor.
    engine::Rect area = _board.GetBounds();
    const float away = area.width + area.height + 10.0f;
    _board.DragConstructionTo({area.xMax() + away, area.yMax() + away});
    _board.HandlePlaceConstruction();
}

}  // namespace pw
