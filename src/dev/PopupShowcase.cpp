#include "dev/PopupShowcase.h"

#include <string>

#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "common/IDecorManager.h"
#include "meta/Box5Star.h"
#include "meta/PopupController.h"
#include "engine/ui/Button.h"
#include "meta/Chest.h"
#include "meta/PopupFullScreen.h"
#include "meta/PopupRate.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupSkins.h"
#include "meta/PopupsBuilder.h"
#include "meta/SkinSlot.h"
#include "meta/SkinsManager.h"

namespace pw {
namespace {

constexpr const char* LEVEL = "Level1";
constexpr const char* LOBBY = "Lobby";
// The level that brings in the weight, announced as play opens on its first board.
constexpr const char* NEW_PIECE_LEVEL = "Level5";
// The rate popup is shown with this many stars picked.
constexpr int SHOWCASE_STARS = 4;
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
    IDecorManager* Decor() override { return decor.Get(); }
    void RegisterPopup(IPopupController* p) override { popups = p; }
    void RegisterDecorManager(IDecorManager* d) override { decor = d; }
    void AddGemSilent(int val) override { engine::Log::Info(engine::Str("Showcase: ", val, " gems not credited")); }
    bool SpendGem(int val) override {
        engine::Log::Info(engine::Str("Showcase: ", val, " gems not spent"));
        return false;
    }
    engine::Ref<IPopupController> popups;
    engine::Ref<IDecorManager> decor;
};

// What a showcase scene shows, and over which scene.
enum class Shows {
    Complete, SaveMe, GetPrize, UnlockDecor, Decor, Chests, Skins, UnlockSkin, Setting, Rate, NewPuzzleItem
};
// The decor item the decor-unlocked popup shows.
constexpr const char* WON_DECOR = "sofa_teal";
// The skin the skin-unlocked popup celebrates.
constexpr const char* WON_SKIN = "knight";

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
    Shows shows = Shows::Complete;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        if (shows == Shows::NewPuzzleItem) {
            // The level announces its new piece itself, as in the game.
            DataManager::Instance().SaveGameData().currentStage = 0;
            DataManager::Instance().SaveGameData().announcedPuzzleItems.clear();
            engine::SceneManager::LoadScene(NEW_PIECE_LEVEL);
            co_return;
        }
        DataManager::Instance().SaveGameData().currentStage = STAGE;
        // The decor panel shows over the lobby's room, the others over a level.
        engine::SceneManager::LoadScene(shows == Shows::Decor ? LOBBY : LEVEL);
        co_await engine::WaitForSeconds(SHOW_AFTER);
        auto* root = gameObject().GetComponent<ShowcaseRoot>();
        IPopupController* popups = root ? root->Popups() : nullptr;
        if (!popups) co_return;
        auto* controller = dynamic_cast<PopupController*>(popups);
        switch (shows) {
            case Shows::SaveMe: popups->ShowPopupSaveMe(); break;
            case Shows::Complete: popups->ShowPopupComplete(false); break;
            case Shows::Decor: popups->ShowDecorPopup(); break;
            case Shows::UnlockDecor: popups->ShowUnlockDecor(WON_DECOR, nullptr); break;
            case Shows::GetPrize:
                if (controller && controller->PopupGetPrize) controller->PopupGetPrize->Show();
                break;
            case Shows::Chests:
                if (controller && controller->PopupOpenChest) {
                    DataManager::Instance().UserData().SetKey(3);  // what brought the player here
                    controller->PopupOpenChest->Show();
                    co_await engine::WaitForSeconds(SHOW_AFTER);
                    OpenTwoChests(*controller);
                }
                break;
            case Shows::Skins:
                PrepareCollection();
                popups->ShowSkinsPopup();
                co_await engine::WaitForSeconds(SHOW_AFTER);
                if (auto* skins = controller ? controller->PopupSkins.Get() : nullptr) {
                    if (SkinSlot* slot = skins->Slot("pirate")) slot->SelectCallback(*slot);
                }
                break;
            case Shows::UnlockSkin: popups->ShowUnlockSkin(WON_SKIN, nullptr); break;
            case Shows::Setting: popups->ShowSettingPopup(); break;
            case Shows::Rate:
                popups->ShowRatePopup();
                co_await engine::NextFrame();  // the stars are numbered on their first frame
                if (controller && controller->PopupRate && controller->PopupRate->Box5Star)
                    controller->PopupRate->Box5Star->HandleRating(SHOWCASE_STARS);
                break;
            case Shows::NewPuzzleItem: break;
        }
    }
};

void Register(const std::string& name, Shows shows) {
    const char* level = shows == Shows::NewPuzzleItem ? NEW_PIECE_LEVEL : LEVEL;
    engine::SceneManager::Register(name, [shows, level](engine::Scene&) {
        if (!engine::SceneManager::Exists(level)) {
            engine::Log::Warning(engine::Str("Showcase: no ", level, " to show the popup over"));
            return;
        }
        engine::GameObject* go = engine::GameObject::Create("Showcase Root");
        engine::DontDestroyOnLoad(go);
        auto* root = go->AddComponent<ShowcaseRoot>();
        go->AddComponent<SkinsManager>();
        PopupsBuilder::Build(go);
        // The decor catalogue wakes with its panel; the lobby asks for it before.
        root->decor = go->GetComponentInChildren<IDecorManager>(true);
        go->AddComponent<ShowcaseDirector>()->shows = shows;
    });
}

}  // namespace

void RegisterPopupShowcase() {
    Register("PopupComplete", Shows::Complete);
    Register("PopupSaveMe", Shows::SaveMe);
    Register("PopupGetPrize", Shows::GetPrize);
    Register("PopupUnlockDecor", Shows::UnlockDecor);
    Register("PopupDecor", Shows::Decor);
    Register("PopupSetting", Shows::Setting);
    Register("PopupRate", Shows::Rate);
    Register("PopupNewPuzzleItem", Shows::NewPuzzleItem);
    Register("PopupOpenChest", Shows::Chests);
    Register("PopupSkins", Shows::Skins);
    Register("PopupUnlockSkin", Shows::UnlockSkin);
}

}  // namespace pw
