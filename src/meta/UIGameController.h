#pragma once
// The HUD drawn above the lobby, every level and the coming-soon scene: the
// settings, home and replay buttons, the level title with its stage marks, the
// key box a collected key flies into, and a debug button.
//
// One instance lives on the root controller's object set from the start to the
// end of the application (it survives scene loads) and registers itself with the
// root when it is created. The scene flow switches its states: each state call
// shows and hides the objects it names and leaves the others as they are.
//
//   state        settings   replay, home          title and marks
//   playing      bounced in after ENTRY_DELAY; replay and home only from the
//                configuration's LevelForShowHome on; the title group shown then
//   lobby        shown      hidden                hidden
//   coming soon  hidden     home shown, replay hidden   hidden
//   win          hidden     hidden                hidden
//
// The first screen it serves ends the user's first time playing and offers the
// update when the remote configuration names a newer build than this one.
//
// The back key (Escape) closes the topmost popup, or opens the settings when no
// popup is open; leaving the game is the window's close button.
#include <string>

#include "common/IUIGameController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace pw {

class KeyBox;
class Stages;
class TutorialHand;

class UIGameController : public IUIGameController {
public:
    // --- Set when the HUD is built.
    engine::Ref<engine::Button> BtnSetting;
    engine::Ref<engine::Button> BtnHome;
    engine::Ref<engine::Button> BtnReplay;
    engine::Ref<engine::Button> BtnDebug;
    engine::Ref<KeyBox> keyBox;
    // The template of the flying key icon.
    std::string keyPrefab;
    // Holds the level title and the stage marks.
    engine::Ref<engine::GameObject> levelGroup;
    engine::Ref<engine::Text> LevelTitle;
    // The board tutorials' hand; when none is set, the one in the loaded scene.
    engine::Ref<TutorialHand> tutorialHand;
    // Set by whoever asks for a rewarded advertisement; shows the loading state.
    engine::Ref<engine::Button> buttonAdsTrigger;

    // --- IUIGameController.
    void SetUIOnPlaying() override;
    void SetUIOnLobby() override;
    void SetUIComingSoon() override;
    void SetUIOnWin() override;
    void SetUIOnTutorial() override {}
    void SetLevelTitle(int levelVal) override;
    void UpdateStage(int stage) override;
    void ShowInterAdnLoadNextLevel() override;
    void InitBannerAd() override;
    void StartLoadingWatchRewardAd() override;
    void StopLoadingWatchRewardAd() override;
    void SetButtonAdsTrigger(engine::Button* button) override;
    // The key box.
    IKeyFlight* KeyFlight() override;

    // A key icon flies from the world point `from` into the key box (see
    // KeyBox::RunGetKeyAnimationFrom), seen through the main camera of the moment.
    void RunGetKeyAnimationFrom(engine::Vector3 from);

    // --- The buttons' actions.
    void OnSetting();
    // The lobby, with the level's resume point back at its first board.
    void OnHome();
    // The same level again from its first board.
    void OnReplay();
    void OnDebug();
    // The back key: closes the top popup, else opens the settings. False when
    // neither could be done.
    bool OnBackPressed();

    Stages* stages() const { return _stages.Get(); }
    int levelWhenStart() const { return _levelWhenStart; }
    bool isLoadRewardFirstTime() const { return _isLoadRewardFirstTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float ENTRY_DELAY = 0.5f;
    static constexpr float BUTTON_POP_SCALE = 0.8f;
    static constexpr float BUTTON_POP_TIME = 0.3f;
    static constexpr const char* LOBBY_SCENE = "Scenes/Lobby";
    static constexpr const char* LEVEL_TITLE = "Level ";

private:
    engine::Routine EntryEffect();
    void PopIn(const engine::Ref<engine::Button>& button);
    void HideTutorialHand();
    void FitStagesToLevel();
    // The level progression's current level, else the user record's.
    int CurrentLevel() const;
    // The first screen the HUD serves (it is built with the root, before the
    // loading screen): from the next start on the loading screen may wait for an
    // advertisement, and an older build is offered the update.
    void MarkPlayed();

    engine::Ref<Stages> _stages;
    engine::Ref<engine::Camera> _camera;
    int _levelWhenStart = 0;
    bool _isLoadRewardFirstTime = false;
    bool _played = false;
    engine::RoutineId _entry;
    engine::Event<>::Handle _backListener = 0;
    bool _listening = false;
};

}  // namespace pw
