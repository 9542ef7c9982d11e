#include "dev/PopupShowcase.h"

#include <string>

#include "common/IRootController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "meta/PopupController.h"
#include "meta/PopupsBuilder.h"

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

// Opens the level, then shows the popup over it.
class ShowcaseDirector : public engine::Component {
public:
    bool saveMe = false;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        DataManager::Instance().SaveGameData().currentStage = STAGE;
        engine::SceneManager::LoadScene(LEVEL);
        co_await engine::WaitForSeconds(SHOW_AFTER);
        auto* root = gameObject().GetComponent<ShowcaseRoot>();
        IPopupController* popups = root ? root->Popups() : nullptr;
        if (!popups) co_return;
        if (saveMe) {
            popups->ShowPopupSaveMe();
        } else {
            popups->ShowPopupComplete(false);
        }
    }
};

void Register(const std::string& name, bool saveMe) {
    engine::SceneManager::Register(name, [saveMe](engine::Scene&) {
        if (!engine::SceneManager::Exists(LEVEL)) {
            engine::Log::Warning(engine::Str("Showcase: no ", LEVEL, " to show the popup over"));
            return;
        }
        engine::GameObject* go = engine::GameObject::Create("Showcase Root");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<ShowcaseRoot>();
        PopupsBuilder::Build(go);
        go->AddComponent<ShowcaseDirector>()->saveMe = saveMe;
    });
}

}  // namespace

void RegisterPopupShowcase() {
    Register("PopupComplete", false);
    Register("PopupSaveMe", true);
}

}  // namespace pw
