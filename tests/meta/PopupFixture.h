/*
 * Starts the game's data on a temporary folder, hangs recording services on one root object and
 * builds the popups on that object, so that a test can drive them by frames and clicks and then
 * read what they asked for. Gems, keys and levels go through the DataManager singleton, which the
 * tests, the root and the sequencer share; other requests end up in plain public lists and
 * counters. The order is fixed: data first, then the runtime and host, then the popups, and one
 * frame before a test begins. Teardown runs the other way, with the folder removed last.
 */
#pragma once
// The popups as the application holds them, headless: a stand-in for the root
// controller (gems on the real user record, a sound player, analytics, an ad
// service and a level sequencer that write down what they are asked) with the
// popup controller and its popups built on it, on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/GameStartup.h"
#include "common/IAdController.h"
#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "common/ISoundPlayer.h"
#include "common/IDecorManager.h"
#include "common/ISkinsManager.h"
#include "common/NullAnalyticController.h"
#include "common/NullUIGameController.h"
#include "common/art/GameArt.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/PopupComplete.h"
#include "meta/PopupController.h"
#include "meta/PopupFullScreen.h"
#include "meta/PopupKit.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupsBuilder.h"

namespace pw::test {

// Keeps the names of one-shot sounds in the order played. The float argument is dropped and
// looping sounds are ignored, so a test can't check either through this class.
class RecordingSound : public ISoundPlayer {
public:
    void PlayOneShot(const std::string& audioName, float) override { oneShots.push_back(audioName); }
    void PlayLoopSoundEffect(const std::string&) override {}
    void StopLoopSoundEffect(const std::string&) override {}
    std::vector<std::string> oneShots;
};

// Turns several kinds of call into text in one list, so a test can compare the order across kinds.
// Calls not overridden here stay with the null base and leave no trace. The using-declaration
// keeps the base's other LogEvent overloads visible, which the overrides would otherwise hide.
class RecordingAnalytics : public NullAnalyticController {
public:
    using NullAnalyticController::LogEvent;
    // Plain events as "name", or "name param=value".
    void LogEvent(const std::string& name) override { events.push_back(name); }
    // For example "rate_submit rate_star=4".
    void LogEvent(const std::string& name, const std::string& param, int value) override {
        events.push_back(name + " " + param + "=" + std::to_string(value));
    }
    void LogLevelEnd(int level, std::int64_t defeatTimes) override {
        events.push_back("level_end " + std::to_string(level) + " " + std::to_string(defeatTimes));
    }
    // For example "earn WinLevel Gem 50"; the first word keeps earning and spending apart.
    void LogEconomyEarn(const std::string& pos, const std::string& type, std::int64_t val) override {
        events.push_back("earn " + pos + " " + type + " " + std::to_string(val));
    }
    void LogEconomySpend(const std::string& pos, const std::string& type, std::int64_t val) override {
        events.push_back("spend " + pos + " " + type + " " + std::to_string(val));
    }
    void LogWatchVideoAd(const std::string& rewardType, const std::string& position) override {
        events.push_back("watched " + rewardType + " " + position);
    }
    std::vector<std::string> events;
};

// The HUD: remembers the advertisement button it was last given.
class RecordingHud : public NullUIGameController {
public:
    void SetButtonAdsTrigger(engine::Button* button) override { adsTrigger = button; }
    engine::Ref<engine::Button> adsTrigger;
};

// The ad policy: none ready, rewards granted at once, or held until Grant().
class StandInAds : public IAdController {
public:
    enum class Mode { Unavailable, GrantAtOnce, GrantLater };
    // A test has to choose another mode before an advertisement can pay anything.
    Mode mode = Mode::Unavailable;
    // Counts advertisements that really started; a request refused for lack of one is not counted.
    int shown = 0;
    // Holds one reward at a time: another request in GrantLater mode replaces the one waiting.
    std::function<void()> pending;

    void InitAds() override {}
    bool IsInitialized() const override { return mode != Mode::Unavailable; }
    void LoadRewardAds() override {}
    void ReloadRewardAndInterAds() override {}
    void ShowRewardAds(std::function<void()> onReward) override {
        // Refuses by dropping the callback without a call, so the caller learns nothing and no
        // reward follows.
        if (mode == Mode::Unavailable) return;
        ++shown;
        if (mode == Mode::GrantAtOnce) {
            onReward();
        } else {
            pending = std::move(onReward);
        }
    }
    void SetResetWaitShowReward() override {}
    bool IsAppOpenAdAvailable() const override { return false; }
    void ShowAppOpenAd() override {}
    void Grant() {
        // Emptied before the reward runs, so a second Grant() does nothing, and a reward that asks
        // for another advertisement keeps its new callback. The explicit null is needed because a
        // moved-from std::function is not guaranteed to be empty.
        auto reward = std::move(pending);
        pending = nullptr;
        if (reward) reward();
    }
};

// The level sequencer: counts its calls; with `loadScenes` it loads the active
// scene again for the current level, as the real one does for a replay.
class StandInSequencer : public ILevelSequencer {
public:
    // Reads the real user record, so a test sets the level there and not here.
    int CurrentLevel() const override { return DataManager::Instance().UserData().CurrentLevel(); }
    void LoadNextLevel() override {
        ++loads;
        if (loadScenes) engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
    }
    // Only counts: the user's level does not advance, so a test can win the same level again and
    // again.
    void NextLevel() override { ++nextLevels; }
    void WinLevel(bool isStoryLevel) override { wins.push_back(isStoryLevel); }
    void CalculateReplay() override { ++replays; }
    void RequestStory(const std::string& targetStory) override { story = targetStory; }
    void CheckInternet() override { ++internetChecks; }
    void GotoLevel(int level) override { gotos.push_back(level); }
    int loads = 0, nextLevels = 0, replays = 0, internetChecks = 0;
    std::vector<bool> wins;
    std::vector<int> gotos;
    bool loadScenes = false;
    std::string story;
};

// The one object through which the popups reach sound, ads, analytics and gems. The services are
// components held by Ref; the sequencer is a plain pointer to an object that the fixture owns and
// that must outlive this one.
class StandInRoot : public engine::Component, public IRootController {
public:
    ISoundPlayer* SoundPlayer() override { return sound.Get(); }
    // There is no key flight here, so callers get null.
    IKeyFlight* KeyFlight() override { return nullptr; }
    IPopupController* Popups() override { return popups.Get(); }
    ILevelSequencer* Sequencer() override { return sequencer; }
    IAdController* Ads() override { return ads.Get(); }
    IAnalyticController* Analytics() override { return analytics.Get(); }
    IUIGameController* Hud() override { return hud.Get(); }
    ISkinsManager* Skins() override { return skins.Get(); }
    IDecorManager* Decor() override { return decor.Get(); }
    void RegisterPopup(IPopupController* p) override { popups = p; }
    void RegisterDecorManager(IDecorManager* d) override { decor = d; }
    // Credits the gems like AddGem but also notes the amount, so a test can tell which of the two
    // ways was used.
    void AddGemSilent(int val) override {
        silentCredits.push_back(val);
        UserData& user = DataManager::Instance().UserData();
        user.SetGem(user.Gem() + val);
    }
    // All or nothing: with 100 gems, spending 150 returns false and leaves 100, while spending 100
    // succeeds and leaves 0.
    bool SpendGem(int val) override {
        UserData& user = DataManager::Instance().UserData();
        if (user.Gem() < val) return false;
        user.SetGem(user.Gem() - val);
        return true;
    }
    void AddGem(int val) override { DataManager::Instance().UserData().SetGem(DataManager::Instance().UserData().Gem() + val); }
    // Takes what there is and stops at 0: 30 gems less 50 gives 0, where SpendGem would refuse.
    void DiffGem(int val) override {
        UserData& user = DataManager::Instance().UserData();
        user.SetGem(user.Gem() < val ? 0 : user.Gem() - val);
    }
    // Pages asked to open: "store" for the game's store page, else the address.
    void OpenAppInStore() override { links.emplace_back("store"); }
    void OpenLink(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;

    engine::Ref<RecordingSound> sound;
    engine::Ref<IPopupController> popups;
    engine::Ref<StandInAds> ads;
    engine::Ref<RecordingAnalytics> analytics;
    engine::Ref<RecordingHud> hud;
    // None unless a test gives one.
    engine::Ref<ISkinsManager> skins;
    engine::Ref<IDecorManager> decor;
    ILevelSequencer* sequencer = nullptr;
    std::vector<int> silentCredits;
};

// Builds the root and its popups; the root object survives scene loads.
class PopupWorld {
public:
    // Needs the data stages to have run already, which FreshData does; only the art is loaded
    // here. The services are put on the root before the popups are built, so that they are in
    // place for anything the building asks of them.
    void Build(StandInSequencer* sequencer) {
        GameStartup::Run({.stages = StartupStage::Art});
        engine::GameObject* go = engine::GameObject::Create("Root");
        engine::DontDestroyOnLoad(go);
        root = go->AddComponent<StandInRoot>();
        root->sound = go->AddComponent<RecordingSound>();
        root->ads = go->AddComponent<StandInAds>();
        root->analytics = go->AddComponent<RecordingAnalytics>();
        root->hud = go->AddComponent<RecordingHud>();
        root->sequencer = sequencer;
        controller = PopupsBuilder::Build(go);
        // The decor catalogue lives on the decor panel, built hidden with the popups.
        root->decor = go->GetComponentInChildren<IDecorManager>(true);
    }
    // These accessors follow their references unchecked and are valid only after Build().
    PopupComplete& Complete() const { return *controller->PopupComplete.Get(); }
    PopupSaveMe& SaveMe() const { return *controller->PopupSaveMe.Get(); }
    StandInAds& Ads() const { return *root->ads.Get(); }
    RecordingAnalytics& Analytics() const { return *root->analytics.Get(); }
    RecordingSound& Sound() const { return *root->sound.Get(); }
    RecordingHud& Hud() const { return *root->hud.Get(); }

    // A plain full-screen popup in the controller's canvas, hidden, standing in
    // for the ones other screens add (chests, prize, messages).
    template <class T = PopupFullScreen>
    T* AddPopup(const std::string& name) const {
        // Takes the canvas from the level-complete popup, which therefore has to exist already.
        engine::Transform* canvas = controller->PopupComplete->transform().parent();
        PopupKit::Frame frame = PopupKit::CreateFrame(canvas, name, {600.0f, 400.0f}, {0.0f, 0.0f});
        T* popup = frame.root->gameObject().template AddComponent<T>();
        // The popup component sits on the frame's root and its MainObj is the panel inside. The
        // caller still has to assign the result to a controller slot.
        popup->MainObj = &frame.panel->gameObject();
        return popup;
    }

    // Both are null until Build(). The engine owns the objects; these are plain pointers to them.
    StandInRoot* root = nullptr;
    PopupController* controller = nullptr;
};

// A fresh data folder and configuration for each test.
class FreshData {
public:
    FreshData() {
        engine::Log::SetEcho(false);
        // Process id and counter together make the name unique: tests in one process get -1, -2
        // and so on, and processes running side by side don't share a folder.
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-popups-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        // The fixed seed makes random choices repeat from run to run. Art is left out because
        // PopupWorld loads it.
        GameStartup::Run({.stages = StartupStage::Config | StartupStage::Data | StartupStage::Random,
                          .dataDir = _data.string(),
                          .seed = 7});
    }
    ~FreshData() {
        // Shut down first, while the data folder still exists, and delete it afterwards.
        GameStartup::Shutdown();
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, so a folder that can't
        // be removed does not end the run from inside a destructor.
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }
    // A copy would shut the game down and delete the same folder a second time.
    FreshData(const FreshData&) = delete;
    FreshData& operator=(const FreshData&) = delete;

private:
    std::filesystem::path _data;
};

class PopupTest : public ::testing::Test {
protected:
    // Built in the constructor, so a derived fixture finds the popups ready from its own
    // constructor on.
    PopupTest() {
        world.Build(&sequencer);
        host.Frame();
    }

    UserData& User() { return DataManager::Instance().UserData(); }
    SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    // Tests the condition before each frame, so one that already holds costs no frame. The limit
    // is counted in game time, so the clock has to be running: at time scale 0 it would never be
    // reached.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() >= until) return false;
            host.Frame();
        }
        return true;
    }

    FreshData data;  // first: the records exist before anything reads them
    // The host takes the runtime by reference and the root points to the sequencer, so each has to
    // be declared before its user. Keep this order when adding members.
    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    StandInSequencer sequencer;
    PopupWorld world;
};

}  // namespace pw::test
