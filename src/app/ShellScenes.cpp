#include "app/ShellScenes.h"

#include "app/BootController.h"
#include "app/IntroController.h"
#include "app/LoadingLayout.h"
#include "app/MainController.h"
#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "level/StoryScene.h"
#include "meta/LobbyLayout.h"

namespace pw {

namespace {

// The sky behind the intro's card.
void Backdrop(const char* name) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(name);
    engine::RectTransform* sky = engine::UIFactory::CreateFill("Backdrop", &canvas->transform());
    engine::UIFactory::AddImage(sky->gameObject(), "", Palette::SKY, engine::Image::Type::Simple)->raycastTarget = false;
}

}  // namespace

void RegisterShellScenes() {
    engine::SceneManager::Register("Boot", [](engine::Scene&) {
        // One root per run: a second boot (a test, a restart) keeps the one there is.
        if (!BaseController::MainController()) MainController::Create();
        engine::GameObject::Create("BootController")->AddComponent<BootController>();
    });
    engine::SceneManager::Register("Loading", [](engine::Scene&) { LoadingLayout::Build(); });
    engine::SceneManager::Register("Intro", [](engine::Scene&) {
        Backdrop("Intro Canvas");
        engine::GameObject::Create("IntroController")->AddComponent<IntroController>();
    });
    // The cut scenes the levels name to show after them.
    StoryScene::RegisterAll();
    for (const char* name : {"Lobby", "Scenes/Lobby"})
        engine::SceneManager::Register(name, [](engine::Scene&) { LobbyLayout::Build(); });
    // The intro names the first level by its path; it is the same scene.
    if (const engine::SceneManager::Factory* level = engine::SceneManager::FindFactory("Level1")) {
        engine::SceneManager::Register(IntroController::FIRST_LEVEL_SCENE, *level);
    } else {
        engine::Log::Warning("ShellScenes: no Level1 for the intro to open");
    }
}

}  // namespace pw
