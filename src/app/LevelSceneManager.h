#pragma once
// The level sequencer: which level scene comes next, and loading it.
//
// The levels are the scenes named in ConfigGame::LevelOrderList; the player's
// zero-based position in it is the user record's CurrentLevel, written at every
// change. A win advances the position (wrapping after the last entry), a variant
// from ConfigGame::LevelSpecialDic may replace an entry ("Level12" -> "Level12_b"),
// and a story scene requested by the level just won is shown first. The rate
// popup is offered on a schedule, a network check gates play from a configured
// level on, and level and start-up events go to analytics.
//
// Scene names from the order list, the variants and the stories come from outside
// (remote configuration, level content): each is only looked up among the scenes
// the game registers and never becomes a path; any other name loads
// "LevelComingSoon" instead, with a log line.
//
// One per run, created after the loading screen; it registers with the root
// controller and survives scene loads. Without a root (a test, a tool) it still
// sequences and loads, without HUD, popups, analytics or network checks.
#include <string>

#include "common/BaseController.h"
#include "common/ILevelSequencer.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Scene;
}

namespace pw {

class MainController;

class LevelSceneManager : public BaseController, public ILevelSequencer {
public:
    // A root object "LevelSceneManager" with the sequencer (it registers itself).
    static LevelSceneManager* Create();

    // A story scene is to be shown before the next level, and its name.
    bool hasStory = false;
    std::string targetStory;

    // --- ILevelSequencer.
    // The level being played: a replayed one while a replay lasts.
    int CurrentLevel() const override { return _replayLevel >= 0 ? _replayLevel : _currentLevel; }
    bool ReplayLevel(int level) override;
    int ReplayingLevel() const override { return _replayLevel; }
    // Loads the pending story scene, else the current level's scene (see above).
    void LoadNextLevel() override;
    void CalculateReplay() override;
    void RequestStory(const std::string& story) override;

    // Books a won level: advances, counts it, and (unless `isStoryLevel`) offers the
    // rate popup on its schedule and logs the tutorial and campaign events after
    // the end of this frame.
    void WinLevel(bool isStoryLevel) override;
    // WinLevel(false), then LoadNextLevel().
    void NextLevel() override;
    // Advances without booking a win and loads the next level.
    void SkipLevel();
    // Jumps to the one-based `level` when CalculateLevelCanGo allows it, and loads it.
    void GotoLevel(int level) override;
    // False for `level` below 1 or not below the order's length; otherwise the
    // current level becomes `level` - 1 (stored) and true.
    bool CalculateLevelCanGo(int level);
    // The length of the level order.
    int GetNumLevel() const;
    // The order's entry at `index` (clamped), with its variant suffix; "LevelComingSoon"
    // for an empty order. Not yet checked against the registered scenes.
    std::string GetLevelName(int index) const;
    // The network check on demand (the no-connection popup's OK button).
    void CheckInternet() override;

    // The level position at which the rate popup is next offered.
    int levelForRate() const { return _levelForRate; }
    float timeCheck() const { return _timeCheck; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* COMING_SOON = "LevelComingSoon";
    static constexpr float TIME_CHECK = 60.0f;  // seconds between two probe-page tests

private:
    // Advances the current level (wrapping) and stores it.
    void CalculateCurrentLevel();
    void ShowRate();
    engine::Routine AfterWinFrame();
    // `name` when it is a registered scene, else COMING_SOON (logged).
    static std::string RegisteredOrComingSoon(const std::string& name, const char* what);
    void StoreCurrentLevel();
    void OnSceneLoaded(engine::Scene& scene);
    pw::MainController* Root() const;

    int _currentLevel = 0;
    // The won level played again, -1 while none: it ends with its win, or when
    // the lobby comes back.
    int _replayLevel = -1;
    static constexpr const char* LOBBY = "Lobby";
    static constexpr const char* LOBBY_PATH = "Scenes/Lobby";
    int _levelForRate = 0;
    float _timeCheck = TIME_CHECK;
    float _tick = 0.0f;
    engine::Event<engine::Scene&>::Handle _sceneListener = 0;
    bool _listening = false;
    // A level (or story) load asked for by LoadNextLevel that has not finished yet.
    bool _releaseAfterLoad = false;
};

}  // namespace pw
