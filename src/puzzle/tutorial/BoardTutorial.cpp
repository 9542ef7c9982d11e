/*
 * Leads the player through a board's tutorial steps, lighting each step's target and showing a
 * hand that moves from the piece to it. Start subscribes to the board's events when its tutorial
 * is enabled; from then on the end of each drop decides whether a piece was placed. A placement
 * hides the hand, clears the current step and plays the next one. StartTutorial shows whichever
 * step is current, so placements made before it is called count. The step index is the shared
 * state: an index equal to the number of steps means finished.
 */
#include "puzzle/tutorial/BoardTutorial.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tutorial/TutorialHand.h"

namespace pw {

using engine::Ref;
using engine::Str;
using engine::Vector2;

// Before Start has stored the board, this looks it up on the object, so the methods that use it
// work that early too.
PuzzleObject* BoardTutorial::board() const {
    if (PuzzleObject* b = _board.Get()) return b;
    return gameObject().GetComponent<PuzzleObject>();
}

TutorialHand* BoardTutorial::tutorialHand() const { return _tutorialHand.Get(); }

CreateButtonGroup* BoardTutorial::buttonGroup() const { return _buttonGroup.Get(); }

void BoardTutorial::Start() {
    _board = gameObject().GetComponent<PuzzleObject>();
    PuzzleObject* b = _board.Get();
    if (!b) {
        engine::Log::Warning(Str("Board tutorial on ", gameObject().name(), ": no board on this object"));
        return;
    }
    // Checked once here: a board whose tutorial is off at this point gets no listeners, so its
    // placements do not move the steps on.
    if (!b->enableTutorial()) return;
    FindInterface();
    Listen();
}

void BoardTutorial::OnDestroy() { Forget(); }

void BoardTutorial::FindInterface() {
    // Each search runs only while its reference is empty, which lets PlayTutorialStep call this
    // for every step.
    if (!_tutorialHand) _tutorialHand = engine::FindFirstObjectOfType<TutorialHand>(true);
    if (!_buttonGroup) _buttonGroup = engine::FindFirstObjectOfType<CreateButtonGroup>(true);
}

void BoardTutorial::Listen() {
    PuzzleObject* b = _board.Get();
    // The drop handle doubles as the sign that we are listening, so a second call does not add the
    // listeners twice.
    if (!b || _dropHandle) return;
    // The callbacks hold a Ref and check it on every call, so an event raised after this component
    // is gone does nothing.
    Ref<BoardTutorial> self(this);
    Ref<PuzzleObject> boardRef(b);
    // The board tells a placement only for new pieces; a piece moved on the board
    // is placed when its drop ends without being given back.
    _attachHandle = b->AttachContructionAction.Add([self, boardRef] {
        BoardTutorial* t = self.Get();
        PuzzleObject* on = boardRef.Get();
        if (!t || !on) return;
        // Whether the piece is new is noted when it is taken in hand, because OnDropEnded needs it
        // to choose which flag to trust. The other two flags start afresh for this piece.
        t->_pieceIsNew = on->isPlaceNew();
        t->_newPlaced = false;
        t->_returned = false;
    });
    _placedHandle = b->PlaceSuccessAction.Add([self](Construction&) {
        if (BoardTutorial* t = self.Get()) t->_newPlaced = true;
    });
    _returnedHandle = b->DestroySuccessAction.Add([self](Construction&) {
        if (BoardTutorial* t = self.Get()) t->_returned = true;
    });
    // Relies on the board raising its placed or returned event before this one; OnDropEnded reads
    // the flags those events set.
    _dropHandle = b->HandlePlaceConstructionCallback.Add([self] {
        if (BoardTutorial* t = self.Get()) t->OnDropEnded();
    });
}

void BoardTutorial::Forget() {
    if (PuzzleObject* b = _board.Get()) {
        b->AttachContructionAction.Remove(_attachHandle);
        b->PlaceSuccessAction.Remove(_placedHandle);
        b->DestroySuccessAction.Remove(_returnedHandle);
        b->HandlePlaceConstructionCallback.Remove(_dropHandle);
    }
    // Zero handles let Listen subscribe again; they are reset even when the board is already gone.
    _attachHandle = _dropHandle = 0;
    _placedHandle = _returnedHandle = 0;
}

void BoardTutorial::OnDropEnded() {
    // A new piece counts only if the board reported it placed; a moved one counts unless it was
    // given back. So a new piece dropped where it cannot go gives false, and a board piece moved
    // to another slot gives true.
    bool placed = _pieceIsNew ? _newPlaced : !_returned;
    _pieceIsNew = _newPlaced = _returned = false;
    if (placed) PiecePlaced();
}

// Any placed piece moves the tutorial on; it is not compared with the piece or target the step
// names.
void BoardTutorial::PiecePlaced() {
    PuzzleObject* b = board();
    if (!b || !b->enableTutorial()) return;
    // The hand goes away on every placement, even when the step then stays because advanceOnPlace
    // is off or the board is playing.
    if (TutorialHand* hand = _tutorialHand.Get()) hand->Hide();
    if (!advanceOnPlace || b->isPlaying()) return;
    if (_tutorialStep < 0 || static_cast<std::size_t>(_tutorialStep) >= tutorialSteps.size()) return;
    // Done with this step: its light goes out with it, wherever the piece went.
    ClearTarget(tutorialSteps[static_cast<std::size_t>(_tutorialStep)]);
    // After the last step the index stays at the size: with three steps it goes from 2 to 3,
    // nothing more is played, and StartTutorial returns at once.
    ++_tutorialStep;
    if (static_cast<std::size_t>(_tutorialStep) < tutorialSteps.size()) PlayTutorialStep(_tutorialStep);
}

void BoardTutorial::StartTutorial() {
    // The level starts the tutorial after a short delay; pieces placed meanwhile
    // have already walked it on, and a finished one has nothing left to show.
    if (static_cast<std::size_t>(_tutorialStep) >= tutorialSteps.size()) return;
    PlayTutorialStep(_tutorialStep);
}

// Finds the tray button a step's hand starts from. With a kind from the catalogue, buttons are
// matched by its id; without a catalogue, or for a template it does not know, by the template name
// itself. Null when there is no group or no match.
CreateButton* BoardTutorial::ButtonFor(const TutorialStep& step) const {
    CreateButtonGroup* group = _buttonGroup.Get();
    if (!group) return nullptr;
    std::string id;
    if (const PieceCatalogue* kinds = catalogue.get()) {
        if (const PieceKind* kind = ItemTray::KindOf(*kinds, step.item.created)) id = kind->id;
    }
    for (CreateButton* button : group->gameObject().GetComponentsInChildren<CreateButton>(true)) {
        // Pieces of a kind are told apart by id; a step names its kind by template.
        if (id.empty() ? button->created == step.item.created : button->createdId == id) return button;
    }
    return nullptr;
}

// Lights the slot or anchor a step points at. A joint needs an Anchor and a bar needs a Block; a
// target of the wrong sort is logged and gives false. A missing board or target gives false
// without a message.
bool BoardTutorial::HighlightTarget(const TutorialStep& step, bool isJoint, const std::string& id) {
    PuzzleObject* b = board();
    engine::GameObject* target = step.position.Get();
    if (!b || !target) return false;
    if (isJoint) {
        if (Anchor* anchor = target->GetComponent<Anchor>()) {
            anchor->Highlight(id);
            return true;
        }
    } else if (Block* slot = target->GetComponent<Block>()) {
        // Every orientation shows the horizontal road highlight.
        slot->Highlight(PuzzleObject::ROAD_HORIZONTAL, b->scale());
        return true;
    }
    engine::Log::Warning(Str("Board ", b->gameObject().name(), ": tutorial step ", _tutorialStep, " targets ",
                             target->name(), ", which is no ", isJoint ? "anchor" : "slot"));
    return false;
}

void BoardTutorial::ClearTarget(const TutorialStep& step) {
    engine::GameObject* target = step.position.Get();
    if (!target) return;
    // A step does not record which sort of highlight it lit, so both are cleared.
    if (Block* slot = target->GetComponent<Block>()) slot->ClearHighlight();
    if (Anchor* anchor = target->GetComponent<Anchor>()) {
        if (JointHighlight* marker = anchor->jointHighlight.Get()) marker->StopHighlight();
    }
}

bool BoardTutorial::ScreenPointOf(Vector2 world, Vector2& screen) const {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera `screen` is left untouched, so callers must check the result before
    // using it.
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(world);
    return true;
}

void BoardTutorial::PlayTutorialStep(int index) {
    PuzzleObject* b = board();
    if (!b) return;
    if (index < 0 || static_cast<std::size_t>(index) >= tutorialSteps.size()) {
        engine::Log::Error(Str("Board ", b->gameObject().name(), ": no tutorial step ", index, " (it has ",
                               tutorialSteps.size(), ")"));
        return;
    }
    // The interface may have come into the scene after the board's first frame.
    FindInterface();
    const TutorialStep& step = tutorialSteps[static_cast<std::size_t>(index)];
    std::vector<Vector2> wayPoints;

    // A step that names a piece already on the board starts from that piece; the tray is consulted
    // only when there is none.
    if (Construction* piece = step.construction.Get()) {
        const bool isJoint = piece->type == ConstructionType::Joint;
        // The target is lit before the hand's path is worked out, so it still shows when no camera
        // or button is found and the hand is skipped.
        HighlightTarget(step, isJoint, piece->id);
        Vector2 from;
        if (!ScreenPointOf(piece->transform().position().xy(), from)) return;
        wayPoints.push_back(from);
    } else {
        // The kind's family and id: from the catalogue, else from its tray button.
        CreateButton* button = ButtonFor(step);
        const PieceKind* kind = catalogue ? ItemTray::KindOf(*catalogue, step.item.created) : nullptr;
        if (kind) {
            // Everything but a bar goes to an anchor, so balloons, weights and portals are treated
            // like joints here.
            HighlightTarget(step, kind->kind != PieceKind::Kind::Bar, kind->id);
        } else if (button) {
            HighlightTarget(step, button->createdType == ConstructionType::Joint, button->createdId);
        } else {
            engine::Log::Warning(Str("Board ", b->gameObject().name(), ": tutorial step ", index, " names kind ",
                                     step.item.created, ", which neither the catalogue nor the tray knows"));
        }
        if (!button) return;
        // The tray is on the interface, whose world positions are screen points.
        wayPoints.push_back(button->transform().position().xy());
    }

    engine::GameObject* target = step.position.Get();
    Vector2 to;
    if (!target || !ScreenPointOf(target->transform().position().xy(), to)) return;
    // The path is always two screen points, start then target; both must be in screen space
    // because the hand gets them as one list.
    wayPoints.push_back(to);
    if (TutorialHand* hand = _tutorialHand.Get()) hand->ShowTutorial(wayPoints);
}

}  // namespace pw
