#include "app/MainController.h"

#include "app/DebugOverlay.h"
#include "app/LevelSceneManager.h"
#include "common/ANALYTIC_EVENT.h"
#include "common/CONST.h"
#include "common/GameInfo.h"
#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IAppsFlyerAnalysticController.h"
#include "common/IPopupController.h"
#include "common/ISkinsManager.h"
#include "common/IDecorManager.h"
#include "common/IUIGameController.h"
#include "common/NullAdController.h"
#include "common/NullAnalyticController.h"
#include "common/NullAppsFlyerAnalysticController.h"
#include "common/NullPopupController.h"
#include "common/NullSkinsManager.h"
#include "common/NullDecorManager.h"
#include "common/NullUIGameController.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "data/IntegrationSettingManager.h"
#include "data/RemoteConfigController.h"
#include "data/ServiceClient.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/platform/BackgroundJob.h"
#include "engine/platform/ExternalLinks.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/NetworkReachability.h"
#include "level/AudioController.h"
#include "meta/HudLayout.h"
#include "meta/PopupsBuilder.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/ads/AdsBuilder.h"
#include "meta/SkinsManager.h"
#include "services/AnalyticController.h"
#include "services/AppsFlyerAnalysticController.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

UserData& User() { return DataManager::Instance().UserData(); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

MainController::MainController()
    : today([] { return DateTime::Today(); }), networkReachable([] { return engine::NetworkReachability::IsReachable(); }) {}

MainController::~MainController() = default;

MainController* MainController::Create() {
    engine::GameObject* root = engine::GameObject::Create("MainController");
    // Survives from now on: a scene loaded before the root's first frame keeps it.
    engine::DontDestroyOnLoad(root);
    engine::GameObject::Create("AudioController", &root->transform())->AddComponent<AudioController>();
    engine::GameObject::Create("IntegrationSettings", &root->transform())->AddComponent<IntegrationSettingManager>();
    engine::GameObject::Create("RemoteConfigController", &root->transform())->AddComponent<pw::RemoteConfigController>();
    engine::GameObject::Create("ServiceClient", &root->transform())->AddComponent<ServiceClient>();
    engine::GameObject::Create("AnalyticController", &root->transform())->AddComponent<pw::AnalyticController>();
    engine::GameObject::Create("AppsFlyerAnalysticController", &root->transform())
        ->AddComponent<pw::AppsFlyerAnalysticController>();
    // Every popup lives as long as the root, drawn over whatever scene is loaded.
    PopupsBuilder::Build(engine::GameObject::Create("Popups", &root->transform()));
    engine::GameObject::Create("SkinsManager", &root->transform())->AddComponent<pw::SkinsManager>();
    // One HUD serves the lobby, every level and the coming-soon scene.
    HudLayout::Build(&root->transform());
    // The ad network, the ad policy and its adapter; without them the null policy answers.
    if (ConfigGame::EnableAds) AdsBuilder::Build(&root->transform(), AdsBuilder::GameSettings());
    // Added last, so its creation finds the children above.
    return root->AddComponent<MainController>();
}

// ---------------------------------------------------------------- creation

void MainController::Awake() {
    BaseController::Awake();
    CONST::SCREEN_WIDTH = CONST::CANVAS_WIDTH;
    CONST::SCREEN_HEIGHT = CONST::ScreenHeightFor(engine::Screen::width(), engine::Screen::height());
    Log::Info(Str(CONST::SCREEN_WIDTH, "x", CONST::SCREEN_HEIGHT));

    Audio = gameObject().GetComponentInChildren<AudioController>(true);
    // The first use of the saved records: the music obeys the settings record.
    if (AudioController* audio = Audio.Get()) audio->PlayLoop(BACKGROUND_MUSIC);
    FindServices();

    if (probePageUrl.empty()) probePageUrl = ISSettings::GeneralSettings::ProbePageUrl();
    if (probePageMarker.empty()) probePageMarker = ISSettings::GeneralSettings::ProbePageMarker();

    engine::Ref<MainController> self(this);
    _pauseListener = engine::Application::pauseChanged().Add([self](bool paused) {
        MainController* root = self.Get();
        if (!root) return;
        if (paused) {
            root->OnAppInactive();
        } else {
            root->OnResume();
        }
    });
    _quitListener = engine::Application::quitting().Add([self] {
        if (MainController* root = self.Get()) root->OnAppInactive();
    });
    _listening = true;
}

void MainController::FindServices() {
    const engine::GameObject& go = gameObject();
    AdController = go.GetComponentInChildren<IAdController>(true);
    AnalyticController = go.GetComponentInChildren<IAnalyticController>(true);
    AppsFlyerAnalysticController = go.GetComponentInChildren<IAppsFlyerAnalysticController>(true);
    RemoteConfigController = go.GetComponentInChildren<pw::RemoteConfigController>(true);
    Popup = go.GetComponentInChildren<IPopupController>(true);
    Services = go.GetComponentInChildren<ServiceClient>(true);
    // The HUD and the skin catalogue come with later scenes and register then;
    // one placed under the root is taken now.
    if (!UIGame) UIGame = go.GetComponentInChildren<IUIGameController>(true);
    if (!SkinsManager) SkinsManager = go.GetComponentInChildren<ISkinsManager>(true);
    if (!DecorManager) DecorManager = go.GetComponentInChildren<IDecorManager>(true);
}

void MainController::OnDestroy() {
    if (_listening) {
        engine::Application::pauseChanged().Remove(_pauseListener);
        engine::Application::quitting().Remove(_quitListener);
        _listening = false;
    }
    // Stops a running probe and waits for its thread; its answer is dropped.
    _probe.reset();
    BaseController::OnDestroy();
}

// ---------------------------------------------------------------- first frame

void MainController::Start() {
    BaseController::Start();
    // Vertical synchronisation is the host's: it paces frames to the display and
    // to this rate. Multi-touch is off in the engine's input.
    engine::Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    engine::DontDestroyOnLoad(&gameObject());
    // The debug screens, now that the integration settings' switches are copied.
    if (!LogConsole || !FpsDisplay) {
        DebugOverlay::Parts debug = DebugOverlay::Build(gameObject());
        if (!LogConsole) LogConsole = debug.console;
        if (!FpsDisplay) FpsDisplay = debug.fps;
    }
    if (engine::GameObject* console = LogConsole.Get()) console->SetActive(ISCONST::Debugging::ShowDebugLog());
    Log::Info(Str("Bundle ID: ", APPLICATION_IDENTIFIER));
    CalculateUserActive(today ? today() : DateTime::Today());
    StartRoutine(InitPlugin());
    // The image download cache belongs to cross-promotion, which keeps none yet.
}

void MainController::CalculateUserActive(DateTime date) {
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    Log::Info(Str("User Active: Session - ", saved.UserActiveSession, ", Day - ", saved.UserActiveDay,
                  ", DateTime - ", saved.LastActiveDateTime.ToString()));
    saved.UserActiveSession += 1;
    const DateTime midnight = date.Date();
    if (saved.LastActiveDateTime.IsMinValue()) {
        GameInfo::IsCampainDayChange = true;
    } else if (midnight > saved.LastActiveDateTime) {
        saved.UserActiveDay += 1;
        GameInfo::IsCampainDayChange = true;
    }
    saved.LastActiveDateTime = midnight;
}

engine::Routine MainController::InitPlugin() {
    if (ConfigGame::EnableFCM) {
        InitializeFirebaseAndStart();
    } else {
        IsCheckDependencyFirbaseDone = true;
    }
    while (!IsCheckDependencyFirbaseDone) co_await engine::NextFrame();
    Log::Info(Str("==> On Firebase Initialized ", TrueFalse(IsFirebaseInitialized)));
    if (ConfigGame::EnableAds) Ads()->InitAds();
    if (IsFirebaseInitialized) {
        if (ConfigGame::EnableFCM) {
            if (ServiceClient* services = Services.Get()) {
                engine::Ref<MainController> self(this);
                services->TokenReceived.Add([self](const std::string& token) {
                    if (MainController* root = self.Get()) root->OnTokenReceived(token);
                });
                services->MessageReceived.Add([self](const std::string& from) {
                    if (MainController* root = self.Get()) root->OnMessageReceived(from);
                });
                // Listening now: the client issues this start's token.
                services->StartMessaging();
            }
        }
        Analytics()->LogEvent(ANALYTIC_EVENT::LOADING_START);
    } else {
        // The loading screen goes on with the compiled configuration.
        IsRemoteConfigFetchDone = true;
        if (pw::RemoteConfigController* remote = RemoteConfigController.Get()) remote->SetFetchDone(true);
    }
    HandleFirstOpen();
}

void MainController::Update() {
    // A damaged store is told to the player once, as soon as a screen they can
    // read it on is up: the boot and loading screens hide every popup as they go.
    if (!_storeRepairMessage) _storeRepairMessage = DataManager::Instance().TakeStoreRepairMessage();
    if (!_storeRepairMessage) return;
    const std::string scene = engine::SceneManager::activeSceneName();
    if (scene == "Boot" || scene == "Loading") return;
    if (Popups()->ShowAlert(*_storeRepairMessage)) _storeRepairMessage.reset();
}

void MainController::InitializeFirebaseAndStart() {
    ServiceClient* services = Services.Get();
    if (!services) {
        // No client among the children: the service cannot be reached at all.
        OnDependencyChecked(DependencyStatus::UnavailableMissing);
        return;
    }
    engine::Ref<MainController> self(this);
    services->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (MainController* root = self.Get()) root->OnDependencyChecked(status);
    });
}

void MainController::OnDependencyChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        IsFirebaseInitialized = true;
        if (pw::RemoteConfigController* remote = RemoteConfigController.Get()) remote->InitializeFirebase();
    } else {
        Log::Error(Str("Could not resolve all Firebase dependencies: ", DependencyStatusName(status)));
    }
    IsCheckDependencyFirbaseDone = true;
}

void MainController::HandleFirstOpen() {
    Log::Info("==> Handle First Open");
    UserData& user = User();
    IsFirstTimeOpen = user.IsFirstOpen();
    if (!user.IsFirstOpen()) return;
    user.SetGem(ConfigGame::GemGiftFirstOpen);
    Analytics()->LogEvent(ANALYTIC_EVENT::CAMPAIN_FIRST_OPEN);
    Analytics()->LogEconomyEarn("Init", "Gem", ConfigGame::GemGiftFirstOpen);
    user.SetIsFirstOpen(false);
}

// ---------------------------------------------------------------- registry

template <class Interface, class Null>
Interface* MainController::Slot(engine::Ref<Interface>& slot) {
    if (Interface* held = slot.Get()) return held;
    // Nothing real is there: a null one under the root answers instead.
    engine::GameObject* holder = nullptr;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (child.name() == "NullServices") holder = &child;
    }
    if (!holder) holder = engine::GameObject::Create("NullServices", &transform());
    Interface* null = holder->GetComponent<Null>();
    if (!null) null = holder->AddComponent<Null>();
    slot = null;
    return null;
}

ISoundPlayer* MainController::SoundPlayer() { return Audio.Get(); }

IKeyFlight* MainController::KeyFlight() { return Hud()->KeyFlight(); }

IUIGameController* MainController::Hud() { return Slot<IUIGameController, NullUIGameController>(UIGame); }

IPopupController* MainController::Popups() { return Slot<IPopupController, NullPopupController>(Popup); }

ILevelSequencer* MainController::Sequencer() { return LevelSceneManager.Get(); }

ISkinsManager* MainController::Skins() { return Slot<ISkinsManager, NullSkinsManager>(SkinsManager); }

IDecorManager* MainController::Decor() { return Slot<IDecorManager, NullDecorManager>(DecorManager); }

IAdController* MainController::Ads() { return Slot<IAdController, NullAdController>(AdController); }

IAnalyticController* MainController::Analytics() {
    return Slot<IAnalyticController, NullAnalyticController>(AnalyticController);
}

IAppsFlyerAnalysticController* MainController::Attribution() {
    return Slot<IAppsFlyerAnalysticController, NullAppsFlyerAnalysticController>(AppsFlyerAnalysticController);
}

void MainController::RegisterUIGame(IUIGameController* hud) {
    if (hud) UIGame = hud;
}

void MainController::RegisterPopup(IPopupController* popups) {
    if (popups) Popup = popups;
}

void MainController::RegisterSkinsManager(ISkinsManager* skins) {
    if (skins) SkinsManager = skins;
}

void MainController::RegisterDecorManager(IDecorManager* decor) {
    if (decor) DecorManager = decor;
}

void MainController::RegisterLevelSceneManager(pw::LevelSceneManager* sequencer) {
    if (sequencer) LevelSceneManager = sequencer;
}

// ---------------------------------------------------------------- gems

void MainController::AddGem(int val) {
    UserData& user = User();
    user.SetGem(user.Gem() + val);
    Log::Info(Str("==> Gem: normal ", val, " ", user.Gem()));
}

void MainController::AddGemSilent(int val) {
    UserData& user = User();
    user.SetGem(user.Gem() + val);
    Log::Info(Str("==> Gem: slient ", val, " ", user.Gem()));
}

bool MainController::SpendGem(int val) {
    UserData& user = User();
    if (user.Gem() < val) {
        Log::Info("You not enough Gem!");
        return false;
    }
    user.SetGem(user.Gem() - val);
    return true;
}

void MainController::DiffGem(int val) {
    UserData& user = User();
    user.SetGem(user.Gem() < val ? 0 : user.Gem() - val);
}

// ---------------------------------------------------------------- network

bool MainController::CheckInternetReachable() {
    const bool reachable = networkReachable ? networkReachable() : engine::NetworkReachability::IsReachable();
    // The sequencer asks every frame: a network that stays down is told once, when it goes.
    if (!reachable && !GameInfo::IsLastestCheckNetworkFail) Log::Info("Error. Check internet connection!");
    if (reachable && GameInfo::IsLastestCheckNetworkFail) Log::Info("The network is reachable again");
    GameInfo::IsLastestCheckNetworkFail = !reachable;
    return reachable;
}

void MainController::CheckInternetConnect() {
    if (!_probe) _probe = std::make_unique<engine::BackgroundJob>();
    if (_probe->running()) return;
    engine::Ref<MainController> self(this);
    // The page is fetched off the main thread, so a slow network never freezes a frame.
    _probe->Start([url = probePageUrl](const std::atomic<bool>& cancel) { return GetHtmlFromUri(url, &cancel); },
                  [self](const std::string& html) {
                      if (MainController* root = self.Get()) root->HandleProbeResult(html);
                  });
}

bool MainController::probeRunning() const { return _probe && _probe->running(); }

void MainController::HandleProbeResult(const std::string& html) {
    if (html.empty()) {
        Log::Info("No Connection!");
        Popups()->HideLoadingPopup();
        GameInfo::IsLastestCheckInternetFail = true;
    } else if (html.find(probePageMarker) != std::string::npos) {  // an empty marker: any answer will do
        Log::Info("Connect Internet success!");
        Popups()->HideLoadingPopup();
        GameInfo::IsLastestCheckInternetFail = false;
    } else {
        Log::Info("Not Found Connection!");
        Popups()->HideLoadingPopup();
        GameInfo::IsLastestCheckInternetFail = true;
    }
}

std::string MainController::GetHtmlFromUri(const std::string& resource, const std::atomic<bool>* cancel) {
    // Only web addresses: the probe is a well-known public page, never a local file.
    if (resource.rfind("http://", 0) != 0 && resource.rfind("https://", 0) != 0) return {};
    engine::HttpRequestOptions options;
    options.timeoutSeconds = PROBE_TIMEOUT_SECONDS;
    options.connectTimeoutSeconds = PROBE_TIMEOUT_SECONDS;
    options.maxBodyBytes = 1u << 20;
    options.cancel = cancel;
    engine::HttpResponse response = engine::HttpClient::Get(resource, options);
    if (response.status < 200 || response.status >= 299) return {};
    std::string buffer(PROBE_LENGTH, '\0');
    response.body.copy(buffer.data(), PROBE_LENGTH);
    return buffer;
}

// ---------------------------------------------------------------- application

void MainController::OnAppInactive() {
    DataManager::Instance().SaveGame();
    // The store commits on its own thread; a paused or closing application waits
    // here until every record queued so far is on disk.
    DataManager::Instance().Flush();
    // The events of this session reach the disk before the application may be
    // stopped in the background or closed.
    Analytics()->Flush();
    Attribution()->Flush();
}

void MainController::OpenAppInStore() {
    OpenLink(ISSettings::GeneralSettings::StoreLinkPrefix() + APPLICATION_IDENTIFIER);
}

void MainController::OpenLink(const std::string& url) {
    if (!engine::ExternalLinks::IsWebAddress(url)) {
        Log::Warning(Str("Page not opened: not an http(s) address: \"", url.substr(0, 120), "\""));
        return;
    }
    Log::Info(Str("Open page: ", url));
    // The platform's link service: the system's browser or store app in a window;
    // headless, the request is recorded.
    engine::ExternalLinks::Open(url);
}

void MainController::OnTokenReceived(const std::string& token) {
    // The token lets anyone who holds it send pushes to this device: the log
    // (a file others may be sent) shows only its start.
    Log::Info(Str("Received Registration Token: ", MaskedToken(token)));
    Attribution()->SetUninstallToken(token);
}

void MainController::OnMessageReceived(const std::string& from) {
    // The sender is outside text: shown escaped and cut short, so it cannot forge log lines.
    Log::Info(Str("Received a new message from: ", PrintableSender(from)));
}

std::string MainController::MaskedToken(const std::string& token) {
    constexpr std::size_t SHOWN = 6;
    if (token.size() <= SHOWN) return std::string(token.size(), '*');
    return token.substr(0, SHOWN) + "... (" + std::to_string(token.size()) + " characters)";
}

std::string MainController::PrintableSender(const std::string& from) {
    constexpr std::size_t MAX_SHOWN = 80;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < from.size() && i < MAX_SHOWN; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        if (c < 0x20 || c == 0x7f || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (from.size() > MAX_SHOWN) out += "...";
    return out;
}

}  // namespace pw
