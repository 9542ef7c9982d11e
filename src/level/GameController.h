#pragma once
// The flow of one level scene: resumes at the saved board, sets each board up
// (events, stickman, water, tray), opens and closes play, moves the stickman on
// after a won board or ends the level, and restarts the level after a loss.
//
// Without the application's root controller (a level scene started on its own)
// there are no sounds, popups, ads or loss counts: a lost board reloads the
// scene after a second and a won level stops after its end.
#include <functional>
#include <string>
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}

namespace pw {

class CameraController;
class Character;
class Construction;
class CutSceneFinish;
class ISoundPlayer;
class IUIGameController;
class LevelBase;
class PieceCatalogue;
class PuzzleObject;
class RunInsight;

class GameController : public BaseController {
public:
    bool IsPlaying() const { return _isPlaying; }
    // The board in play; null when the level has none.
    PuzzleObject* CurrentPuzzle() const;
    int currentPuzzleIndex() const { return _currentPuzzle; }

    // Sets the current board up: stickman on its start (first set-up only), board
    // wired, tray filled.
    void InitLevel();
    // Wires the current board's events, the water and the Go button to this controller.
    void InitPuzzle();
    // Go, the tray and (after enough losses on this board) Skip come up.
    void EnablePlay();
    // Go, the tray and Skip go away.
    void DisablePlay();
    // Hides the confetti and the Go button.
    void HideAll();
    // The Go button: without a road the invalid-road reaction (play stays open);
    // with one, play closes and the board runs.
    void Go();
    // The current board was won: on to the next board or the level's end.
    void WinHandle();
    // The level's end has played: the resume point goes back to the first board;
    // inside the application the level-complete popup takes over.
    void LevelComplete();
    // The current board was lost: inside the application a later board offers the
    // second chance, otherwise the level restarts. A second report for a board
    // already lost is ignored, and so is one while no board is in play (the last
    // one was won).
    void GameOverHandle();
    // What an earned skip does: resume at the next board (never past the last one)
    // by loading the level again (through the level sequencer when there is one).
    void ApplySkip();

    bool playOpen() const { return _playOpen; }
    bool levelWon() const { return _levelWon; }
    bool beginCinematicPlaying() const { return _beginCinematicPlaying; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // --- Scene set-up.
    int level = 1;
    // The level's own name ("Level1"), whatever name its scene was opened under (the
    // intro opens it as "Scenes/Levels/Level1"); keysObtain records it. "" uses the
    // active scene's name.
    std::string levelName;
    std::string animationPrefix;
    engine::Ref<Character> character;
    std::vector<engine::Ref<PuzzleObject>> puzzleObjects;
    std::string storyScene;
    bool hasNewPuzzleItem = false;
    int newPuzzleType = 0;
    bool isGetReward = false;
    // The placeholder shown when no playable level is left: the HUD shows its
    // coming-soon state instead of a level's.
    bool isComingSoon = false;
    // The catalogue the tray's buttons are made from (outlives the scene).
    const PieceCatalogue* catalogue = nullptr;
    // The run's speed buttons, stress marker and loss line; none: the level has no such aids.
    engine::Ref<RunInsight> runInsight;
    // Framed directly only when the scene has no camera controller.
    engine::Ref<engine::Camera> camera;
    // Without the camera's cinematics: seconds the level is shown before play
    // opens on its first board, and after its last board before LevelComplete.
    float beginCinematicTime = 1.5f;
    float endCinematicTime = 1.5f;
    // The root controller, when the level runs inside the application (found among
    // the loaded objects when the controller is created, unless set); it is absent
    // when the scene runs on its own.
    engine::Ref<engine::Component> MainController;
    // Shows a rewarded advertisement and calls back once it is earned; when not
    // set, the root's ad policy does (inside the application only).
    std::function<void(std::function<void()>)> showRewardAds;
    // The device's vibrator, for `milliseconds`, asked only while vibration is on;
    // none: the device's own (Vibrator), which obeys the setting itself.
    std::function<void(int milliseconds)> vibrate;

    static constexpr const char* GoReady = "Ready";
    static const std::vector<std::string> PassSounds;
    static constexpr float SWITCH_DELAY = 1.0f;
    static constexpr float RELOAD_DELAY = 1.0f;
    static constexpr float OPEN_AFTER_MOVE = 0.5f;
    static constexpr float TUTORIAL_DELAY = 0.5f;
    static constexpr float GO_POP_TIME = 0.3f;
    static constexpr int WIN_VIBRATION_MS = 200;
    static constexpr const char* LEVEL_COMPLETE_SOUND = "Bridge_Sound/level complete";
    static constexpr const char* VIEWPORT_ENTRY = "ViewportEntry";
    // The stage saved as the resume point is read through this cap.
    static constexpr int MAX_RESUME_STAGE = 2;
    // The board a level of `boards` boards resumes at for the saved stage.
    static int ResumeBoard(int savedStage, int boards);

private:
    engine::Routine SwitchToNextPuzzle();
    engine::Routine BeginCinematic();
    engine::Routine EndCinematic();
    engine::Routine PopGoButton();
    void OpenAfterCinematic();
    // Inside the application: the popup of a special piece this board offers for
    // the first time.
    void AnnounceNewPuzzleItem();
    void Skip();
    void ReloadLater();
    void FrameCamera(bool instantly);
    // The root controller's sound player; null without the root or without a player.
    ISoundPlayer* RootSound() const;
    // The root controller's HUD; null without the root.
    IUIGameController* Hud() const;
    void HandOutSoundPlayer();

    engine::Ref<LevelBase> _levelBase;
    engine::Ref<CameraController> _cameraController;
    // The level's closing cut scene; when there is one it plays instead of the
    // decorations' win animations and tweens.
    engine::Ref<CutSceneFinish> _endScene;
    int _currentPuzzle = 0;
    bool _isHasMainController = false;
    bool _isPlaying = false;
    bool _isInitialize = true;
    bool _playOpen = false;
    bool _levelWon = false;
    bool _beginCinematicPlaying = false;
    // The index of the board whose loss has been handled, -1 while none: a fall
    // is reported by the board and again by the creature's attack.
    int _lostPuzzle = -1;
    // The index of the board Go last ran, -1 while none.
    int _ranPuzzle = -1;
};

}  // namespace pw
