/*
 * Keeps the player's position in the level order and turns it into scene loads, HUD changes and
 * analytics events. A win goes through WinLevel, which moves and stores the position, and then
 * LoadNextLevel, which reads it through CurrentLevel. A replay covers the position with
 * `_replayLevel` without changing it, until a win, a skip or the lobby clears it. After a load,
 * OnSceneLoaded closes popups and frees unused assets. Update watches the connection independently
 * of all this.
 */
#include "app/LevelSceneManager.h"

#include <algorithm>
#include <cmath>

#include "app/MainController.h"
#include "common/ANALYTIC_EVENT.h"
#include "common/CONST.h"
#include "common/GameInfo.h"
#include "common/IAnalyticController.h"
#include "common/IPopupController.h"
#include "common/IUIGameController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

UserData& User() { return DataManager::Instance().UserData(); }
SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }

// A name from outside as a log line may show it: control bytes escaped, and cut
// short, so a hostile entry cannot forge or flood the log.
std::string Printable(const std::string& name) {
    // The limit counts bytes of the name, not of the output: 80 escaped bytes give 320 characters,
    // plus the three dots.
    constexpr std::size_t MAX_SHOWN = 80;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < name.size() && i < MAX_SHOWN; ++i) {
        // Where char is signed, bytes above 0x7f would be negative and pass the test for control
        // bytes; as unsigned they are copied unchanged.
        const auto c = static_cast<unsigned char>(name[i]);
        // The quote is escaped because the log line puts the name in quotes, and the backslash so
        // that a name cannot imitate an escape. A line feed, 0x0a, comes out as \x0a.
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > MAX_SHOWN) out += "...";
    return out;
}

}  // namespace

LevelSceneManager* LevelSceneManager::Create() {
    engine::GameObject* go = engine::GameObject::Create("LevelSceneManager");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<LevelSceneManager>();
}

pw::MainController* LevelSceneManager::Root() const {
    return dynamic_cast<pw::MainController*>(BaseController::MainController());
}

// ---------------------------------------------------------------- creation and first frame

void LevelSceneManager::Awake() {
    BaseController::Awake();
    if (pw::MainController* root = Root()) root->RegisterLevelSceneManager(this);
    // A negative stored position becomes 0. There is no upper limit here: GetLevelName clamps the
    // index and CalculateCurrentLevel wraps.
    _currentLevel = std::max(0, User().CurrentLevel());
}

void LevelSceneManager::Start() {
    BaseController::Start();
    engine::DontDestroyOnLoad(&gameObject());
    pw::MainController* root = Root();
    IAnalyticController* analytics = root ? root->Analytics() : nullptr;

    // A run that never showed the loading screen (a tool, a test) reports no wait.
    int loadingTime = 0;
    if (GameInfo::TimeLoadingStart) {
        const double waited = engine::Time::unscaledTime() - *GameInfo::TimeLoadingStart;
        // Whole seconds, rounded up: 2.3 becomes 3. The small subtraction keeps floating-point
        // noise from adding a second, so 3.0000000001 stays 3.
        loadingTime = std::max(0, static_cast<int>(std::ceil(waited - 1e-9)));
    }
    const SaveGameData& saved = Saved();
    if (analytics) {
        analytics->LogEvent(ANALYTIC_EVENT::LOADING_END, "loading_time", loadingTime);
        analytics->LogGeneralUserActive(saved.UserActiveDay, saved.UserActiveSession);
        if (saved.UserActiveDay <= 30 && GameInfo::IsCampainDayChange)
            analytics->LogCampaignEvent(Str(ANALYTIC_EVENT::CAMPAIN_DAY, saved.UserActiveDay));
        if (saved.UserActiveSession <= 30)
            analytics->LogCampaignEvent(Str(ANALYTIC_EVENT::CAMPAIN_SESSION, saved.UserActiveSession));
        analytics->LogEvent(ANALYTIC_EVENT::LOAD_LEVEL_FIRST_TIME, "param",
                            Str(_currentLevel, "_", GetNumLevel()));
    }

    engine::Ref<LevelSceneManager> self(this);
    // The listener holds a Ref, so an event that comes after this object is gone does nothing.
    _sceneListener = engine::Runtime::Current().sceneLoaded.Add([self](engine::Scene& scene) {
        if (LevelSceneManager* sequencer = self.Get()) sequencer->OnSceneLoaded(scene);
    });
    // Tells OnDestroy that the handle is a real one, as the object may be destroyed before Start
    // has registered anything.
    _listening = true;

    _levelForRate = ISCONST::RemoteConfig::FirstLevelShowRate;
    // A player already past the first offer starts a fresh interval. With a first offer at 5 and
    // an interval of 10, position 8 gives 18, while position 5 keeps 5 and is not moved.
    if (_levelForRate < _currentLevel) _levelForRate = _currentLevel + ISCONST::RemoteConfig::NumberLevelBetweenShowRate;
}

void LevelSceneManager::OnDestroy() {
    // At the end of the program the runtime may go first, so its existence is tested before the
    // listener is removed from it.
    if (_listening && engine::Runtime::Exists()) engine::Runtime::Current().sceneLoaded.Remove(_sceneListener);
    _listening = false;
    BaseController::OnDestroy();
}

void LevelSceneManager::OnSceneLoaded(engine::Scene& scene) {
    if (pw::MainController* root = Root()) root->Popups()->HideAll();
    // Back in the lobby a replay is over: Play goes to the current level again.
    if (scene.name() == LOBBY || scene.name() == LOBBY_PATH) _replayLevel = -1;
    if (_releaseAfterLoad) {
        // The previous level has just been torn down: what only it used goes now.
        _releaseAfterLoad = false;
        engine::Resources::UnloadUnusedAssets();
    }
}

// ---------------------------------------------------------------- level order

int LevelSceneManager::GetNumLevel() const { return static_cast<int>(ConfigGame::LevelOrderList.size()); }

std::string LevelSceneManager::GetLevelName(int index) const {
    const auto& order = ConfigGame::LevelOrderList;
    if (order.empty()) return COMING_SOON;
    // Past the end the last entry is repeated: with ten entries, index 12 gives entry 9. The test
    // for an empty order must come first, because clamp needs an upper bound that is not below the
    // lower one.
    const std::string& entry = order[static_cast<std::size_t>(std::clamp(index, 0, GetNumLevel() - 1))];
    if (!ConfigGame::LevelSpecialDic.empty()) {
        if (const std::string* suffix = ConfigGame::LevelSpecialDic.Find(entry)) return entry + "_" + *suffix;
    }
    return entry;
}

std::string LevelSceneManager::RegisteredOrComingSoon(const std::string& name, const char* what) {
    // The fallback name passes without a lookup, so it is never reported as being replaced by
    // itself.
    if (name == COMING_SOON || engine::SceneManager::Exists(name)) return name;
    Log::Warning(Str("LevelSceneManager: ", what, " \"", Printable(name), "\" is not a scene of the game; loading ",
                     COMING_SOON, " instead"));
    return COMING_SOON;
}

void LevelSceneManager::StoreCurrentLevel() { User().SetCurrentLevel(_currentLevel); }

void LevelSceneManager::CalculateCurrentLevel() {
    // With ten levels, position 8 goes to 9 and 9 goes back to 0. An empty order makes the bound
    // -1, so the position becomes 0.
    if (_currentLevel < GetNumLevel() - 1) {
        ++_currentLevel;
    } else {
        _currentLevel = 0;
    }
    StoreCurrentLevel();
}

// Writes the position again without moving it; a replay in progress is left alone.
void LevelSceneManager::CalculateReplay() { StoreCurrentLevel(); }

bool LevelSceneManager::CalculateLevelCanGo(int level) {
    if (level <= 0 || level >= GetNumLevel()) return false;
    // Reached only for an accepted level, so a refused one leaves both the position and the user
    // record as they were.
    _currentLevel = level - 1;
    StoreCurrentLevel();
    return true;
}

void LevelSceneManager::RequestStory(const std::string& story) {
    hasStory = true;
    targetStory = story;
}

// ---------------------------------------------------------------- loading

bool LevelSceneManager::ReplayLevel(int level) {
    // Only levels before the current position can be replayed: at position 5 that is 0 to 4. The
    // last test matters when the order is now shorter than the stored position.
    if (level < 0 || level >= _currentLevel || level >= GetNumLevel()) return false;
    Log::Info(Str("LevelSceneManager: replay of level ", level + 1));
    _replayLevel = level;
    // A pending story would otherwise take the place of the replayed level, since LoadNextLevel
    // shows stories first.
    hasStory = false;
    LoadNextLevel();
    return true;
}

void LevelSceneManager::LoadNextLevel() {
    const int shown = CurrentLevel();
    // MAX_LEVEL is tested apart from the order's length, because GetLevelName would clamp a high
    // position and load the last level again.
    const bool comingSoon = shown >= CONST::MAX_LEVEL || ConfigGame::LevelOrderList.empty();
    std::string sceneName = comingSoon ? std::string(COMING_SOON) : GetLevelName(shown);
    pw::MainController* root = Root();
    if (hasStory) {
        // Cleared before the story loads, so that the next call of LoadNextLevel takes the level
        // branch and does not show the story again.
        hasStory = false;
        const std::string story = RegisteredOrComingSoon(targetStory, "story scene");
        targetStory.clear();
        // The story scene asks for the level itself when its cut scene ends.
        engine::SceneManager::LoadScene(story);
    } else {
        sceneName = RegisteredOrComingSoon(sceneName, "level scene");
        engine::SceneManager::LoadScene(sceneName);
        if (root) {
            IUIGameController* hud = root->Hud();
            // Compared after the lookup, so the HUD follows the scene really loaded, also when an
            // unknown level name was replaced.
            if (sceneName == COMING_SOON) {
                hud->SetUIComingSoon();
            } else {
                hud->SetUIOnPlaying();
            }
            hud->SetLevelTitle(shown);
            IAnalyticController* analytics = root->Analytics();
            if (shown == 0) analytics->LogEvent(ANALYTIC_EVENT::TUTORIAL_BEGIN);
            analytics->LogLevelStart(shown + 1);
        }
        // The scene that survives loads is not counted, as the platform's scene count does not.
        const std::size_t loaded = engine::Runtime::Current().loadedScenes().size() - 1;
        Log::Info(Str("Check Scene Manager: ", engine::SceneManager::activeSceneName(), " ", loaded));
    }
    // Set for story and level loads alike; the next OnSceneLoaded reads and clears it.
    _releaseAfterLoad = true;
}

// ---------------------------------------------------------------- progress

void LevelSceneManager::WinLevel(bool isStoryLevel) {
    // A replay was won before: the position stays, and the next load is the current level.
    if (_replayLevel >= 0) {
        // The early return also skips the completed count, the rate offer and the events, so a
        // level played again is not booked twice.
        _replayLevel = -1;
        return;
    }
    // The position moves first: ShowRate and AfterWinFrame both work with the new one.
    CalculateCurrentLevel();
    Saved().NumLevelCompleted += 1;
    if (isStoryLevel) return;
    ShowRate();
    StartRoutine(AfterWinFrame());
}

engine::Routine LevelSceneManager::AfterWinFrame() {
    co_await engine::WaitForEndOfFrame();
    // Looked up after the wait, since the root may have gone in the meantime.
    pw::MainController* root = Root();
    if (!root) co_return;
    IAnalyticController* analytics = root->Analytics();
    // Position 2 is reached by winning the level at position 1, the second in the order.
    if (_currentLevel == 2) analytics->LogEvent(ANALYTIC_EVENT::TUTORIAL_COMPLETE);
    const int completed = Saved().NumLevelCompleted;
    // Sent at 5, 10 and so on up to 50. Zero is also divisible by 5 and needs its own test.
    if (completed > 0 && completed % 5 == 0 && completed <= 50)
        analytics->LogCampaignEvent(Str(ANALYTIC_EVENT::CAMPAIN_COMPLETE_LEVEL, completed));
}

void LevelSceneManager::ShowRate() {
    if (DataManager::Instance().SettingData().HasRate()) return;
    if (_currentLevel == _levelForRate) {
        engine::Ref<LevelSceneManager> self(this);
        // The sequencer and the root are looked up again when the delay ends, as either may be
        // gone by then.
        Invoke([self] {
            LevelSceneManager* sequencer = self.Get();
            pw::MainController* root = sequencer ? sequencer->Root() : nullptr;
            if (root) root->Popups()->ShowRatePopup();
        }, ConfigGame::DelayShowUIWin + 0.5f);
    } else if (_levelForRate < _currentLevel) {
        // The schedule moves one interval at the first win past the offer. With an interval of 10,
        // the popup offered at 5 leaves the mark there; the win that reaches 6 sets it to 15.
        _levelForRate += ISCONST::RemoteConfig::NumberLevelBetweenShowRate;
    }
}

void LevelSceneManager::NextLevel() {
    WinLevel(false);
    LoadNextLevel();
}

void LevelSceneManager::SkipLevel() {
    // Skipping out of a replay only ends it: the position stays, and the load below opens the
    // current level.
    if (_replayLevel >= 0) {
        _replayLevel = -1;
    } else {
        CalculateCurrentLevel();
    }
    LoadNextLevel();
}

void LevelSceneManager::GotoLevel(int level) {
    if (CalculateLevelCanGo(level)) LoadNextLevel();
}

// ---------------------------------------------------------------- network

void LevelSceneManager::Update() {
    // The configured level counts from one: a value of 5 starts the checks at position 4. An open
    // no-internet popup stops them, which also keeps it from being asked for again every frame.
    if (GameInfo::IsPopupNoInternetShow || _currentLevel + 1 < ConfigGame::LevelStartCheckInternet) return;
    pw::MainController* root = Root();
    if (!root) return;
    root->CheckInternetReachable();
    if (!ConfigGame::CheckOnlyInternetReachAbility) {
        // The count starts at zero, so the first probe comes after a full interval. Time is added
        // only in frames that get this far, so the popup pauses it.
        if (_tick >= _timeCheck) {
            // Its answer arrives in a later frame; the flags below are the last answer's.
            root->CheckInternetConnect();
            _tick = 0.0f;
        }
        _tick += engine::Time::deltaTime();
    }
    if (GameInfo::IsLastestCheckNetworkFail || GameInfo::IsLastestCheckInternetFail) root->Popups()->ShowNoInternetPopup();
}

void LevelSceneManager::CheckInternet() {
    Log::Info(Str("==> Check Internet: ", _currentLevel, " ", ConfigGame::LevelStartCheckInternet));
    if (_currentLevel + 1 < ConfigGame::LevelStartCheckInternet) return;
    pw::MainController* root = Root();
    if (!root) return;
    if (!root->CheckInternetReachable()) {
        root->Popups()->ShowNoInternetPopup();
        return;
    }
    if (!ConfigGame::CheckOnlyInternetReachAbility) {
        // Reachability is known at once, but the probe's answer is not, so the loading popup
        // covers the wait.
        root->Popups()->ShowLoadingPopup();
        root->CheckInternetConnect();
    }
}

}  // namespace pw
