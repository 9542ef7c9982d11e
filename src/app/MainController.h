#pragma once
// The application's root controller: it exists from the first scene on, survives
// every scene load, and is the registry through which every part reaches the
// sound player, the HUD, the popups, the level sequencer, the skin catalogue, the
// ad policy, analytics, attribution and the remote configuration.
//
// It also owns the gem operations, the first-launch gift, the counting of starts
// and active days, the plug-in start-up (service check, remote fetch, ads), the
// network checks, and the saving of the game record when the application is
// paused, quits, or is told to terminate.
//
// Services are found among the root's children (inactive ones too) when it is
// created; the HUD, the popups and the skin catalogue may also register later. A
// service that is not there is answered by its null implementation, so callers
// never test for none. Main thread only.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/BaseController.h"
#include "common/IRootController.h"
#include "data/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class BackgroundJob;
}

namespace pw {

class AudioController;
class FPSDisplay;
class IAdController;
class IAnalyticController;
class IAppsFlyerAnalysticController;
class IPopupController;
class ISkinsManager;
class IDecorManager;
class IUIGameController;
class LevelSceneManager;
class RemoteConfigController;
class ServiceClient;
enum class DependencyStatus;

class MainController : public BaseController, public IRootController {
public:
    MainController();
    ~MainController() override;

    // Builds a root object named "MainController" with its children (audio
    // player, remote configuration, service client, integration settings,
    // analytics, attribution, the popups, the HUD, and with ConfigGame::EnableAds
    // the ad network and the ad policy) and
    // marks it to survive scene loads at once, so a scene loaded next finds it.
    static MainController* Create();

    // --- The registry (see above); set at creation, or by registration.
    engine::Ref<AudioController> Audio;
    engine::Ref<IUIGameController> UIGame;
    engine::Ref<IPopupController> Popup;
    engine::Ref<pw::LevelSceneManager> LevelSceneManager;
    engine::Ref<ISkinsManager> SkinsManager;
    engine::Ref<IDecorManager> DecorManager;
    engine::Ref<IAdController> AdController;
    engine::Ref<IAnalyticController> AnalyticController;
    engine::Ref<IAppsFlyerAnalysticController> AppsFlyerAnalysticController;
    engine::Ref<pw::RemoteConfigController> RemoteConfigController;
    engine::Ref<ServiceClient> Services;

    // The user record's IsFirstOpen as the first launch found it.
    bool IsFirstTimeOpen = false;
    // The analytics / remote configuration / messaging service is usable.
    bool IsFirebaseInitialized = false;
    // The service's start-up check has finished (with or without success).
    bool IsCheckDependencyFirbaseDone = false;
    // Set when the service cannot be started, with the remote configuration's isFetchDone.
    bool IsRemoteConfigFetchDone = false;
    // Scene objects: the on-screen log console (debug builds) and the banner panel.
    engine::Ref<engine::GameObject> LogConsole;
    engine::Ref<engine::GameObject> PanelBannerAd;
    // The frame-rate display (debug builds); made with the console on the first
    // frame unless set before.
    engine::Ref<pw::FPSDisplay> FpsDisplay;

    // --- IRootController.
    ISoundPlayer* SoundPlayer() override;
    IKeyFlight* KeyFlight() override;
    IUIGameController* Hud() override;
    IPopupController* Popups() override;
    ILevelSequencer* Sequencer() override;
    ISkinsManager* Skins() override;
    IDecorManager* Decor() override;
    IAdController* Ads() override;
    IAnalyticController* Analytics() override;
    IAppsFlyerAnalysticController* Attribution() override;
    void RegisterUIGame(IUIGameController* hud) override;
    void RegisterPopup(IPopupController* popups) override;
    void RegisterSkinsManager(ISkinsManager* skins) override;
    void RegisterDecorManager(IDecorManager* decor) override;
    // The level sequencer registers itself when it is created.
    void RegisterLevelSceneManager(pw::LevelSceneManager* sequencer);
    bool IsServiceInitialized() const override { return IsFirebaseInitialized; }
    engine::GameObject* BannerPanel() override { return PanelBannerAd.Get(); }

    // --- Gems (the user record saves each change).
    void AddGem(int val) override;
    void AddGemSilent(int val) override;
    bool SpendGem(int val) override;
    void DiffGem(int val) override;

    // The first-launch gift: the balance becomes ConfigGame::GemGiftFirstOpen once.
    void HandleFirstOpen();
    // Counts this start on the saved game record, with `today` as local midnight.
    // The record is saved at the next pause or quit.
    void CalculateUserActive(DateTime today);

    // --- Network checks (the level sequencer runs them).
    // The operating system reports a usable network; sets
    // GameInfo::IsLastestCheckNetworkFail to the opposite. Logs only a change, so
    // a network that stays down is not told every frame.
    bool CheckInternetReachable() override;
    // Fetches the probe page on a worker thread; the result is handled on the main
    // thread in a later frame (see HandleProbeResult). A check still running is
    // not started twice.
    void CheckInternetConnect();
    // What a probe page fetch gave: logs, hides the loading popup and sets or
    // clears GameInfo::IsLastestCheckInternetFail.
    void HandleProbeResult(const std::string& html);
    // The first PROBE_LENGTH characters of the page at `resource`, padded with
    // zero characters; empty for a status outside 200..298 or any error. Blocks:
    // never on the main thread. `cancel`, when it turns true, ends the request early.
    static std::string GetHtmlFromUri(const std::string& resource, const std::atomic<bool>* cancel = nullptr);
    bool probeRunning() const;

    // Saves the saved game record and flushes the analytics and attribution
    // events (going to the background, quitting).
    void OnAppInactive();
    void OnResume() {}
    // The store page of this application; an address that is not http(s) is refused.
    void OpenAppInStore() override;
    // Another page (privacy policy, terms); an address that is not http(s) is refused.
    void OpenLink(const std::string& url) override;
    // Push messaging: the token goes to attribution for uninstall measurement and
    // is logged masked; a message's sender is logged escaped.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);
    // "a1b2c3... (32 characters)".
    static std::string MaskedToken(const std::string& token);
    // Control bytes and backslashes as \xNN, at most 80 characters and "...".
    static std::string PrintableSender(const std::string& from);

    // --- Seams for tests and tools; set before the first frame.
    // Local midnight of today.
    std::function<DateTime()> today;
    // The operating system's reachability.
    std::function<bool()> networkReachable;
    // The probe page and the text it carries in its first characters (settings).
    std::string probePageUrl;
    std::string probePageMarker;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* BACKGROUND_MUSIC = "Bridge_Sound/BG";
    static constexpr const char* APPLICATION_IDENTIFIER = "com.plankwalk.game";
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr std::size_t PROBE_LENGTH = 80;
    static constexpr double PROBE_TIMEOUT_SECONDS = 5.0;

private:
    engine::Routine InitPlugin();
    void InitializeFirebaseAndStart();
    void OnDependencyChecked(DependencyStatus status);
    void FindServices();
    template <class Interface, class Null>
    Interface* Slot(engine::Ref<Interface>& slot);

    std::unique_ptr<engine::BackgroundJob> _probe;
    engine::Event<bool>::Handle _pauseListener = 0;
    engine::Event<>::Handle _quitListener = 0;
    bool _listening = false;
    // The store's repair message until a popup has shown it to the player.
    std::optional<std::string> _storeRepairMessage;
};

}  // namespace pw
