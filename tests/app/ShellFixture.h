#pragma once
// The application shell on a fresh data folder, headless: stand-in scenes for the
// levels, and recording stand-ins for the services later issues provide (HUD,
// popups, analytics, ads), so a test sees what the root and the sequencer asked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/GameStartup.h"
#include "app/LevelSceneManager.h"
#include "app/MainController.h"
#include "common/GameInfo.h"
#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IPopupController.h"
#include "common/IUIGameController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/KeyValueStore.h"

namespace shell_tests {

// Every event name, in order, with its parameters as text.
struct RecordingAnalytics : pw::IAnalyticController {
    std::vector<std::string> events;
    std::map<std::string, std::string> lastParams;  // event -> "name=value;..."

    void Record(const std::string& name, const std::string& params = {}) {
        events.push_back(name);
        lastParams[name] = params;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }
    void LogEvent(const std::string& n) override { Record(n); }
    void LogEvent(const std::string& n, const std::string& p, int v) override { Record(n, p + "=" + std::to_string(v)); }
    void LogEvent(const std::string& n, const std::string& p, double v) override { Record(n, p + "=" + std::to_string(v)); }
    void LogEvent(const std::string& n, const std::string& p, const std::string& v) override { Record(n, p + "=" + v); }
    void LogEvent(const std::string& n, const std::vector<std::pair<std::string, std::string>>& ps) override {
        std::string text;
        for (const auto& [k, v] : ps) text += k + "=" + v + ";";
        Record(n, text);
    }
    void LogLevelStart(int level) override { Record("level_start", "level_name=" + std::to_string(level)); }
    void LogLevelEnd(int level, std::int64_t) override { Record("level_end", "level_name=" + std::to_string(level)); }
    void LogEconomyEarn(const std::string& pos, const std::string& type, std::int64_t val) override {
        Record("earn_virtual_currency", pos + "," + type + "," + std::to_string(val));
    }
    void LogEconomySpend(const std::string& pos, const std::string& type, std::int64_t val) override {
        Record("spend_virtual_currency", pos + "," + type + "," + std::to_string(val));
    }
    void LogGeneralUserActive(int day, int session) override {
        Record("general_user_active", "day=" + std::to_string(day) + ";session=" + std::to_string(session));
    }
    void LogCampaignEvent(const std::string& name) override { Record(name); }
};

struct RecordingPopups : pw::IPopupController {
    int processNext = 0, hideAll = 0, rate = 0, noInternet = 0, showLoading = 0, hideLoading = 0;
    void ProcessNext() override { ++processNext; }
    void HideAll() override { ++hideAll; }
    void ShowRatePopup() override { ++rate; }
    void ShowNoInternetPopup() override { ++noInternet; }
    void ShowLoadingPopup() override { ++showLoading; }
    void HideLoadingPopup() override { ++hideLoading; }
    std::vector<std::string> alerts;
    bool ShowAlert(const std::string& message) override {
        alerts.push_back(message);
        return true;
    }
};

struct RecordingHud : pw::IUIGameController {
    std::vector<std::string> calls;
    void SetUIOnPlaying() override { calls.push_back("playing"); }
    void SetUIOnLobby() override { calls.push_back("lobby"); }
    void SetUIComingSoon() override { calls.push_back("coming soon"); }
    void SetUIOnWin() override { calls.push_back("win"); }
    void SetLevelTitle(int level) override { calls.push_back("title " + std::to_string(level)); }
    void UpdateStage(int) override {}
    void ShowInterAdnLoadNextLevel() override {}
    void InitBannerAd() override {}
    void StartLoadingWatchRewardAd() override {}
    void StopLoadingWatchRewardAd() override {}
    pw::IKeyFlight* KeyFlight() override { return nullptr; }
};

struct RecordingAds : pw::IAdController {
    int initAds = 0;
    void InitAds() override { ++initAds; }
    bool IsInitialized() const override { return initAds > 0; }
    void LoadRewardAds() override {}
    void ReloadRewardAndInterAds() override {}
    void ShowRewardAds(std::function<void()>) override {}
    void SetResetWaitShowReward() override {}
    bool IsAppOpenAdAvailable() const override { return false; }
    void ShowAppOpenAd() override {}
};

// The services a root may find among its children.
struct RootServices {
    RecordingAnalytics* analytics = nullptr;
    RecordingPopups* popups = nullptr;
    RecordingAds* ads = nullptr;
};

class ShellTest : public ::testing::Test {
protected:
    static std::string AssetsDir() {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        return env && *env ? env : "assets";
    }
    // Stand-ins for the game's level scenes; each holds one object named after it.
    static void RegisterScene(const std::string& name) {
        engine::SceneManager::Register(name, [name](engine::Scene&) {
            ++Built()[name];
            engine::GameObject::Create(name + " content");
        });
    }
    // How many times each scene was built since SetUp.
    static std::map<std::string, int>& Built() {
        static std::map<std::string, int> built;
        return built;
    }

    void SetUp() override {
        engine::Log::SetEcho(false);
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        using Stage = pw::StartupStage;
        pw::GameStartup::Run(
            {.stages = Stage::Paths | Stage::Config | Stage::Data, .assetsDir = AssetsDir(), .dataDir = _data.string()});
        // Most tests are about the shell, not the service: it is switched on where asked.
        pw::ConfigGame::EnableFCM = false;
        RegisterScenes();
        Built().clear();
    }

    // The scenes the tests load: small stand-ins unless a fixture registers the game's own.
    virtual void RegisterScenes() {
        for (const char* name : {"Level1", "Level2", "Level3", "Level3_hard", "LevelComingSoon", "StoryA"})
            RegisterScene(name);
    }

    void TearDown() override {
        pw::GameStartup::Shutdown();
        // A test may have pointed the build settings elsewhere.
        pw::ISSettings::SetAssetsDirectory(AssetsDir());
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    // A root with recording services among its children (all found at creation);
    // `today` is the start's local date.
    // With `ownAds` the root keeps its own ad network and policy instead.
    pw::MainController* MakeRoot(pw::DateTime today = pw::DateTime(2026, 3, 10, 0, 0, 0, pw::DateTimeKind::Local),
                                 bool ownAds = false) {
        pw::MainController* root = nullptr;
        {
            // The root's creation waits until its children are all there, as in a scene.
            engine::Runtime::BuildScope scope;
            // Without its own ad network and policy: these tests watch what is asked of the ads.
            const bool enableAds = pw::ConfigGame::EnableAds;
            pw::ConfigGame::EnableAds = ownAds;
            root = pw::MainController::Create();
            pw::ConfigGame::EnableAds = enableAds;
            engine::Transform* parent = &root->transform();
            // The game's own analytics writes event files; these tests watch what is
            // asked of analytics instead.
            if (engine::Transform* own = parent->Find("AnalyticController")) engine::DestroyImmediate(&own->gameObject());
            services.analytics = engine::GameObject::Create("Analytics", parent)->AddComponent<RecordingAnalytics>();
            if (!ownAds) {
                engine::GameObject* ads = engine::GameObject::Create("Ads", parent);
                services.ads = ads->AddComponent<RecordingAds>();
                ads->SetActive(false);  // found although inactive
            }
        }
        // The root builds the game's own popups; these tests watch what is asked of them.
        services.popups = engine::GameObject::Create("RecordingPopups")->AddComponent<RecordingPopups>();
        engine::DontDestroyOnLoad(&services.popups->gameObject());
        root->RegisterPopup(services.popups);
        root->today = [today] { return today; };
        root->networkReachable = [this] { return reachable; };
        return root;
    }

    // Frames until the root's probe-page test has answered (real time passes too:
    // the answer comes from a worker thread). False when it never did.
    bool WaitForProbe(pw::MainController& root) {
        for (int i = 0; i < 5000 && root.probeRunning(); ++i) {
            host.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !root.probeRunning();
    }

    pw::SaveGameData& Saved() { return pw::DataManager::Instance().SaveGameData(); }
    pw::UserData& User() { return pw::DataManager::Instance().UserData(); }
    std::string Stored(const char* key) { return engine::KeyValueStore::Default().GetString(key); }
    // The data folder of this test.
    const std::filesystem::path& DataDir() const { return _data; }

    engine::Runtime rt;
    engine::HeadlessHost host{rt, 1080, 1920};
    RootServices services;
    bool reachable = true;

private:
    std::filesystem::path _data;
};

}  // namespace shell_tests
