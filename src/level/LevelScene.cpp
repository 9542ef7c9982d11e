#include "level/LevelScene.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "common/art/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "level/LevelDecoration.h"
#include "level/LevelFile.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/input/BoardPicker.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/TrayBuilder.h"
#include "puzzle/tutorial/BoardTutorial.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/scenery/ThemeLibrary.h"
#include "world/scenery/ThemeManager.h"
#include "world/scenery/WinConfettiEffect.h"
#include "puzzle/tutorial/TutorialHand.h"
#include "puzzle/tutorial/TutorialStepReader.h"
#include "world/character/Character.h"
#include "world/character/Stickman.h"
#include "world/pickups/StartPosition.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"

namespace pw {

using engine::GameObject;
using engine::Str;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;

namespace {


std::vector<std::string>& RegisteredNames() {
    static std::vector<std::string> names;
    return names;
}

std::map<std::string, std::shared_ptr<const LevelFile>>& Files() {
    static std::map<std::string, std::shared_ptr<const LevelFile>> files;
    return files;
}

ThemeLibrary& Themes() {
    static ThemeLibrary themes;
    return themes;
}

int LevelNumber(const std::string& name) { return std::stoi(name.substr(5)); }

void BuildBank(const LevelBank& bank) {
    GameObject* go = GameObject::Create(bank.name);
    const float depth = 6.0f;
    go->transform().SetPosition({(bank.left + bank.right) * 0.5f, bank.top - depth * 0.5f, 0.0f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({bank.right - bank.left, depth});
    auto* art = go->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/RoundedRect");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    art->size = {bank.right - bank.left, depth};
    art->color = Palette::CHEST;
    art->SetSortingLayerName("Background");
    art->sortingOrder = 4;
    GameObject* grass = GameObject::Create("Grass", &go->transform());
    grass->transform().SetLocalPosition({0.0f, depth * 0.5f - 0.15f, 0.0f});
    auto* top = grass->AddComponent<engine::SpriteRenderer>();
    top->sprite = engine::Sprite::Load("Shapes/RoundedRect");
    top->drawMode = engine::SpriteDrawMode::Sliced;
    top->size = {bank.right - bank.left, 0.3f};
    top->color = Palette::GRASS;
    top->SetSortingLayerName("Background");
    top->sortingOrder = 5;
}

// The decorations live under the controller's object, which invokes their tweens
// and animations when the level starts and when it is won; their destinations
// are hidden markers beside them.
void BuildDecorations(const LevelFile& level, GameObject& controllerObject) {
    if (level.decorations.empty()) return;
    GameObject* root = GameObject::Create("Decorations", &controllerObject.transform());
    GameObject* destinations = GameObject::Create("Decoration Destinations", &controllerObject.transform());
    destinations->SetActive(false);
    for (const LevelDecoration& decoration : level.decorations)
        decoration.Build(root->transform(), destinations->transform());
}

}  // namespace

std::vector<std::string> LevelScene::LevelFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".json" && LevelFile::IsLevelName(p.stem().string())) files.push_back(p.string());
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return LevelNumber(std::filesystem::path(a).stem().string()) <
               LevelNumber(std::filesystem::path(b).stem().string());
    });
    return files;
}

const std::vector<std::string>& LevelScene::Names() { return RegisteredNames(); }

const LevelFile* LevelScene::File(const std::string& name) {
    auto it = Files().find(name);
    return it == Files().end() ? nullptr : it->second.get();
}

bool LevelScene::RegisterAll(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    auto catalogue = std::make_shared<PieceCatalogue>();
    if (!catalogue->LoadFile((fs::path(assetsDir) / "pieces" / "pieces.json").string())) return false;
    catalogue->RegisterTemplates();
    BoardTemplates::Register();
    TrayBuilder::RegisterTemplates();
    SceneryBuilder::Register();
    // Without themes a level is still played, in the default look.
    Themes().LoadFolder((fs::path(assetsDir) / "themes").string());
    std::shared_ptr<const PieceCatalogue> shared = catalogue;

    bool allGood = true;
    RegisteredNames().clear();
    Files().clear();
    for (const std::string& path : LevelFiles((fs::path(assetsDir) / "levels").string())) {
        auto level = std::make_shared<LevelFile>();
        if (!LevelFile::Load(path, *level)) {
            allGood = false;
            continue;
        }
        const std::string stem = fs::path(path).stem().string();
        if (level->name != stem) {
            engine::Log::Error(Str(path, ": name: expected '", stem, "' (the file's name), not '", level->name, "'"));
            allGood = false;
            continue;
        }
        engine::SceneManager::Register(level->name, [level, shared](engine::Scene&) { Build(*level, shared); });
        RegisteredNames().push_back(level->name);
        Files()[level->name] = level;
    }
    return allGood;
}

GameController* LevelScene::Build(const LevelFile& level, const std::shared_ptr<const PieceCatalogue>& catalogue) {
    for (const LevelBank& bank : level.banks) BuildBank(bank);

    GameObject* waterObject = GameObject::Create("Water");
    waterObject->transform().SetPosition({level.waterPosition.x, level.waterPosition.y, 0.0f});
    WaterTemplates::BuildWater(*waterObject, level.waterWidth, level.waterDepth);
    auto* water = waterObject->GetComponent<WaterArea>();
    if (water) water->fishType = level.fishType;

    std::vector<engine::Ref<PuzzleObject>> boards;
    const std::string source = level.name + ".json";
    for (std::size_t i = 0; i < level.boards.size(); ++i) {
        PuzzleObject* board =
            BoardLoader::Build(level.boards[i], *catalogue, source, "boards[" + std::to_string(i) + "]");
        if (!board) {
            engine::Log::Error(Str(level.name, ": board ", i + 1, " could not be built"));
            return nullptr;
        }
        boards.emplace_back(board);
    }
    // The camera rig: a room per board and the begin and end cinematics.
    std::vector<GameObject*> boardObjects;
    for (const auto& board : boards) boardObjects.push_back(&board->gameObject());
    SceneryBuilder::BuildCamera(boardObjects);
    auto* camera = engine::FindFirstObjectOfType<engine::Camera>();
    if (camera) camera->backgroundColor = Palette::SKY;
    WinConfettiEffect* confetti = camera ? SceneryBuilder::BuildWinConfetti(camera->gameObject()) : nullptr;

    SceneryLayout layout;
    if (!level.banks.empty()) {
        layout.left = level.banks.front().left;
        layout.right = level.banks.back().right;
    }
    layout.horizon = level.waterPosition.y;
    if (ThemeManager* themes = SceneryBuilder::BuildScenery(layout, waterObject)) themes->profile = Themes().Get(level.theme);

    Vector3 feet{0.0f, 0.0f, 0.0f};
    if (StartPosition* start = boards.front()->startPosition.Get()) feet = start->transform().position();
    Character* man = Stickman::Create(feet);
    man->noAutomaticSetStart = level.noAutomaticSetStart;

    // The interface: the tray along the bottom, Go above its right end, Skip above its left.
    engine::Canvas* canvas = UIFactory::CreateCanvas("Level Interface");
    engine::Transform* root = &canvas->transform();
    TrayBuilder::Parts tray = TrayBuilder::Build(root);
    engine::Button* go =
        UIFactory::CreateButton(root, "Go", {0.5f, 0.0f}, {360.0f, GO_HEIGHT}, {290.0f, 140.0f}, Palette::UI_GREY);
    engine::Button* skip =
        UIFactory::CreateButton(root, "Skip", {0.5f, 0.0f}, {360.0f, GO_HEIGHT}, {290.0f, 140.0f}, Palette::UI_ORANGE);
    skip->gameObject().SetActive(false);
    // Boards with tutorial steps guide the first placements with a hand over the tray.
    bool anyTutorial = false;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const nlohmann::json& description = level.boards[i];
        auto steps = description.find("tutorialSteps");
        if (steps == description.end()) continue;
        std::vector<TutorialStep> read;
        const std::string where = "boards[" + std::to_string(i) + "].tutorialSteps";
        if (!TutorialStepReader::Read(*steps, *boards[i].Get(), *catalogue, source, where, read)) continue;
        auto* tutorial = boards[i]->gameObject().AddComponent<BoardTutorial>();
        tutorial->tutorialSteps = std::move(read);
        tutorial->catalogue = catalogue;
        boards[i]->enableTutorial = true;
        anyTutorial = true;
    }
    if (anyTutorial) TutorialHand::Create(root);
    engine::RectTransform* fade = UIFactory::CreateFill("Fade Panel", root);
    engine::Image* panel = UIFactory::AddImage(fade->gameObject(), "", engine::Color(0.99f, 0.99f, 0.96f, 1.0f),
                                               engine::Image::Type::Simple, 0.0f);

    GameObject* controllerObject = GameObject::Create("GameController");
    BuildDecorations(level, *controllerObject);
    auto* base = controllerObject->AddComponent<LevelBase>();
    base->PanelLoader = panel;
    base->buttonGo = go;
    base->buttonSkip = skip;
    base->createButtonsGroup = tray.group;
    base->itemTray = tray.tray;
    base->waterArea = water;
    base->winConfettiEffect = confetti;
    base->buttonGoLeftPos = {0.0f, 0.0f, 0.0f};
    base->RememberGoPosition();
    if (engine::Button* g = base->buttonGo.Get()) {
        Vector3 at = g->transform().localPosition();
        // Skip takes Go's place, and Go moves to the left half.
        base->buttonGoLeftPos = {at.x - 720.0f, at.y, 0.0f};
    }

    auto* controller = controllerObject->AddComponent<GameController>();
    controller->level = level.level;
    controller->animationPrefix = level.animationPrefix;
    controller->character = man;
    controller->puzzleObjects = boards;
    controller->storyScene = level.storyScene;
    controller->hasNewPuzzleItem = level.hasNewPuzzleItem;
    controller->newPuzzleType = level.newPuzzleType;
    controller->isGetReward = level.isGetReward;
    controller->catalogue = catalogue.get();
    controller->camera = camera;
    if (level.cinematics.contains("beginSeconds") && level.cinematics["beginSeconds"].is_number())
        controller->beginCinematicTime = level.cinematics["beginSeconds"].get<float>();
    if (level.cinematics.contains("endSeconds") && level.cinematics["endSeconds"].is_number())
        controller->endCinematicTime = level.cinematics["endSeconds"].get<float>();
    // Touches take the current board's pieces only while play is open on it.
    engine::Ref<GameController> ref(controller);
    controllerObject->AddComponent<BoardPicker>()->boardInPlay = [ref]() -> PuzzleObject* {
        GameController* c = ref.Get();
        PuzzleObject* board = c ? c->CurrentPuzzle() : nullptr;
        return board && !board->isPlaying() && c->playOpen() ? board : nullptr;
    };
    return controller;
}

}  // namespace pw
