#pragma once
// The piece in a board's hand as a finger moves it: the few operations touch
// input needs of a board's placing, and nothing more.
//
//   BoardHand hand(board);
//   hand.BeginHold(piece);    // from the tray (board.isPlaceNew) or off the board
//   hand.DragTo(finger);      // every frame the finger is down
//   hand.Release();           // the finger lifts: placed, or destroyed
//
// Input talks to the board only through this class, so the board's placing can
// change shape without the input noticing.
#include "engine/core/Vector2.h"

namespace pw {

class Construction;
class PuzzleObject;

class BoardHand {
public:
    explicit BoardHand(PuzzleObject& board) : _board(board) {}

    // Whether a finger may move the hand now: the board is the current one, it is
    // being built (not running) and it holds a piece.
    bool CanFollow() const;
    Construction* held() const;

    // Puts a piece in the hand (scaled by the board when it is new from the tray).
    void BeginHold(Construction& piece);
    // The finger is at this world point: the piece floats yOffset above it and
    // the highlights follow.
    void DragTo(engine::Vector2 fingerWorld);
    // The finger lifts: the piece is placed where it is legal to, else destroyed
    // (and given back to the tray when it had been picked up from the board).
    void Release();
    // The drag is called off (the finger was taken away): the piece lands
    // nowhere. A new piece is gone, its count never taken; a piece picked up from
    // the board goes back to the tray.
    void Cancel();

private:
    PuzzleObject& _board;
};

}  // namespace pw
