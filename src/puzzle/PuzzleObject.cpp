/*
 * Joins the parts of a board (grid, placement, road search, preview and structure) and turns their
 * callbacks into the events its listeners hear. Placing a road bar or refusing a piece starts a
 * road calculation, and a found road plays the preview before the callback is raised. Run joins
 * the bars, sets the structure moving and sends the stickman off. The run then ends in Win or
 * GameOver, whichever comes first, because both check and clear the same playing flag.
 */
#include "puzzle/PuzzleObject.h"

#include "common/ISoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/Portal.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/StartPosition.h"

namespace pw {

using engine::Log;
using engine::Ref;

// Another name for the same list, not a copy, so it does not matter which of the two is
// initialised first.
const std::vector<std::string>& PuzzleObject::PlaceWoodSounds = PiecePlacement::PlaceWoodSounds;

// The parts keep a reference to this component and reach its object only when
// called, so they may be made before the component is on its object.
PuzzleObject::PuzzleObject()
    : _grid(*this),
      _placement(*this, _grid,
                 PiecePlacement::Hooks{
                     .attached = [this] { AttachContructionAction.Raise(); },
                     .placedNew = [this](Construction& piece) { PlaceSuccessAction.Raise(piece); },
                     .returned = [this](Construction& piece) { DestroySuccessAction.Raise(piece); },
                     .dropEnded = [this] { HandlePlaceConstructionCallback.Raise(); },
                     .roadChanged = [this] { CalculateRoad(); },
                     .playSound = [this](const std::string& sound) { PlaySound(sound); },
                 }),
      _road(*this, _grid),
      _preview(*this),
      _structure(*this, _grid,
                 StructureBuilder::Hooks{
                     .roadBroken = [this] { GameOver(FailureReason::BarBroke); },
                     .danger =
                         [this](bool danger) {
                             // Looked up at each call, since the stickman is handed over after
                             // construction and may be missing.
                             if (Character* stickman = _character.Get()) stickman->SetDanger(danger);
                         },
                 }) {
    _road.onRoadFound = [this] { OnRoadFound(); };
    _road.RoadChanged.Add([this](bool valid) { RoadChangedAction.Raise(valid); });
}

// ---------------------------------------------------------------- hand-over

void PuzzleObject::SetSize(int width, int height, float scale, float yOffset) {
    _grid.SetSize(width, height, scale, yOffset);
}

void PuzzleObject::SetStartPosition(StartPosition* marker) { _startPosition = marker; }
void PuzzleObject::SetCheckPoint(CheckPoint* goal) { _checkPoint = goal; }
StartPosition* PuzzleObject::startPosition() const { return _startPosition.Get(); }
CheckPoint* PuzzleObject::checkPoint() const { return _checkPoint.Get(); }
void PuzzleObject::SetCharacter(Character* stickman) { _character = stickman; }
Character* PuzzleObject::character() const { return _character.Get(); }
ISoundPlayer* PuzzleObject::audioController() const { return _audioController.Get(); }

// Null is accepted and leaves the board silent.
void PuzzleObject::SetAudioController(ISoundPlayer* player) {
    _audioController = player;
    _hasAudioController = player != nullptr;
}

void PuzzleObject::PlaySound(const std::string& sound) {
    if (!_hasAudioController) return;
    if (ISoundPlayer* player = _audioController.Get()) player->PlayOneShot(sound, 1.0f);
}

// ---------------------------------------------------------------- lifecycle

void PuzzleObject::Awake() {
    BaseController::Awake();
    _grid.FindContainers();
    // Both markers are overwritten by what the search finds, even by nothing, so a marker handed
    // over through the setters must come after Awake to stay.
    _startPosition = gameObject().GetComponentInChildren<StartPosition>(true);
    _checkPoint = gameObject().GetComponentInChildren<CheckPoint>(true);
    // Bars meet on shared pins and would push each other apart there.
    engine::Physics2D::IgnoreLayerCollision(Bar::LAYER, Bar::LAYER, true);
    // Takes the area layer out of collisions with layers 0 to 31, its own included.
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(AREA_LAYER, layer, true);
}

void PuzzleObject::Start() {
    BaseController::Start();
    EnsureSetUp();
}

// May be called ahead of Start by code that needs the board wired; later calls do nothing. The
// flag is set before the work, so a nested call cannot add the callbacks twice.
void PuzzleObject::EnsureSetUp() {
    if (_isSetUp) return;
    _isSetUp = true;
    // The callbacks below are stored in other objects and may fire after the board is gone, so
    // they hold a checked reference instead of this.
    Ref<PuzzleObject> self(this);
    if (CheckPoint* goal = _checkPoint.Get()) {
        goal->OnCollisionWithCharacter.Add([self] {
            if (PuzzleObject* board = self.Get()) board->Win();
        });
    }
    auto reclick = [self](Construction& c) {
        if (PuzzleObject* board = self.Get()) board->ReClickConstructionHandle(c);
    };
    // Pieces the level placed: pick-up wiring and slot back-references.
    // Authored pieces hold still until the board runs.
    for (Bar* bar : gameObject().GetComponentsInChildren<Bar>()) {
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetIsKinematic(true);
        // Switches off the whole object that carries the collider, so the collider must sit on a
        // child of the bar and not on the bar's own object.
        if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(false);
        if (bar->isClickable) bar->ClickAction.Add(reclick);
    }
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) {
        joint->Prepare();
        if (joint->isClickable) joint->ClickAction.Add(reclick);
    }
    _grid.LinkPieces();
    auto portals = gameObject().GetComponentsInChildren<Portal>();
    // Comes after every joint has been prepared, and hands over the portals found on the board at
    // this moment.
    _road.SetPortals({portals.begin(), portals.end()});
}

void PuzzleObject::OnEnable() {
    // Deactivating the board stops its routines; a search left half done goes on.
    _road.ResumeSearch();
}

// ---------------------------------------------------------------- road

void PuzzleObject::OnRoadFound() {
    RenderRoadAnimation();
    RoadValidCallback.Raise();
}

void PuzzleObject::RenderRoadAnimation() {
    // Serves a found road and an invalid one alike; the search's canGo result is passed along with
    // the paths and their costs.
    _preview.RenderRoadAnimation(_road.possiblePaths(), _road.possibleCosts(), _grid.start(), _road.canGo(),
                                 _grid.scale());
}

void PuzzleObject::PlayInvalidRoadAnimation() {
    PlayCharacterInvalidRoadAnimation();
    RenderRoadAnimation();
}

void PuzzleObject::PlayCharacterInvalidRoadAnimation() {
    // Without a stickman the preview alone plays.
    Character* stickman = _character.Get();
    if (!stickman) return;
    // A stickman without an animation handle is skipped quietly.
    if (CharacterAnimationHandle* handle = stickman->animationHandle.Get()) handle->PlayInvalidRoadAnimation();
}

// ---------------------------------------------------------------- run

void PuzzleObject::Run() {
    if (_isPlaying) return;
    // The report and the portals' marks are cleared together, so the cause of an earlier loss
    // cannot show up as the reason for this one.
    _report = RunReport{};
    for (Portal* portal : gameObject().GetComponentsInChildren<Portal>()) portal->ledNowhere = false;
    _structure.CollectBars();
    for (const auto& ref : _grid.blocks()) {
        Block* slot = ref.Get();
        // Every bar in a slot has its joints worked out before JointAll makes the connections
        // below.
        if (slot && slot->isOccupied) CalculateJoint(slot->bar.Get());
    }
    // Set before anything moves: GameOver ignores calls while this is false, so a bar breaking
    // during the start would otherwise go unnoticed.
    _isPlaying = true;
    _jointSuccess = JointAll();
    _structure.SetInMotion();
    if (Character* stickman = _character.Get()) stickman->Run();
    _grid.ShowGridLines(false);
    if (_enableTutorial) {
        for (const auto& ref : _grid.anchors()) {
            Anchor* anchor = ref.Get();
            if (anchor && anchor->jointHighlight) anchor->jointHighlight->StopHighlight();
        }
    }
    // A failed join is acted on only after the whole start has run. If a break has already ended
    // the run by then, this call does nothing.
    if (!_jointSuccess) {
        Log::Info("Some road not connected to any joint => Gameover");
        GameOver(FailureReason::RoadNotJoined);
    }
}

void PuzzleObject::Win() {
    // The first outcome counts: reaching the goal after a loss, or touching it a second time,
    // changes nothing.
    if (!_isPlaying) return;
    _isPlaying = false;
    Log::Info("===> WIN");
    _structure.Freeze();
    if (Character* stickman = _character.Get()) stickman->Win();
    WinAction.Raise();
}

// For a loss whose cause the caller does not know. The portals' marks and the first break are
// gathered first because FallReason works from the report, and its answer goes to the overload
// below.
void PuzzleObject::GameOver() {
    if (!_isPlaying) return;
    for (Portal* portal : gameObject().GetComponentsInChildren<Portal>()) {
        if (portal->ledNowhere) _report.portalLedNowhere = true;
    }
    _report.firstBreak = _structure.firstBreak();
    GameOver(_report.FallReason());
}

void PuzzleObject::GameOver(FailureReason why) {
    if (!_isPlaying) return;
    // Read before BreakApart, so that breaking the rest of the structure cannot affect what is
    // reported as the first break.
    _report.firstBreak = _structure.firstBreak();
    _report.reason = why;
    Log::Info("===> Gameover");
    // Cleared before BreakApart, so a roadBroken call arriving from it returns at once instead of
    // ending the run again.
    _isPlaying = false;
    PlaySound(BROKEN_BRIDGE);
    _structure.BreakApart();
    Character* stickman = _character.Get();
    // Tested before the stickman is told of the loss, as that may change its state. LostAction is
    // raised right away, while GameOverAction waits for the delay and is started here only for a
    // stickman who has set off and is no longer on the road.
    if (stickman && stickman->isStart && !stickman->isOnRoad) StartRoutine(DelayGameOver());
    if (stickman) stickman->Gameover();
    LostAction.Raise();
}

// Starts the delay itself, so GameOverAction follows even when the stickman is missing or still on
// the road.
void PuzzleObject::ForceGameOver() {
    if (!_isPlaying) return;
    GameOver();
    StartRoutine(DelayGameOver());
}

// Runs as a routine of the board, so deactivating the board during the wait stops it and the event
// is not raised.
engine::Routine PuzzleObject::DelayGameOver() {
    Log::Info("CALL DELAY GAMEOVER");
    co_await engine::WaitForSeconds(DELAY_GAME_OVER);
    GameOverAction.Raise();
}

engine::Routine PuzzleObject::DelayWin() {
    co_await engine::WaitForSeconds(0.1f);
    WinAction.Raise();
}

// Only the amounts go to zero; the entries and their kinds stay in the list.
void PuzzleObject::ResetItems() {
    for (PuzzleItem& item : _items2) item.amount = 0;
}

}  // namespace pw
