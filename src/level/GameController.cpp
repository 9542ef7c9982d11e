#include "level/GameController.h"

#include <algorithm>
#include <cmath>

#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "level/LevelBase.h"
#include "level/NewPuzzleItemAnnouncer.h"
#include "level/RunInsight.h"
#include "level/Vibrator.h"
#include "puzzle/Construction.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tutorial/BoardTutorial.h"
#include "puzzle/tutorial/TutorialHand.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "common/ISoundPlayer.h"
#include "world/pickups/CheckPoint.h"
#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/ILevelSequencer.h"
#include "common/IPopupController.h"
#include "common/IRootController.h"
#include "common/IUIGameController.h"
#include "world/pickups/Key.h"
#include "world/pickups/StartPosition.h"
#include "world/scenery/CameraController.h"
#include "world/scenery/CutSceneFinish.h"
#include "world/scenery/TweenWhenStart.h"
#include "world/scenery/TweenWhenSuccess.h"
#include "world/character/SpineSprite.h"
#include "world/scenery/WinConfettiEffect.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/water/WaterArea.h"

namespace pw {

using engine::Log;
using engine::Str;
using engine::Vector3;

const std::vector<std::string> GameController::PassSounds = {
    "Bridge_Sound/pass bridge 1", "Bridge_Sound/pass bridge 2", "Bridge_Sound/pass bridge 3",
    "Bridge_Sound/pass bridge 4", "Bridge_Sound/pass bridge 5"};

namespace {

SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }

// Grows `r` to hold `other` (an empty `r` becomes `other`).
void Grow(engine::Rect& r, const engine::Rect& other, bool& any) {
    if (!any) {
        r = other;
        any = true;
        return;
    }
    const float x0 = std::min(r.xMin(), other.xMin()), y0 = std::min(r.yMin(), other.yMin());
    const float x1 = std::max(r.xMax(), other.xMax()), y1 = std::max(r.yMax(), other.yMax());
    r = {x0, y0, x1 - x0, y1 - y0};
}

// The part of the world a board's crossing takes: the stickman standing at its
// start (his collider's size around the start point) and the goal's collider and
// pictures. False when the board has neither.
bool CrossingOf(const PuzzleObject& board, Character* man, engine::Rect& out) {
    bool any = false;
    StartPosition* start = board.startPosition();
    auto* body = man ? man->gameObject().GetComponent<engine::Collider2D>() : nullptr;
    if (start && body) {
        const engine::Rect size = body->bounds();
        const engine::Vector2 at = start->transform().position().xy();
        // Where the collider sits relative to the stickman's origin.
        const engine::Vector2 offset = size.center() - man->transform().position().xy();
        Grow(out, {at.x + offset.x - size.width * 0.5f, at.y + offset.y - size.height * 0.5f, size.width, size.height},
             any);
    }
    if (CheckPoint* goal = board.checkPoint()) {
        for (auto* c : goal->gameObject().GetComponentsInChildren<engine::Collider2D>()) Grow(out, c->bounds(), any);
        for (auto* r : goal->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) Grow(out, r->bounds(), any);
    }
    return any;
}

}  // namespace

int GameController::ResumeBoard(int savedStage, int boards) {
    const int lastBoard = std::max(0, boards - 1);
    return std::clamp(savedStage, 0, std::min(MAX_RESUME_STAGE, lastBoard));
}

PuzzleObject* GameController::CurrentPuzzle() const {
    if (_currentPuzzle < 0 || _currentPuzzle >= static_cast<int>(puzzleObjects.size())) return nullptr;
    return puzzleObjects[static_cast<std::size_t>(_currentPuzzle)].Get();
}

void GameController::Awake() {
    BaseController::Awake();
    _levelBase = engine::FindFirstObjectOfType<LevelBase>(true);
    _cameraController = engine::FindFirstObjectOfType<CameraController>(true);
    _endScene = gameObject().GetComponentInChildren<CutSceneFinish>(true);
    // Inside the application the root controller has come along from the boot scene.
    if (!MainController) MainController = dynamic_cast<engine::Component*>(engine::FindFirstObjectOfType<IRootController>());
}

IUIGameController* GameController::Hud() const {
    if (!_isHasMainController) return nullptr;
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    return root ? root->Hud() : nullptr;
}

ISoundPlayer* GameController::RootSound() const {
    if (!_isHasMainController) return nullptr;
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    return root ? root->SoundPlayer() : nullptr;
}

void GameController::HandOutSoundPlayer() {
    ISoundPlayer* sound = RootSound();
    if (!sound) return;
    engine::Ref<ISoundPlayer> player(sound);
    if (Character* man = character.Get()) {
        man->audioController = player;
        man->hasAudioController = true;
    }
    for (const auto& board : puzzleObjects) {
        if (PuzzleObject* b = board.Get()) {
            b->SetAudioController(sound);
        }
    }
    LevelBase* base = _levelBase.Get();
    if (WaterArea* water = base ? base->waterArea.Get() : nullptr) {
        water->audioController = player;
        water->hasAudioController = true;
    }
}

void GameController::Start() {
    BaseController::Start();
    _isHasMainController = static_cast<bool>(MainController);
    // A cut scene the scene's build put under the controller after it was created.
    if (!_endScene) _endScene = gameObject().GetComponentInChildren<CutSceneFinish>(true);
    LevelBase* base = _levelBase.Get();
    if (WaterArea* water = base ? base->waterArea.Get() : nullptr) water->InitFish();

    SaveGameData& saved = Saved();
    if (saved.levelStatistic.level != level) saved.levelStatistic = LevelStatistic(level);
    // The saved stage is read through the cap, and never past this level's last board
    // (a short level skipped on its last board resumes on that board).
    _currentPuzzle = ResumeBoard(saved.currentStage, static_cast<int>(puzzleObjects.size()));

    IUIGameController* hud = Hud();
    if (hud && isComingSoon) {
        hud->SetUIComingSoon();
    } else if (hud) {
        hud->SetUIOnPlaying();
    }
    // Every board's own first-frame set-up runs before the first board is wired.
    for (const auto& board : puzzleObjects) {
        if (PuzzleObject* b = board.Get()) b->EnsureSetUp();
    }
    // The boards already behind the stickman show as done.
    for (int s = 0; s < _currentPuzzle; ++s) {
        if (hud) hud->UpdateStage(s);
        PuzzleObject* earlier = puzzleObjects[static_cast<std::size_t>(s)].Get();
        if (!earlier) continue;
        earlier->SetCompleted(true);
        CheckPoint* goal = earlier->checkPoint();
        Character* man = character.Get();
        if (goal && man && goal->attachWithCharacter) {
            if (CharacterAnimationHandle* handle = man->animationHandle.Get())
                handle->AddAttachment(goal->attachmentSlot, goal->attachmentName);
        }
    }
    InitLevel();
    if (_isHasMainController) {
        HandOutSoundPlayer();
        // A key collected on an earlier attempt at this level is not offered again,
        // under whichever scene name the level was opened.
        const std::string owner = levelName.empty() ? engine::SceneManager::activeSceneName() : levelName;
        const std::vector<std::string>& keys = saved.keysObtain;
        const bool taken = std::find(keys.begin(), keys.end(), owner) != keys.end();
        for (Key* key : engine::FindObjectsOfType<Key>(true)) {
            key->levelName = owner;
            if (taken) key->gameObject().SetActive(false);
        }
    }
    if (LevelBase* b = _levelBase.Get()) {
        if (engine::Button* skip = b->buttonSkip.Get()) {
            engine::Ref<GameController> self(this);
            skip->onClick.Clear();
            skip->onClick.Add([self] {
                if (GameController* c = self.Get()) c->Skip();
            });
        }
    }
    CameraController* cameras = _cameraController.Get();
    if (cameras) {
        for (std::size_t i = 0; i < puzzleObjects.size(); ++i) {
            PuzzleObject* b = puzzleObjects[i].Get();
            if (!b) continue;
            cameras->SetRoomSize(static_cast<int>(i), b->collider());
            // The player sees where the stickman starts and where he is going.
            engine::Rect crossing;
            if (CrossingOf(*b, character.Get(), crossing)) cameras->IncludeInRoom(static_cast<int>(i), crossing);
        }
        if (engine::CameraCinematic* end = cameras->endCinematic.Get()) {
            engine::Ref<engine::CameraCinematic> endRef(end);
            end->finished.Add([self = engine::Ref<GameController>(this), endRef] {
                // A cinematic cut short by its object going away (the scene being
                // unloaded) reports a finish too; that is no end of the level and
                // must not reset the resume point.
                engine::CameraCinematic* cinematic = endRef.Get();
                if (!cinematic || !cinematic->isActiveAndEnabled()) return;
                if (GameController* c = self.Get()) c->LevelComplete();
            });
        }
    }
    // The decorations under the controller: looping animations start now, and the
    // start tweens play only when the level starts at its first board.
    for (SpineSprite* sprite : gameObject().GetComponentsInChildren<SpineSprite>(true)) sprite->AnimationStart();
    if (_currentPuzzle == 0) {
        for (TweenWhenStart* tween : gameObject().GetComponentsInChildren<TweenWhenStart>(true)) tween->Invoke();
    }
    if (_currentPuzzle > 0) {
        OpenAfterCinematic();
        return;
    }
    engine::CameraCinematic* begin = cameras ? cameras->beginCinematic.Get() : nullptr;
    if (!begin) {
        StartRoutine(BeginCinematic());
        return;
    }
    engine::Ref<GameController> self(this);
    begin->started.Add([self] {
        if (GameController* c = self.Get()) {
            c->_beginCinematicPlaying = true;
            c->DisablePlay();
        }
    });
    begin->finished.Add([self] {
        if (GameController* c = self.Get()) {
            c->_beginCinematicPlaying = false;
            c->OpenAfterCinematic();
        }
    });
    if (!cameras->StartBeginCinematic()) {
        // The level is still played when its cinematic cannot be.
        _beginCinematicPlaying = false;
        OpenAfterCinematic();
    }
}

void GameController::LateUpdate() {
    if (!_cameraController) FrameCamera(false);
}

void GameController::OpenAfterCinematic() {
    PuzzleObject* board = CurrentPuzzle();
    if (CameraController* cameras = _cameraController.Get(); cameras && board) {
        cameras->InstanceSwitchTarget(&board->gameObject());
    } else {
        FrameCamera(true);
    }
    EnablePlay();
}

engine::Routine GameController::BeginCinematic() {
    // The level is shown for a moment with play closed, then the first board opens.
    _beginCinematicPlaying = true;
    DisablePlay();
    co_await engine::WaitForSeconds(beginCinematicTime);
    _beginCinematicPlaying = false;
    OpenAfterCinematic();
}

void GameController::InitLevel() {
    HideAll();
    PuzzleObject* board = CurrentPuzzle();
    if (!board) {
        Log::Warning(Str("GameController: no board ", _currentPuzzle, " in level ", level));
        return;
    }
    if (_isInitialize) {
        Character* man = character.Get();
        StartPosition* start = board->startPosition();
        if (man && start && !(man->noAutomaticSetStart && _currentPuzzle == 0))
            man->transform().SetPosition(start->transform().position());
        _isInitialize = false;
    }
    InitPuzzle();
    _isPlaying = true;

    LevelBase* base = _levelBase.Get();
    ItemTray* tray = base ? base->itemTray.Get() : nullptr;
    if (tray && catalogue) {
        bool hasJointItem = tray->Fill(*board, *catalogue);
        if (hasJointItem) {
            board->SetHasJoint(true);
            board->PrepareJointHighlight();
        }
    }
}

void GameController::InitPuzzle() {
    PuzzleObject* board = CurrentPuzzle();
    if (!board) return;
    board->SetCurrentPuzzle(true);
    engine::Ref<GameController> self(this);
    board->WinAction.Add([self] {
        if (GameController* c = self.Get()) c->WinHandle();
    });
    board->GameOverAction.Add([self] {
        if (GameController* c = self.Get()) c->GameOverHandle();
    });
    // Counts, showing the tray for a piece in hand, scrolling and hiding it at the drop.
    if (LevelBase* base = _levelBase.Get()) {
        if (ItemTray* tray = base->itemTray.Get()) tray->Listen(*board);
    }
    board->RoadValidCallback = [self] {
        GameController* c = self.Get();
        if (LevelBase* base = c ? c->_levelBase.Get() : nullptr) base->SetGoReady(true);
    };
    // Go looks ready exactly while the board has a road: the look goes when the road
    // is broken again (a bar taken back, the board emptied), or a press would only
    // play the invalid-road reaction under a ready button.
    engine::Ref<PuzzleObject> boardRef(board);
    board->RoadChangedAction.Add([self, boardRef](bool valid) {
        GameController* c = self.Get();
        LevelBase* base = c ? c->_levelBase.Get() : nullptr;
        if (base && c->CurrentPuzzle() == boardRef.Get()) base->SetGoReady(valid);
    });
    board->SetCharacter(character.Get());
    board->Init();
    if (RunInsight* insight = runInsight.Get()) insight->Watch(board);

    LevelBase* base = _levelBase.Get();
    if (WaterArea* water = base ? base->waterArea.Get() : nullptr) {
        water->SetFishPosition(board->transform().position().x, water->transform().position().y);
        water->OnTrigger = [boardRef] {
            if (PuzzleObject* b = boardRef.Get()) b->GameOver();
        };
        water->OnAnimationFinish = [self] {
            // The creature comes for anything that falls in, also a plank of a board
            // already won, or before the board now current has been run: only a fall
            // from the board in play is its loss.
            GameController* c = self.Get();
            if (c && c->_ranPuzzle == c->_currentPuzzle) c->GameOverHandle();
        };
    }
    if (Character* man = character.Get()) {
        if (CharacterAnimationHandle* handle = man->animationHandle.Get()) {
            handle->UpdateCustomCharacterAnimation(animationPrefix.empty() ? "default" : animationPrefix,
                                                   _currentPuzzle + 1);
            handle->PlayIdleAnimation();
        }
    }
    if (base) {
        // Not ready on a fresh board; a board that already holds its road (its first
        // search may end within Init) is ready at once.
        base->SetGoReady(board->canGo());
        if (engine::Button* go = base->buttonGo.Get()) {
            go->onClick.Clear();
            go->onClick.Add([self] {
                if (GameController* c = self.Get()) c->Go();
            });
        }
    }
}

void GameController::Go() {
    PuzzleObject* board = CurrentPuzzle();
    if (!board || !_playOpen || board->isPlaying()) return;
    if (!board->canGo()) {
        board->PlayInvalidRoadAnimation();
        return;
    }
    DisablePlay();
    _ranPuzzle = _currentPuzzle;
    board->Run();
    // The hand shows how to build; once the board runs there is nothing left to show.
    if (auto* tutorial = board->gameObject().GetComponent<BoardTutorial>()) {
        if (TutorialHand* hand = tutorial->tutorialHand()) hand->Hide();
    }
}

void GameController::AnnounceNewPuzzleItem() {
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    IPopupController* popups = _isHasMainController && root ? root->Popups() : nullptr;
    PuzzleObject* board = CurrentPuzzle();
    if (!popups || !board) return;
    std::optional<NewPuzzleItem> flagged;
    if (hasNewPuzzleItem) flagged = static_cast<NewPuzzleItem>(std::clamp(newPuzzleType, 0, 2));
    NewPuzzleItemAnnouncer::Announce(*popups, *board, catalogue, flagged);
}

void GameController::EnablePlay() {
    LevelBase* base = _levelBase.Get();
    _playOpen = true;
    if (!base) return;
    if (engine::Button* go = base->buttonGo.Get()) {
        go->gameObject().SetActive(true);
        StartRoutine(PopGoButton());
    }
    if (CreateButtonGroup* group = base->createButtonsGroup.Get()) {
        group->gameObject().SetActive(true);
        group->UpdateVisibility();
    }
    if (engine::Animator* viewport = base->viewportAnimator.Get()) viewport->Play(VIEWPORT_ENTRY);
    PuzzleObject* board = CurrentPuzzle();
    if (board && board->enableTutorial()) {
        engine::Ref<PuzzleObject> boardRef(board);
        Invoke([boardRef] {
            PuzzleObject* b = boardRef.Get();
            BoardTutorial* tutorial = b ? b->gameObject().GetComponent<BoardTutorial>() : nullptr;
            if (tutorial && b->isCurrentPuzzle() && !b->isPlaying()) tutorial->StartTutorial();
        }, TUTORIAL_DELAY);
    }
    AnnounceNewPuzzleItem();
    const int* losses = Saved().levelStatistic.dieCounts.Find(_currentPuzzle);
    if ((losses ? *losses : 0) >= ConfigGame::NumberDieForShowSkip) base->TurnOnSkip();
}

engine::Routine GameController::PopGoButton() {
    float elapsed = 0.0f;
    while (elapsed < GO_POP_TIME) {
        float s = 0.8f + 0.2f * engine::EaseValue(engine::Ease::OutBounce, elapsed / GO_POP_TIME);
        LevelBase* base = _levelBase.Get();
        engine::Button* go = base ? base->buttonGo.Get() : nullptr;
        if (!go) co_return;
        go->transform().SetLocalScale({s, s, 1.0f});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    LevelBase* base = _levelBase.Get();
    if (engine::Button* go = base ? base->buttonGo.Get() : nullptr) go->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void GameController::DisablePlay() {
    _playOpen = false;
    LevelBase* base = _levelBase.Get();
    if (!base) return;
    if (engine::Button* go = base->buttonGo.Get()) go->gameObject().SetActive(false);
    if (CreateButtonGroup* group = base->createButtonsGroup.Get()) group->gameObject().SetActive(false);
    base->TurnOffSkip();
}

void GameController::HideAll() {
    LevelBase* base = _levelBase.Get();
    if (!base) return;
    if (WinConfettiEffect* confetti = base->winConfettiEffect.Get()) confetti->Hide();
    if (engine::Button* go = base->buttonGo.Get()) go->gameObject().SetActive(false);
}

void GameController::WinHandle() {
    if (!_isPlaying) return;
    if (!vibrate) {
        Vibrator::Vibrate(WIN_VIBRATION_MS);
    } else if (DataManager::Instance().SettingData().Vibration()) {
        vibrate(WIN_VIBRATION_MS);
    }
    if (ISoundPlayer* sound = RootSound()) {
        const int pick = engine::Random::Range(0, static_cast<int>(PassSounds.size()));
        sound->PlayOneShot(PassSounds[static_cast<std::size_t>(pick)], 1.0f);
    }
    LevelBase* base = _levelBase.Get();
    if (WinConfettiEffect* confetti = base ? base->winConfettiEffect.Get() : nullptr) confetti->Show(false);
    _isPlaying = false;
    StartRoutine(SwitchToNextPuzzle());
}

engine::Routine GameController::SwitchToNextPuzzle() {
    if (PuzzleObject* board = CurrentPuzzle()) {
        board->SetCompleted(true);
        board->SetCurrentPuzzle(false);
    }
    if (IUIGameController* hud = Hud()) hud->UpdateStage(_currentPuzzle);
    ++_currentPuzzle;
    Saved().currentStage = _currentPuzzle;
    DisablePlay();
    PuzzleObject* next = CurrentPuzzle();
    if (next) {
        if (Character* man = character.Get()) man->StageComplete();
    }
    co_await engine::WaitForSeconds(SWITCH_DELAY);
    next = CurrentPuzzle();
    if (next) {
        InitLevel();
        if (Character* man = character.Get()) {
            Vector3 from = man->transform().position();
            float toX = from.x;
            if (StartPosition* start = next->startPosition()) toX = start->transform().position().x;
            man->MovingToNextStartPosition(from, {toX, from.y, from.z}, 0.5f, 1.0f);
        }
        if (CameraController* cameras = _cameraController.Get()) cameras->SwitchTarget(&next->gameObject());
        co_await engine::WaitForSeconds(OPEN_AFTER_MOVE);
        EnablePlay();
        co_return;
    }
    HideAll();
    if (Character* man = character.Get()) man->LevelComplete();
    if (IUIGameController* hud = Hud()) hud->SetUIOnWin();
    CameraController* cameras = _cameraController.Get();
    if (!cameras || !cameras->endCinematic || !cameras->StartEndCinematic()) StartRoutine(EndCinematic());
    // A level with its own closing cut scene tells its end with it alone.
    if (CutSceneFinish* cut = _endScene.Get()) {
        cut->Play();
        co_return;
    }
    for (SpineSprite* sprite : gameObject().GetComponentsInChildren<SpineSprite>(true)) sprite->AnimationResult();
    for (TweenWhenSuccess* tween : gameObject().GetComponentsInChildren<TweenWhenSuccess>(true)) tween->Invoke();
}

engine::Routine GameController::EndCinematic() {
    co_await engine::WaitForSeconds(endCinematicTime);
    LevelComplete();
}

void GameController::LevelComplete() {
    if (_levelWon) return;
    Saved().currentStage = 0;
    _levelWon = true;
    Log::Info(Str("Level ", level, " complete"));
    if (!_isHasMainController) return;
    if (ISoundPlayer* sound = RootSound()) sound->PlayOneShot(LEVEL_COMPLETE_SOUND, 1.0f);
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    if (!root) return;
    if (!storyScene.empty()) {
        if (ILevelSequencer* sequencer = root->Sequencer()) {
            sequencer->RequestStory(storyScene);
        } else {
            Log::Info(Str("Story scene after this level: ", storyScene, " (no level sequencer to show it)"));
        }
    }
    IPopupController* popups = root->Popups();
    if (!popups || !popups->ShowPopupComplete(isGetReward))
        Log::Info("GameController: no level-complete popup; the level ends here");
}

void GameController::GameOverHandle() {
    // One fall is reported twice (the board, then the creature's attack): the
    // second report for the same board changes nothing.
    if (_lostPuzzle == _currentPuzzle) return;
    // A board already won is not lost afterwards (its pieces may still fall).
    if (!_isPlaying) return;
    _lostPuzzle = _currentPuzzle;
    _isPlaying = false;
    LevelBase* base = _levelBase.Get();
    if (engine::Button* go = base ? base->buttonGo.Get() : nullptr) go->gameObject().SetActive(false);
    if (_isHasMainController) {
        // Kept in memory; the root stores the record when the game pauses or quits.
        Saved().levelStatistic.dieCounts[_currentPuzzle] += 1;
        if (_currentPuzzle > 0) {
            // A later board offers a second chance; the popup decides what follows.
            auto* root = dynamic_cast<IRootController*>(MainController.Get());
            IPopupController* popups = root ? root->Popups() : nullptr;
            if (popups && popups->ShowPopupSaveMe()) return;
            Log::Info("GameController: no second-chance popup; the level restarts");
        }
    }
    ReloadLater();
}

void GameController::ReloadLater() {
    engine::Ref<GameController> self(this);
    Invoke([self] {
        const std::string scene = engine::SceneManager::activeSceneName();
        Log::Info("===> Restart " + scene);
        // Inside the application the level comes again through the level
        // progression, by way of the HUD; the resume point is the first board.
        GameController* c = self.Get();
        auto* root = c && c->_isHasMainController ? dynamic_cast<IRootController*>(c->MainController.Get()) : nullptr;
        ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr;
        IUIGameController* hud = root ? root->Hud() : nullptr;
        if (sequencer && hud) {
            sequencer->CalculateReplay();
            hud->ShowInterAdnLoadNextLevel();
            return;
        }
        engine::SceneManager::LoadScene(scene);
    }, RELOAD_DELAY);
}

void GameController::Skip() {
    auto* root = dynamic_cast<IRootController*>(MainController.Get());
    IAdController* ads = root ? root->Ads() : nullptr;
    if (!_isHasMainController || (!showRewardAds && !ads)) {
        Log::Info("GameController: skip needs the application's reward service");
        return;
    }
    engine::Ref<GameController> self(this);
    auto onReward = [self] {
        if (GameController* c = self.Get()) c->ApplySkip();
    };
    // The Skip button shows the loading state while the advertisement loads.
    if (IUIGameController* hud = Hud()) {
        LevelBase* base = _levelBase.Get();
        hud->SetButtonAdsTrigger(base ? base->buttonSkip.Get() : nullptr);
    }
    if (showRewardAds) {
        showRewardAds(onReward);
        return;
    }
    if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = "StageSkip";
    ads->ShowRewardAds(onReward);
}

void GameController::ApplySkip() {
    SaveGameData& saved = Saved();
    const int lastBoard = std::max(0, static_cast<int>(puzzleObjects.size()) - 1);
    saved.currentStage = std::min({saved.currentStage + 1, MAX_RESUME_STAGE, lastBoard});
    // Inside the application the sequencer loads the level again (the same scene).
    auto* root = _isHasMainController ? dynamic_cast<IRootController*>(MainController.Get()) : nullptr;
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->CalculateReplay();
        sequencer->LoadNextLevel();
        return;
    }
    engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

void GameController::FrameCamera(bool instantly) {
    engine::Camera* view = camera.Get();
    PuzzleObject* board = CurrentPuzzle();
    if (!view || !board) return;
    // The board sits in the upper part of a portrait screen, the tray under it.
    float aspect = std::max(0.1f, view->aspect());
    float boardWidth = std::max(board->size().x, 4.0f) + 2.0f;
    float halfHeight = std::max(boardWidth / aspect * 0.5f, 6.0f);
    view->orthographicSize = halfHeight;
    Vector3 centre = board->transform().position();
    Vector3 target{centre.x, centre.y - halfHeight * 0.25f, view->transform().position().z};
    Vector3 at = view->transform().position();
    float k = instantly ? 1.0f : std::min(1.0f, engine::Time::deltaTime() * 3.0f);
    view->transform().SetPosition({at.x + (target.x - at.x) * k, at.y + (target.y - at.y) * k, at.z});
}

}  // namespace pw
