#pragma once
// What the lower layers need from the application's root controller: the
// services it holds (sound, the HUD, popups, the level sequencer, skins, ads,
// analytics, attribution), the registration of the services that come with later
// scenes, and the gem operations. The application's MainController implements it;
// BaseController::MainController() finds it, and a level scene started on its own
// has none.
//
// Not a component itself, so the root controller stays a single engine::Component;
// holders keep an engine::Ref to the component and cast when they use it.
//
// Only SoundPlayer and KeyFlight must be provided; the rest answer "none" by
// default, so a small stand-in root in a test needs no more than it uses.
// MainController answers every service, with a null implementation where the real
// one is not there.
#include <string>

namespace engine {
class GameObject;
}

namespace pw {

class ISoundPlayer;
class IKeyFlight;
class IUIGameController;
class IPopupController;
class ILevelSequencer;
class ISkinsManager;
class IDecorManager;
class IAdController;
class IAnalyticController;
class IAppsFlyerAnalysticController;

class IRootController {
public:
    virtual ~IRootController() = default;
    // The shared sound player; nullptr when there is none.
    virtual ISoundPlayer* SoundPlayer() = 0;
    // The in-level interface's key box; nullptr when no interface is shown.
    virtual IKeyFlight* KeyFlight() = 0;

    // --- The services held by the root; nullptr when it holds none.
    virtual IUIGameController* Hud() { return nullptr; }
    virtual IPopupController* Popups() { return nullptr; }
    virtual ILevelSequencer* Sequencer() { return nullptr; }
    virtual ISkinsManager* Skins() { return nullptr; }
    virtual IDecorManager* Decor() { return nullptr; }
    virtual IAdController* Ads() { return nullptr; }
    virtual IAnalyticController* Analytics() { return nullptr; }
    virtual IAppsFlyerAnalysticController* Attribution() { return nullptr; }

    // --- Services that register themselves when they are created (they come with
    // later scenes); the last one registered is the one held. nullptr is ignored.
    virtual void RegisterUIGame(IUIGameController* /*hud*/) {}
    virtual void RegisterPopup(IPopupController* /*popups*/) {}
    virtual void RegisterSkinsManager(ISkinsManager* /*skins*/) {}
    virtual void RegisterDecorManager(IDecorManager* /*decor*/) {}

    // --- Gems, on the user record (each change is saved at once).
    // Adds `val` (may be negative) and logs "==> Gem: normal <val> <balance>".
    virtual void AddGem(int /*val*/) {}
    // The same, logging "==> Gem: slient ..." (the gem-fly effect credits through it).
    virtual void AddGemSilent(int /*val*/) {}
    // False (logged, nothing changed) when the balance is below `val`.
    virtual bool SpendGem(int /*val*/) { return false; }
    // Subtracts `val`, or leaves 0 when the balance is below it.
    virtual void DiffGem(int /*val*/) {}

    // --- External pages. Only http:// and https:// addresses are ever opened;
    // anything else is refused with a log line.
    // The store page of this game (the rate and update popups).
    virtual void OpenAppInStore() {}
    // Any other page (the privacy policy, the terms).
    virtual void OpenLink(const std::string& /*url*/) {}
    // The advertisement banner's panel; nullptr when there is none.
    virtual engine::GameObject* BannerPanel() { return nullptr; }

    // The analytics, remote configuration and messaging service is usable (the
    // root's IsFirebaseInitialized).
    virtual bool IsServiceInitialized() const { return false; }
    // The operating system reports a usable network. A stand-in root without a
    // network test assumes one.
    virtual bool CheckInternetReachable() { return true; }
};

}  // namespace pw
