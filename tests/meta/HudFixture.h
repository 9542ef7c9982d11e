#pragma once
// The HUD as the application holds it, headless: the popups' stand-in root (see
// PopupFixture.h) that also holds the HUD the game builds, on a fresh data folder.
#include "meta/PopupFixture.h"

#include "meta/HudLayout.h"
#include "meta/UIGameController.h"

namespace pw::test {

// The ad policy and analytics, also writing down what the HUD asks of them.
class HudAds : public StandInAds {
public:
    void SetResetWaitShowReward() override { ++resets; }
    void HideBannerAds() override { ++bannerHides; }
    int resets = 0, bannerHides = 0;
};

class HudAnalytics : public RecordingAnalytics {
public:
    void LogEvent(const std::string& name, const std::string& param, int value) override {
        events.push_back(name + " " + param + "=" + std::to_string(value));
    }
};

class HudRoot : public StandInRoot {
public:
    IUIGameController* Hud() override { return hud.Get(); }
    IKeyFlight* KeyFlight() override { return hud ? hud->KeyFlight() : nullptr; }
    void RegisterUIGame(IUIGameController* h) override { hud = h; }
    engine::GameObject* BannerPanel() override { return bannerPanel.Get(); }
    engine::Ref<IUIGameController> hud;
    engine::Ref<engine::GameObject> bannerPanel;
};

// Builds the root with its popups and the HUD; the root object survives loads.
class HudWorld : public PopupWorld {
public:
    void Build(StandInSequencer* sequencer) {
        GameStartup::Run({.stages = StartupStage::Art});
        engine::GameObject* go = engine::GameObject::Create("Root");
        engine::DontDestroyOnLoad(go);
        hudRoot = go->AddComponent<HudRoot>();
        root = hudRoot;
        root->sound = go->AddComponent<RecordingSound>();
        hudAds = go->AddComponent<HudAds>();
        root->ads = hudAds;
        root->analytics = go->AddComponent<HudAnalytics>();
        hudRoot->bannerPanel = engine::GameObject::Create("PanelBannerAd", &go->transform());
        root->sequencer = sequencer;
        controller = PopupsBuilder::Build(go);
        hud = HudLayout::Build(&go->transform());
    }
    // A hidden popup with a close button, in the popups' canvas.
    PopupBase* AddClosablePopup(const std::string& name) const {
        PopupBase* popup = AddPopup<PopupBase>(name);
        popup->BtnClose = PopupKit::CreateButton(&popup->MainObj->transform(), "BtnClose", {0.0f, 0.0f},
                                                 {200.0f, 120.0f}, engine::Color::white());
        return popup;
    }

    HudRoot* hudRoot = nullptr;
    HudAds* hudAds = nullptr;
    UIGameController* hud = nullptr;
};

}  // namespace pw::test
