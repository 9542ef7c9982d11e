#pragma once
// The tray as the level keeps it for the current board: one button per line of
// the board's stock, counts that follow the board's placements, and the group
// shown while a piece is in hand and hidden when nothing is left.
//
// Life: Fill for each board as it becomes current, then Listen to it: the level,
// the Sandbox's tray and the tests all wire a board to its tray this one way. A
// piece is counted off when it is placed
// (PlaceSuccessHandle) and counted back when a piece taken off the board is
// dropped where it cannot go (DestroySuccessHandle). A button with nothing left
// shrinks away; one whose piece comes back grows back with count 1.
//
// The step buttons beside the tray are kept stepping by whole buttons: their
// step follows the content's width.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "puzzle/PieceKind.h"

namespace pw {

class Construction;
class CreateButton;
class CreateButtonGroup;
class PieceCatalogue;
class PuzzleObject;
class ScrollButton;

class ItemTray : public engine::Component {
public:
    // Clears the group and makes a button from buttonTemplate for every line of the
    // board's items2, in order (a line of amount 0 starts hidden at scale 0), adds
    // the amounts to itemCount, then updates the group's pivot and visibility.
    // Returns whether some line is a joint kind (whatever its amount): the board
    // then needs hasJoint and PrepareJointHighlight.
    bool Fill(PuzzleObject& board, const PieceCatalogue& catalogue);

    // Follows a board's events: placed and returned pieces, a piece taken in hand
    // (the group shows), the end of every drop (scrolling back on, visibility).
    // Forgets the board listened to before.
    void Listen(PuzzleObject& board);
    void Forget();

    // Every shown button of the piece's kind counts one off; one reaching 0
    // shrinks away and is hidden SHRINK_DURATION later. itemCount goes down once.
    void PlaceSuccessHandle(Construction& piece);
    // Every button of the piece's kind, hidden ones included, counts one back; a
    // hidden one is shown and grows back. An empty tray shows again.
    void DestroySuccessHandle(Construction& piece);
    // A piece in hand: the group shows and the row stops scrolling.
    void AttachHandle();
    // The end of a drop: the row scrolls again and the group hides when empty.
    void HandlePlaceConstructionHandle();

    // The buttons under the group's content, in order.
    std::vector<CreateButton*> buttons(bool includeHidden = true) const;
    // The first button of a kind, hidden ones included; null when none.
    CreateButton* ButtonFor(const std::string& id) const;
    // The catalogue's kind whose template is `created`; null when none.
    static const PieceKind* KindOf(const PieceCatalogue& catalogue, const std::string& created);

    void LateUpdate() override;
    void OnDestroy() override;

    engine::Ref<CreateButtonGroup> group;
    std::string buttonTemplate;  // empty: CreateButton::TEMPLATE
    // The step buttons beside the tray, kept stepping by whole buttons (none: leave them).
    std::vector<engine::Ref<ScrollButton>> scrollButtons;

    static constexpr float SHRINK_DURATION = 0.2f;

private:
    // The one switch of the row's scroll view: off from a piece taken in hand to its drop.
    void SetScrolling(bool on);
    // Whole-button steps for the step buttons; the position bar only while the row scrolls.
    void UpdateScrollControls();

    engine::Ref<PuzzleObject> _board;
    engine::Event<Construction&>::Handle _placedHandle = 0;
    engine::Event<Construction&>::Handle _returnedHandle = 0;
    engine::Event<>::Handle _attachHandle = 0;
    engine::Event<>::Handle _dropHandle = 0;
    int _openAtStartFrames = 0;
    static constexpr int OPEN_AT_START_FRAMES = 3;
    float _lastContentWidth = -1.0f;
    float _lastViewWidth = -1.0f;
};

}  // namespace pw
