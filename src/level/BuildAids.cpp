/*
 * Keeps one board under watch and turns clicks, keys and settings into changes to that board's
 * build. Once a frame Update moves to the controller's current puzzle if it differs from the
 * followed one, stores the build when play closes, reads the keys and then sets which controls are
 * visible. Buttons and keys end in the same action methods. The build lives in a BuildHistory on
 * the board, remembered builds in BuildMemory and revealed hints in HintBook; the class itself
 * holds the last build seen, the ghosts and the zoom.
 */
#include "level/BuildAids.h"

#include <algorithm>

#include "common/ANALYTIC_EVENT.h"
#include "common/IAnalyticController.h"
#include "common/IPopupController.h"
#include "common/IRootController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/input/Keyboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "level/BuildMemory.h"
#include "level/GameController.h"
#include "level/HintBook.h"
#include "level/LevelScene.h"
#include "puzzle/Anchor.h"
#include "puzzle/Block.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/ScrollButton.h"
#include "world/scenery/CameraController.h"

namespace pw {

using engine::Key;
using engine::Keyboard;

namespace {

const SettingData& Settings() { return DataManager::Instance().SettingData(); }

// Refresh calls this every frame, so SetActive runs only when the state really changes. A null
// part is skipped.
void Show(engine::Component* part, bool shown) {
    if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

void Label(engine::Button* button, const std::string& text) {
    engine::Text* label = button ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label && label->text != text) label->text = text;
}

// Null both without a controller and when MainController does not implement IRootController, so
// one test covers both cases.
IRootController* Root(const GameController* c) {
    return c ? dynamic_cast<IRootController*>(c->MainController.Get()) : nullptr;
}

}  // namespace

PuzzleObject* BuildAids::Board() const {
    GameController* c = controller.Get();
    return c ? c->CurrentPuzzle() : nullptr;
}

// The index comes from the controller, not from _board, so key and followed board agree only once
// Update has called Follow for a new puzzle. Without a controller the index is 0.
std::string BuildAids::Key() const {
    GameController* c = controller.Get();
    return BuildMemory::Key(levelName, c ? c->currentPuzzleIndex() : 0);
}

// Looks on the followed board, not on the controller's current one. Follow attaches the history
// only when there is a tray, so callers must expect null even with a board.
BuildHistory* BuildAids::History() const {
    PuzzleObject* b = _board.Get();
    return b ? b->gameObject().GetComponent<BuildHistory>() : nullptr;
}

// The saved counts belong to one level at a time: with statistics stored for level 4 while level 5
// is played, the answer is 0. A puzzle with no entry also counts as 0.
int BuildAids::Losses() const {
    GameController* c = controller.Get();
    const SaveGameData& saved = DataManager::Instance().SaveGameData();
    if (!c || saved.levelStatistic.level != c->level) return 0;
    const int* losses = saved.levelStatistic.dieCounts.Find(c->currentPuzzleIndex());
    return losses ? *losses : 0;
}

// The listeners hold a weak reference, so a click that comes after this object is gone does
// nothing. The overlay's own button shares the toggle with the help button, which is how a tap
// closes it.
void BuildAids::Start() {
    BaseController::Start();
    engine::Ref<BuildAids> self(this);
    auto wire = [self](engine::Button* button, bool (BuildAids::*action)()) {
        if (!button) return;
        button->onClick.Add([self, action] {
            if (BuildAids* aids = self.Get()) (aids->*action)();
        });
    };
    wire(parts.undo, &BuildAids::Undo);
    wire(parts.redo, &BuildAids::Redo);
    wire(parts.clear, &BuildAids::Clear);
    wire(parts.rebuild, &BuildAids::Rebuild);
    wire(parts.hint, &BuildAids::BuyHint);
    auto toggle = [self] {
        if (BuildAids* aids = self.Get()) aids->ToggleHelp();
    };
    if (parts.help) parts.help->onClick.Add(toggle);
    if (parts.helpOverlay) {
        if (auto* close = parts.helpOverlay->GetComponent<engine::Button>()) close->onClick.Add(toggle);
    }
}

void BuildAids::OnDestroy() { ClearGhosts(); }

// Starts afresh for a new board, or for none. The old ghosts and last build go first, so they are
// dropped even when the method returns early for want of a board or tray.
void BuildAids::Follow(PuzzleObject* board) {
    ClearGhosts();
    _board = board;
    // Without this reset, a board swapped while play was open could pass the closing test in
    // Update in the same frame and store a build under the new board's key.
    _wasOpen = false;
    _lastBuild.clear();
    ItemTray* t = tray.Get();
    if (!board || !t) return;
    BuildHistory& history = BuildHistory::Of(*board);
    history.Begin(*t);
    _lastBuild = history.Current();
    engine::Ref<BuildAids> self(this);
    engine::Ref<PuzzleObject> boardRef(board);
    // Keeps _lastBuild in step with each edit. Changes made while the board runs are ignored, so
    // it still holds the build as it was before Go, and so are changes from a board no longer
    // followed.
    history.Changed.Add([self, boardRef] {
        BuildAids* aids = self.Get();
        PuzzleObject* b = boardRef.Get();
        if (!aids || !b || b->isPlaying() || aids->_board.Get() != b) return;
        if (BuildHistory* h = aids->History()) aids->_lastBuild = h->build();
    });
    ShowGhosts();
}

// The order matters: Follow first, so that Key, _board and _lastBuild speak of the same puzzle;
// keys before Refresh, so that their effect shows in the same frame.
void BuildAids::Update() {
    PuzzleObject* board = Board();
    if (board != _board.Get()) Follow(board);
    // Play closes on the board when Go runs it: that build is the one Rebuild
    // offers after a loss. (A road end without its pin loses the board within Go
    // itself, so the board may never be seen running.)
    GameController* c = controller.Get();
    const bool open = c && c->playOpen();
    // True only in the frame where play goes from open to closed. A board already completed is
    // left out, since its build is forgotten just below.
    if (board && _wasOpen && !open && !board->isCompleted()) {
        BuildMemory::Remember(Key(), _lastBuild);
        ClearGhosts();
    }
    _wasOpen = open;
    if (board && board->isCompleted()) BuildMemory::Forget(Key());
    HandleKeys();
    Refresh();
}

void BuildAids::HandleKeys() {
    if (!Settings().DesktopKeys()) return;
    // A key meant for a popup (or pressed while one is up) never reaches the board under it.
    IRootController* root = Root(controller.Get());
    IPopupController* popups = root ? root->Popups() : nullptr;
    if (popups && popups->AnyPopupOpen()) return;
    if (Keyboard::GetKeyDown(Key::F1) || Keyboard::GetKeyDown(Key::Question)) ToggleHelp();
    if (Keyboard::GetKeyDown(Key::Z, true)) Undo();
    if (Keyboard::GetKeyDown(Key::Y, true) || Keyboard::GetKeyDown(Key::Z, true, true)) Redo();
    if (Keyboard::GetKeyDown(Key::Space)) {
        if (GameController* c = controller.Get()) c->Go();
    }
    if (Keyboard::GetKeyDown(Key::R)) RestartBoard();
    if (Keyboard::GetKeyDown(Key::Tab)) StepTray();
    if (const float wheel = Keyboard::wheel(); wheel != 0.0f) Zoom(wheel);
}

// Works out every control's visibility from the current state each frame, so no action has to
// update the interface itself.
void BuildAids::Refresh() {
    GameController* c = controller.Get();
    PuzzleObject* board = _board.Get();
    BuildHistory* history = History();
    // The coming-soon placeholder is no puzzle to build.
    const bool building = c && !c->isComingSoon && board && history && c->playOpen() && !board->isPlaying();
    const bool undoOn = building && Settings().UndoRedo();
    Show(parts.undo, undoOn);
    Show(parts.redo, undoOn);
    Show(parts.clear, undoOn);
    if (undoOn) {
        // undoOn implies building, which has already tested history, so the pointer is not null
        // here.
        parts.undo->interactable = history->CanUndo();
        parts.redo->interactable = history->CanRedo();
        parts.clear->interactable = history->MayChange() && !history->build().empty();
    }
    Show(parts.rebuild, building && rebuildOffered());
    const bool hint = building && hintOffered();
    Show(parts.hint, hint);
    if (hint) Label(parts.hint, "Hint " + std::to_string(ConfigGame::GemSpendForHint));
    Show(parts.help, Settings().DesktopKeys() && c && !c->isComingSoon && c->playOpen());
    // With desktop keys switched off, HandleKeys no longer reacts to F1, so an overlay still open
    // is closed here.
    if (parts.helpOverlay && helpShown() && !Settings().DesktopKeys()) parts.helpOverlay->SetActive(false);
    if (parts.hintText) {
        const bool line = building && !_ghosts.empty() && Settings().Hints();
        Show(parts.hintText, line);
        if (line) {
            const std::string* tip = ConfigGame::GameplayTips.Find(levelName);
            const std::string text = tip ? *tip : "The ghost shows where a piece of a solution goes";
            if (parts.hintText->text != text) parts.hintText->text = text;
        }
    }
    if (!Settings().Hints()) ClearGhosts();
}

bool BuildAids::Undo() {
    BuildHistory* h = History();
    return Settings().UndoRedo() && h && h->Undo();
}

bool BuildAids::Redo() {
    BuildHistory* h = History();
    return Settings().UndoRedo() && h && h->Redo();
}

bool BuildAids::Clear() {
    BuildHistory* h = History();
    return Settings().UndoRedo() && h && h->Clear();
}

// A remembered build equal to the one on the board is not offered, as putting it back would change
// nothing.
bool BuildAids::rebuildOffered() const {
    BuildHistory* h = History();
    if (!Settings().KeepBuild() || !h || !h->MayChange()) return false;
    const Build* last = BuildMemory::Find(Key());
    return last && *last != h->build();
}

bool BuildAids::Rebuild() {
    if (!rebuildOffered()) return false;
    // Taken as a copy, so the build passed to Put does not depend on the entry in BuildMemory
    // staying as it is.
    const Build last = *BuildMemory::Find(Key());
    return History()->Put(last);
}

// Needs a root controller because the gems are spent through it. A level file with fewer solutions
// than the puzzle index hands HintBook a null solution.
bool BuildAids::hintOffered() const {
    PuzzleObject* board = _board.Get();
    BuildHistory* h = History();
    if (!Settings().Hints() || !board || !h || !Root(controller.Get())) return false;
    const LevelFile* file = LevelScene::File(levelName);
    GameController* c = controller.Get();
    const std::size_t index = static_cast<std::size_t>(c->currentPuzzleIndex());
    HintBook::Board about{Key(), board->enableTutorial(), Losses(),
                          file && index < file->solutions.size() ? &file->solutions[index] : nullptr};
    return HintBook::Session().Offered(about, h->build());
}

bool BuildAids::BuyHint() {
    if (!hintOffered()) return false;
    PuzzleObject* board = _board.Get();
    GameController* c = controller.Get();
    IRootController* root = Root(c);
    const LevelFile* file = LevelScene::File(levelName);
    const std::size_t index = static_cast<std::size_t>(c->currentPuzzleIndex());
    HintBook::Board about{Key(), board->enableTutorial(), Losses(), &file->solutions[index]};
    // Payment is passed in as a callback, so HintBook decides whether to charge. Nothing is logged
    // or drawn unless the purchase succeeds.
    auto bought = HintBook::Session().Buy(about, History()->Current(), ConfigGame::GemSpendForHint,
                                          [root](int price) { return root->SpendGem(price); });
    if (!bought) return false;
    if (IAnalyticController* analytics = root->Analytics())
        analytics->LogEvent(ANALYTIC_EVENT::GAMEPLAY_TIP, "level", c->level);
    ShowGhosts();
    return true;
}

// Rebuilds the whole set from the revealed indices, so pieces bought earlier in the session
// reappear when their board is followed again.
void BuildAids::ShowGhosts() {
    ClearGhosts();
    if (!Settings().Hints()) return;
    for (std::size_t i : HintBook::Session().Revealed(Key())) AddGhost(i);
}

void BuildAids::ClearGhosts() {
    for (const auto& ghost : _ghosts) {
        if (engine::GameObject* g = ghost.Get()) engine::Destroy(g);
    }
    _ghosts.clear();
}

// Finds the place first and gives up without a ghost if the move, its tray button, its template or
// its position cannot be found. One piece may yield several ghosts, one for each visible sprite.
void BuildAids::AddGhost(std::size_t solutionIndex) {
    PuzzleObject* board = _board.Get();
    GameController* c = controller.Get();
    const LevelFile* file = LevelScene::File(levelName);
    ItemTray* t = tray.Get();
    const std::size_t index = c ? static_cast<std::size_t>(c->currentPuzzleIndex()) : 0;
    if (!board || !file || !t || index >= file->solutions.size() || solutionIndex >= file->solutions[index].size())
        return;
    const SolutionMove& move = file->solutions[index][solutionIndex];
    CreateButton* button = t->ButtonFor(move.piece);
    if (!button || !engine::Templates::Exists(button->created)) return;
    engine::Vector3 at;
    bool known = false;
    // A bar is placed on a block, matched by object name; other pieces go on the anchor at the
    // move's grid coordinates.
    if (move.isBar()) {
        for (const auto& block : board->blocks()) {
            if (block && block->gameObject().name() == move.slot) {
                at = block->transform().position();
                known = true;
            }
        }
    } else if (Anchor* anchor = board->GetAnchor(move.x, move.y)) {
        at = anchor->transform().position();
        known = true;
    }
    if (!known) return;
    // The piece's own pictures, copied without the piece: a ghost takes no touch,
    // no physics and no part in the road.
    engine::GameObject* piece = engine::Templates::Instantiate(button->created, at);
    if (!piece) return;
    // The template has its own scale, so the board's scale is multiplied in before the world
    // scales are read below.
    piece->transform().SetLocalScale(piece->transform().localScale() * board->scale());
    for (engine::SpriteRenderer* source : piece->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (!source->gameObject().activeInHierarchy() || !source->sprite) continue;
        engine::GameObject* ghost = engine::GameObject::Create("Hint Ghost");
        ghost->transform().SetPosition(source->transform().position());
        ghost->transform().SetRotation(source->transform().rotation());
        // The ghost has no parent, so its local scale must carry the source's whole world scale.
        ghost->transform().SetLocalScale(source->transform().lossyScale());
        auto* copy = ghost->AddComponent<engine::SpriteRenderer>();
        copy->sprite = source->sprite;
        copy->flipX = source->flipX;
        copy->flipY = source->flipY;
        copy->drawMode = source->drawMode;
        copy->size = source->size;
        copy->SetSortingLayerName(source->sortingLayerName());
        copy->sortingOrder = source->sortingOrder;
        copy->color = source->color;
        // Multiplied rather than set, so a sprite already half transparent stays fainter than its
        // neighbours: 0.5 becomes 0.2.
        copy->color.a *= GHOST_ALPHA;
        _ghosts.emplace_back(ghost);
    }
    // Removed at once, not later, so the full piece with its behaviour does not linger in the
    // scene beside its ghosts.
    engine::DestroyImmediate(piece);
}

bool BuildAids::helpShown() const { return parts.helpOverlay && parts.helpOverlay->activeSelf(); }

// Closing works whatever the setting; opening needs desktop keys switched on.
void BuildAids::ToggleHelp() {
    if (!parts.helpOverlay) return;
    parts.helpOverlay->SetActive(!helpShown() && Settings().DesktopKeys());
}

void BuildAids::RestartBoard() {
    PuzzleObject* board = _board.Get();
    if (!board) return;
    if (board->isPlaying()) {
        board->ForceGameOver();
        return;
    }
    // Goes to the history directly, not through Clear(), so R works even with undo and redo
    // switched off.
    if (BuildHistory* h = History()) h->Clear();
    ApplyZoom(1.0f);
}

// Uses the first live UP arrow found and ignores the rest. From 0.95 on the bar counts as at its
// end: 0.97 jumps back to 0, while 0.90 scrolls one more step.
void BuildAids::StepTray() {
    ItemTray* t = tray.Get();
    if (!t) return;
    for (const auto& ref : t->scrollButtons) {
        ScrollButton* arrow = ref.Get();
        if (!arrow || arrow->direction != ScrollButton::ScrollButtonDirection::UP) continue;
        engine::Scrollbar* bar = arrow->scrollbar.Get();
        if (!bar) return;
        if (bar->value() >= 0.95f) {
            bar->SetValue(0.0f);
        } else {
            arrow->ScrollContent();
        }
        return;
    }
}

void BuildAids::Zoom(float notches) {
    if (Settings().DesktopKeys()) ApplyZoom(_zoom - notches * ZOOM_STEP);
}

void BuildAids::ApplyZoom(float zoom) {
    _zoom = std::clamp(zoom, MIN_ZOOM, 1.0f);
    auto* cameras = engine::FindFirstObjectOfType<CameraController>();
    if (engine::CameraRooms* rooms = cameras ? cameras->roomsHandle.Get() : nullptr) rooms->playerZoom = _zoom;
}

}  // namespace pw
