#include "dev/PopupShowcase.h"

#include <string>

#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "meta/Box5Star.h"
#include "meta/PopupController.h"
#include "meta/PopupRate.h"
#include "meta/PopupsBuilder.h"

namespace pw {
namespace {

constexpr const char* LEVEL = "Level1";
// The level that brings in the weight, announced as play opens on its first board.
constexpr const char* NEW_PIECE_LEVEL = "Level5";
// The rate popup is shown with this many stars picked.
constexpr int SHOWCASE_STARS = 4;

enum class Shown { Complete, SaveMe, Setting, Rate, NewPuzzleItem };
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

// Opens the level, then shows the popup over it.
class ShowcaseDirector : public engine::Component {
public:
    Shown shown = Shown::Complete;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        if (shown == Shown::NewPuzzleItem) {
            // The level announces its new piece itself, as in the game.
            DataManager::Instance().SaveGameData().currentStage = 0;
            DataManager::Instance().SaveGameData().announcedPuzzleItems.clear();
            engine::SceneManager::LoadScene(NEW_PIECE_LEVEL);
            co_return;
        }
        DataManager::Instance().SaveGameData().currentStage = STAGE;
        engine::SceneManager::LoadScene(LEVEL);
        co_await engine::WaitForSeconds(SHOW_AFTER);
        auto* root = gameObject().GetComponent<ShowcaseRoot>();
        auto* popups = root ? dynamic_cast<PopupController*>(root->Popups()) : nullptr;
        if (!popups) co_return;
        switch (shown) {
        case Shown::SaveMe: popups->ShowPopupSaveMe(); break;
        case Shown::Complete: popups->ShowPopupComplete(false); break;
        case Shown::Setting: popups->ShowSettingPopup(); break;
        case Shown::Rate:
            popups->ShowRatePopup();
            co_await engine::NextFrame();  // the stars are numbered on their first frame
            if (PopupRate* rate = popups->PopupRate.Get(); rate && rate->Box5Star)
                rate->Box5Star->HandleRating(SHOWCASE_STARS);
            break;
        case Shown::NewPuzzleItem: break;
        }
    }
};

void Register(const std::string& name, Shown shown) {
    const char* level = shown == Shown::NewPuzzleItem ? NEW_PIECE_LEVEL : LEVEL;
    engine::SceneManager::Register(name, [shown, level](engine::Scene&) {
        if (!engine::SceneManager::Exists(level)) {
            engine::Log::Warning(engine::Str("Showcase: no ", level, " to show the popup over"));
            return;
        }
        engine::GameObject* go = engine::GameObject::Create("Showcase Root");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<ShowcaseRoot>();
        PopupsBuilder::Build(go);
        go->AddComponent<ShowcaseDirector>()->shown = shown;
    });
}

}  // namespace

void RegisterPopupShowcase() {
    Register("PopupComplete", Shown::Complete);
    Register("PopupSaveMe", Shown::SaveMe);
    Register("PopupSetting", Shown::Setting);
    Register("PopupRate", Shown::Rate);
    Register("PopupNewPuzzleItem", Shown::NewPuzzleItem);
}

}  // namespace pw
