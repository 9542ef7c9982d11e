#include "dev/PopupShowcase.h"

#include <string>

#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "meta/PopupController.h"
#include "engine/ui/Button.h"
#include "meta/Chest.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupSkins.h"
#include "meta/PopupsBuilder.h"
#include "meta/SkinSlot.h"
#include "meta/SkinsManager.h"

namespace pw {
namespace {

constexpr const char* LEVEL = "Level1";
// The level's third board stays in view behind the popup.
constexpr int STAGE = 2;
// Play is open by then, and the popup has settled.
constexpr float SHOW_AFTER = 0.4f;

// The root as the popups see it: their controller registers here; gems and
// levels are only reported, so looking changes no save.
class ShowcaseRoot : public engine::Component, public IRootController {
public:
    ISoundPlayer* SoundPlayer() override { return nullptr; }
    IKeyFlight* KeyFlight() override { return nullptr; }
    IPopupController* Popups() override { return popups.Get(); }
    void RegisterPopup(IPopupController* p) override { popups = p; }
    void AddGemSilent(int val) override { engine::Log::Info(engine::Str("Showcase: ", val, " gems not credited")); }
    bool SpendGem(int val) override {
        engine::Log::Info(engine::Str("Showcase: ", val, " gems not spent"));
        return false;
    }
    engine::Ref<IPopupController> popups;
};

enum class Shown { Complete, SaveMe, Chests, Skins };

// Presses `button` as a finger would (nothing when it is gone).
void Press(engine::Button* button) {
    if (button) button->onClick.Raise();
}

// The chests mid-visit: two opened, one key left.
void OpenTwoChests(PopupController& popups) {
    auto* chests = dynamic_cast<PopupOpenChest*>(popups.PopupOpenChest.Get());
    if (!chests || chests->chests().size() < 9) return;
    for (int i : {0, 4}) {
        if (Chest* chest = chests->chests()[static_cast<std::size_t>(i)].Get())
            Press(chest->gameObject().GetComponent<engine::Button>());
    }
}

// The collection of a player some levels in: a few skins owned, one worn, another previewed.
void PrepareCollection() {
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    saved.unlockedSkins = {"default_skin", "cowboy", "pirate", "squid"};
    saved.selectedSkin = "cowboy";
}

// Opens the level, then shows the popup over it.
class ShowcaseDirector : public engine::Component {
public:
    Shown shown = Shown::Complete;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        DataManager::Instance().SaveGameData().currentStage = STAGE;
        engine::SceneManager::LoadScene(LEVEL);
        co_await engine::WaitForSeconds(SHOW_AFTER);
        auto* root = gameObject().GetComponent<ShowcaseRoot>();
        IPopupController* popups = root ? root->Popups() : nullptr;
        if (!popups) co_return;
        auto* controller = dynamic_cast<PopupController*>(popups);
        switch (shown) {
            case Shown::Complete: popups->ShowPopupComplete(false); break;
            case Shown::SaveMe: popups->ShowPopupSaveMe(); break;
            case Shown::Chests:
                if (controller && controller->PopupOpenChest) {
                    DataManager::Instance().UserData().SetKey(3);  // what brought the player here
                    controller->PopupOpenChest->Show();
                    co_await engine::WaitForSeconds(SHOW_AFTER);
                    OpenTwoChests(*controller);
                }
                break;
            case Shown::Skins:
                PrepareCollection();
                popups->ShowSkinsPopup();
                co_await engine::WaitForSeconds(SHOW_AFTER);
                if (auto* skins = controller ? controller->PopupSkins.Get() : nullptr) {
                    if (SkinSlot* slot = skins->Slot("pirate")) slot->SelectCallback(*slot);
                }
                break;
        }
    }
};

void Register(const std::string& name, Shown shown) {
    engine::SceneManager::Register(name, [shown](engine::Scene&) {
        if (!engine::SceneManager::Exists(LEVEL)) {
            engine::Log::Warning(engine::Str("Showcase: no ", LEVEL, " to show the popup over"));
            return;
        }
        engine::GameObject* go = engine::GameObject::Create("Showcase Root");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<ShowcaseRoot>();
        go->AddComponent<SkinsManager>();
        PopupsBuilder::Build(go);
        go->AddComponent<ShowcaseDirector>()->shown = shown;
    });
}

}  // namespace

void RegisterPopupShowcase() {
    Register("PopupComplete", Shown::Complete);
    Register("PopupSaveMe", Shown::SaveMe);
    Register("PopupOpenChest", Shown::Chests);
    Register("PopupSkins", Shown::Skins);
}

}  // namespace pw
