#pragma once
// The advertising as the root holds it, headless: a stand-in root (its popups,
// HUD, analytics and attribution write down what they are asked; the network's
// reachability is a flag) with the real ad network, adapter and policy built
// under it, on a fresh data folder. The network counts its latency in frames and
// is seeded, so every test sees the same events in the same frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameStartup.h"
#include "common/ButtonAd.h"
#include "common/IRootController.h"
#include "common/NullAnalyticController.h"
#include "common/NullAppsFlyerAnalysticController.h"
#include "common/NullPopupController.h"
#include "common/NullUIGameController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "data/PLUGIN_ID.h"
#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "services/ads/AdController.h"
#include "services/ads/AdsBuilder.h"
#include "services/ads/AppOpenAdManager.h"
#include "services/ads/GoogleAdMobController.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw::test {

class RecordingAdAnalytics : public NullAnalyticController {
public:
    void LogCampaignEvent(const std::string& name) override { events.push_back(name); }
    void LogShowVideoAd() override { events.push_back("show video " + AdVideoPositionName); }
    void LogShowRewardInterAd() override { events.push_back("show inter " + AdVideoPositionName); }
    void LogVideoAdLoad(bool ok) override { events.push_back(ok ? "video loaded" : "video load failed"); }
    void LogRewardInterAdLoad(bool ok) override { events.push_back(ok ? "inter loaded" : "inter load failed"); }
    void LogAppOpenShowAd(bool ok) override { events.push_back(ok ? "app open shown" : "app open failed"); }
    void LogEventFirebase(const std::string& name, const std::vector<AnalyticParameter>& parameters) override {
        firebase.push_back({name, parameters});
    }
    struct Sent {
        std::string name;
        std::vector<AnalyticParameter> parameters;
    };
    std::vector<std::string> events;
    std::vector<Sent> firebase;
};

class RecordingAttribution : public NullAppsFlyerAnalysticController {
public:
    struct Revenue {
        std::string mediation, adType;
        double value;
        std::string currency;
    };
    void LogRevenue(const std::string& mediation, const std::string& adType, double value,
                    const std::string& currency) override {
        revenues.push_back({mediation, adType, value, currency});
    }
    std::vector<Revenue> revenues;
};

class RecordingAlerts : public NullPopupController {
public:
    bool ShowAlert(const std::string& message) override {
        alerts.push_back(message);
        return true;
    }
    std::vector<std::string> alerts;
};

// What the HUD does for a reward request: the named button's loading state, through
// the same ButtonAd helpers the game's HUD uses.
class ButtonHud : public NullUIGameController {
public:
    void SetButtonAdsTrigger(engine::Button* button) override { trigger = button; }
    void StartLoadingWatchRewardAd() override { ButtonAd::StartLoading(trigger.Get()); }
    void StopLoadingWatchRewardAd() override { ButtonAd::StopLoading(trigger.Get()); }
    engine::Ref<engine::Button> trigger;
};

class AdsRoot : public engine::Component, public IRootController {
public:
    ISoundPlayer* SoundPlayer() override { return nullptr; }
    IKeyFlight* KeyFlight() override { return nullptr; }
    IUIGameController* Hud() override { return hud.Get(); }
    IPopupController* Popups() override { return popups.Get(); }
    IAdController* Ads() override { return ads.Get(); }
    IAnalyticController* Analytics() override { return analytics.Get(); }
    IAppsFlyerAnalysticController* Attribution() override { return attribution.Get(); }
    bool CheckInternetReachable() override { return reachable; }

    engine::Ref<ButtonHud> hud;
    engine::Ref<RecordingAlerts> popups;
    engine::Ref<AdController> ads;
    engine::Ref<RecordingAdAnalytics> analytics;
    engine::Ref<RecordingAttribution> attribution;
    bool reachable = true;
};

// A fresh data folder, configuration and seed, before anything reads them.
class FreshAdsData {
public:
    FreshAdsData() {
        engine::Log::SetEcho(false);
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-ads-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        GameStartup::Run({.stages = StartupStage::Config | StartupStage::Data | StartupStage::Random,
                          .dataDir = _data.string(),
                          .seed = 11});
        ISCONST::AdmobKey.reward_video = "test-reward";
        ISCONST::AdmobKey.reward_interstitial = "test-reward-inter";
        PLUGIN_ID::ADMOB_ANDROID_OPEN = "test-open";
        ISCONST::RemoteConfig::WaitTimeBetweenShowOpenAd = 0;
    }
    ~FreshAdsData() {
        ISCONST::ResetToDefaults();
        PLUGIN_ID::ResetToDefaults();
        GameStartup::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }
    FreshAdsData(const FreshAdsData&) = delete;
    FreshAdsData& operator=(const FreshAdsData&) = delete;

private:
    std::filesystem::path _data;
};

class AdsTest : public ::testing::Test {
protected:
    ~AdsTest() override {
        // The network's thread stops with its object; what it handed over is run out.
        if (SimulatedAdNetwork* net = network.Get()) engine::DestroyImmediate(&net->gameObject());
        engine::MainThreadQueue::Drain();
    }

    // The root (a new one, or `existing`) and the advertising under it; `options`
    // over the test defaults.
    void Build(const std::string& options = "", AdsRoot* existing = nullptr) {
        AdNetworkSettings settings;
        ASSERT_EQ(settings.Apply("clock=frames,seed=5,latency=0.1,init=0.05,show=0.5,open=0.25,micros=12500"), "");
        ASSERT_EQ(settings.Apply(options), "");
        engine::GameObject* go = existing ? &existing->gameObject() : engine::GameObject::Create("Root");
        engine::DontDestroyOnLoad(go);
        root = existing ? existing : go->AddComponent<AdsRoot>();
        root->hud = go->AddComponent<ButtonHud>();
        root->popups = go->AddComponent<RecordingAlerts>();
        root->analytics = go->AddComponent<RecordingAdAnalytics>();
        root->attribution = go->AddComponent<RecordingAttribution>();
        AdController* built = AdsBuilder::Build(&go->transform(), settings);
        root->ads = built;
        ads = built;
        adapter = built->GoogleAdMobController;
        network = adapter->network;
        host.Frame();
    }
    // Initialises the network and waits for it.
    void Initialise() {
        ads->InitAds();
        ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized(); }));
    }
    // Frames until `done`, at most `frames` of them.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) host.Frame();
        return done();
    }
    // Frames until the advertisement on screen offers its close button.
    bool RunUntilClosable() {
        return RunUntil([&] { return network->isShowing() && network->secondsLeft() <= 0.0f; });
    }
    RecordingAdAnalytics& Analytics() { return *root->analytics.Get(); }
    RecordingAttribution& Attribution() { return *root->attribution.Get(); }
    std::vector<std::string>& Alerts() { return root->popups->alerts; }

    FreshAdsData data;  // first: the records exist before anything reads them
    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    AdsRoot* root = nullptr;
    engine::Ref<AdController> ads;
    engine::Ref<GoogleAdMobController> adapter;
    engine::Ref<SimulatedAdNetwork> network;
};

}  // namespace pw::test
