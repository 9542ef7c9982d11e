#pragma once
// The tutorial of one board: for the step shown, the target slot or anchor lights
// up and the tutorial hand travels, over and over, from the piece's source (its
// tray button, or the piece already on the board) to the target. A successful
// placement anywhere on the board hides the hand and, when the board has a
// further step, shows that one.
//
// A component on the board's object, next to its PuzzleObject. It runs only on a
// board whose enableTutorial is set; the level starts it (StartTutorial) once play
// is open. The hand and the tray are the first of their kind in the loaded scenes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "puzzle/tutorial/TutorialStep.h"

namespace pw {

class Construction;
class CreateButton;
class CreateButtonGroup;
class PieceCatalogue;
class PuzzleObject;
class TutorialHand;

class BoardTutorial : public engine::Component {
public:
    // Shows the current step (the first until a piece has been placed).
    void StartTutorial();
    // Lights the target of step `index` and sends the hand from the piece's
    // source to it. A tray kind without a button lights the target only; no hand
    // in the scene, likewise. An index outside tutorialSteps is logged and ignored.
    void PlayTutorialStep(int index);
    // A piece was placed on the board: the hand hides, and the next step (if any,
    // and advanceOnPlace) is shown.
    void PiecePlaced();

    // The tray button of the step's kind (hidden ones included), or null.
    CreateButton* ButtonFor(const TutorialStep& step) const;

    void Start() override;
    void OnDestroy() override;

    std::vector<TutorialStep> tutorialSteps;
    // After a placement, go on to the next step; off, the first step is the only one.
    bool advanceOnPlace = true;
    // Tells a tray kind's family and id from its template path when the tray has no
    // button for it (without it, such a step lights nothing).
    std::shared_ptr<const PieceCatalogue> catalogue;

    int tutorialStep() const { return _tutorialStep; }
    TutorialHand* tutorialHand() const;
    CreateButtonGroup* buttonGroup() const;
    PuzzleObject* board() const;

private:
    void FindInterface();
    void Listen();
    void Forget();
    void OnDropEnded();
    // Lights the target for a piece of this family and id; false when the target
    // is not of the kind the piece goes on.
    bool HighlightTarget(const TutorialStep& step, bool isJoint, const std::string& id);
    void ClearTarget(const TutorialStep& step);
    bool ScreenPointOf(engine::Vector2 world, engine::Vector2& screen) const;

    int _tutorialStep = 0;
    engine::Ref<TutorialHand> _tutorialHand;
    engine::Ref<CreateButtonGroup> _buttonGroup;
    engine::Ref<PuzzleObject> _board;

    // What the running drop is: a new piece from the tray, and whether it was
    // reported placed (new) or given back (from the board).
    bool _pieceIsNew = false;
    bool _newPlaced = false;
    bool _returned = false;
    engine::Event<>::Handle _attachHandle = 0;
    engine::Event<Construction&>::Handle _placedHandle = 0;
    engine::Event<Construction&>::Handle _returnedHandle = 0;
    engine::Event<>::Handle _dropHandle = 0;
};

}  // namespace pw
