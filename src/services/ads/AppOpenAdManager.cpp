#include "services/ads/AppOpenAdManager.h"

#include <chrono>

#include "data/ISCONST.h"
#include "data/PLUGIN_ID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "services/ads/SimulatedAd.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

void OnMain(const engine::Ref<AppOpenAdManager>& self, std::function<void(AppOpenAdManager&)> work) {
    engine::MainThreadQueue::Post([self, work = std::move(work)] {
        if (AppOpenAdManager* m = self.Get()) work(*m);
    });
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    if (AppOpenAdManager* existing = engine::FindFirstObjectOfType<AppOpenAdManager>(true)) return *existing;
    engine::GameObject* go = engine::GameObject::Create("AppOpenAdManager");
    engine::DontDestroyOnLoad(go);
    return *go->AddComponent<AppOpenAdManager>();
}

SimulatedAdNetwork* AppOpenAdManager::Network() {
    if (!network) network = engine::FindFirstObjectOfType<SimulatedAdNetwork>(true);
    return network.Get();
}

double AppOpenAdManager::Now() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool AppOpenAdManager::IsAdAvailable() const { return ad && Now() - loadTime < VALID_SECONDS; }

void AppOpenAdManager::LoadAd() {
    if (IsAdAvailable()) {
        if (ShowFailCallback) ShowFailCallback();
        return;
    }
    SimulatedAdNetwork* net = Network();
    // One request at a time: a second ask while one is out would only repeat it.
    if (!net || _loading) return;
    _loading = true;
    auto request = std::make_shared<SimulatedAd>(AdFormat::AppOpen, PLUGIN_ID::ADMOB_ANDROID_OPEN);
    engine::Ref<AppOpenAdManager> self(this);
    std::weak_ptr<SimulatedAd> weak = request;
    request->OnAdLoaded = [self, weak] {
        std::shared_ptr<SimulatedAd> loaded = weak.lock();
        OnMain(self, [loaded](AppOpenAdManager& m) { m.OnLoaded(loaded); });
    };
    request->OnAdFailedToLoad = [self](const AdError& error) {
        OnMain(self, [error](AppOpenAdManager& m) { m.OnLoadFailed(error); });
    };
    // Portrait, plain request: the simulated network serves one shape only.
    net->Load(request, AdRequest{});
}

void AppOpenAdManager::OnLoaded(const std::shared_ptr<SimulatedAd>& loaded) {
    _loading = false;
    if (!loaded) return;
    ad = loaded;
    loadTime = Now();
    _loadedOneMoreTimeWhenFail = false;
}

void AppOpenAdManager::OnLoadFailed(const AdError& error) {
    _loading = false;
    Log::Info(Str("Failed to load OPEN AD the ad. (reason: ", error.message, ")"));
    if (!_loadedOneMoreTimeWhenFail) {
        _loadedOneMoreTimeWhenFail = true;
        LoadAd();
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable()) {
        // Too old or none: a fresh one is asked for, and this return shows nothing.
        ad.reset();
        LoadAd();
        return;
    }
    if (isShowingAd) return;
    if (_hasShownAds && Now() - _lastTimeShowAds < ISCONST::RemoteConfig::WaitTimeBetweenShowOpenAd) return;
    SimulatedAdNetwork* net = Network();
    if (!net) return;
    Subscribe(ad);
    // Showing from now on, not only once the network says so: a second return in
    // the frames between must not ask again.
    isShowingAd = true;
    net->Show(ad);
    _lastTimeShowAds = Now();
    _hasShownAds = true;
    if (ShowCallback) ShowCallback();
}

void AppOpenAdManager::Subscribe(const std::shared_ptr<SimulatedAd>& shown) {
    // The network raises an advertisement's events one after another on its thread,
    // so handlers set here, before the show, are in place for all of them.
    engine::Ref<AppOpenAdManager> self(this);
    shown->OnAdFullScreenContentClosed = [self] {
        OnMain(self, [](AppOpenAdManager& m) {
            Log::Info("Closed app open ad");
            m.ad.reset();
            m.isShowingAd = false;
            m.LoadAd();
            if (m.CloseCallback) m.CloseCallback();
        });
    };
    shown->OnAdFullScreenContentFailed = [self](const AdError&) {
        OnMain(self, [](AppOpenAdManager& m) {
            m.ad.reset();
            m.isShowingAd = false;
            m.LoadAd();
            if (m.CloseCallback) m.CloseCallback();
        });
    };
    shown->OnAdFullScreenContentOpened = [self] {
        OnMain(self, [](AppOpenAdManager& m) {
            Log::Info("Displayed app open ad");
            m.isShowingAd = true;
        });
    };
    shown->OnAdImpressionRecorded = [self] {
        OnMain(self, [](AppOpenAdManager&) { Log::Info("Recorded ad impression"); });
    };
    shown->OnAdPaid = [self](const AdValue& value) {
        OnMain(self, [value](AppOpenAdManager& m) {
            Log::Info(Str("Received paid event. (currency: ", value.currencyCode, ", value: ", value.valueMicros));
            if (m.PaidCallback) m.PaidCallback(value);
        });
    };
}

}  // namespace pw
