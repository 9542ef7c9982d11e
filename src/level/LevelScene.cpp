/*
 * Keeps a registry of the loaded level files and turns one of them into a playable scene.
 * RegisterAll fills the static name list, file map and theme library from the content database and
 * gives the scene manager a callback per level. Loading such a scene runs Build, which creates the
 * world first, then the interface, and last the controller object, because the controller and its
 * helpers are handed references to what was made before them. Names and File read the same
 * statics, so their answers follow the latest RegisterAll.
 */
#include "level/LevelScene.h"

#include <map>

#include "data/ContentDatabase.h"
#include "data/DataManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "common/ButtonAd.h"
#include "common/art/Palette.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "level/BuildAids.h"
#include "level/BuildAidsLayout.h"
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "level/LevelCatalogue.h"
#include "level/LevelDecoration.h"
#include "level/LevelFile.h"
#include "level/LevelLayout.h"
#include "level/RunInsight.h"
#include "level/RunInsightLayout.h"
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
#include "puzzle/tutorial/TutorialStepBinder.h"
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


// Filled in the catalogue's order and without the placeholder. Being a function-local static, the
// list is constructed on first use, so it does not depend on the initialisation order of other
// files.
std::vector<std::string>& RegisteredNames() {
    static std::vector<std::string> names;
    return names;
}

// Holds a share of each registered level under its scene name. LevelScene::File hands out bare
// pointers from here, so a caller should not keep one across a later RegisterAll, which clears the
// map.
std::map<std::string, std::shared_ptr<const LevelFile>>& Files() {
    static std::map<std::string, std::shared_ptr<const LevelFile>> files;
    return files;
}

// The themes of the last registration; a level is drawn in the default look without.
std::shared_ptr<const ThemeLibrary>& Themes() {
    static std::shared_ptr<const ThemeLibrary> themes;
    return themes;
}

// Places the solid box so that its upper edge lies at bank.top. With left -9, right -1.5 and top
// 0.3, the centre is x = -5.25 and y = 0.3 - 3 = -2.7, and the size is 7.5 by 6. The collider and
// the sprite use the same size, so what is drawn matches what carries weight.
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
    // The strip is 0.3 high, so lowering its centre by half of that from the bank's edge keeps the
    // two upper edges flush: 3 - 0.15 = 2.85 above the bank's centre. It has no collider, and
    // sorting order 5 draws it over the bank's 4.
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

// The board with its solution's pieces placed as the author's own (not to be moved).
BoardDefinition WithSolution(const BoardDefinition& board, const std::vector<SolutionMove>& moves) {
    // Works on a copy, because the level file is shared with later loads of the scene, which need
    // the board without these pieces.
    BoardDefinition built = board;
    for (const SolutionMove& move : moves) {
        if (move.isBar()) {
            // The slot's layout is looked up by name on the board itself. A move naming a slot the
            // board lacks is skipped, and the remaining moves are still placed.
            std::optional<BoardGeometry::SlotLayout> slot = board.Slot(move.slot);
            if (!slot) continue;
            PlacedPiece& piece = built.pieces.emplace_back();
            piece.piece = move.piece;
            piece.slot = *slot;
        } else {
            PlacedPiece& piece = built.pieces.emplace_back();
            piece.piece = move.piece;
            piece.anchor.emplace(move.x, move.y);
        }
    }
    return built;
}

}  // namespace

const std::vector<std::string>& LevelScene::Names() { return RegisteredNames(); }

const LevelFile* LevelScene::File(const std::string& name) {
    auto it = Files().find(name);
    return it == Files().end() ? nullptr : it->second.get();
}

// The old scenes are unregistered before the map is cleared, since their names come from it.
// Clearing happens ahead of the catalogue check, so a call that returns false leaves no level
// scene, name or file registered.
bool LevelScene::RegisterAll(const ContentDatabase& content) {
    // A level left out of this load must not play as an earlier load registered it.
    for (const auto& [name, file] : Files()) engine::SceneManager::Unregister(name);
    RegisteredNames().clear();
    Files().clear();
    std::shared_ptr<const LevelCatalogue> levels = content.Find<LevelCatalogue>();
    if (!levels || !levels->pieces()) {
        engine::Log::Error("Levels: the content database holds no levels; was it loaded?");
        return false;
    }
    std::shared_ptr<const PieceCatalogue> pieces = levels->pieces();
    pieces->RegisterTemplates();
    BoardTemplates::Register();
    TrayBuilder::RegisterTemplates();
    SceneryBuilder::Register();
    // Build looks the theme library up here when a scene loads, not when it is registered. A call
    // that failed above does not reach this line and keeps the themes of the call before.
    Themes() = levels->themes();
    for (const std::shared_ptr<const LevelFile>& level : levels->levels()) {
        // The callback captures shared pointers by value, so the level and the piece catalogue
        // live as long as the registration does, even if the content database lets go of them.
        // Build's result is dropped here; a board that fails to build shows up in the log.
        engine::SceneManager::Register(level->name, [level, pieces](engine::Scene&) { Build(*level, pieces); });
        if (!LevelFile::IsPlaceholder(level->name)) RegisteredNames().push_back(level->name);
        Files()[level->name] = level;
    }
    return true;
}

// The level needs at least one board, because the stickman's start is read from the first one.
// When a board cannot be built the function returns before the interface and controller exist, and
// the banks, water and earlier boards already created stay in the scene.
GameController* LevelScene::Build(const LevelFile& level, const std::shared_ptr<const PieceCatalogue>& catalogue) {
    for (const LevelBank& bank : level.banks) BuildBank(bank);

    GameObject* waterObject = GameObject::Create("Water");
    waterObject->transform().SetPosition({level.waterPosition.x, level.waterPosition.y, 0.0f});
    WaterTemplates::BuildWater(*waterObject, level.waterWidth, level.waterDepth);
    auto* water = waterObject->GetComponent<WaterArea>();
    if (water) water->fishType = level.fishType;

    std::vector<engine::Ref<PuzzleObject>> boards;
    // A level resumed at a later board (a second chance, a skip) shows the boards
    // behind the stickman crossed: their bridges stand, built as the level's
    // reference solution, since the player's own went with the scene.
    const int resumeAt = GameController::ResumeBoard(DataManager::Instance().SaveGameData().currentStage,
                                                     static_cast<int>(level.boards.size()));
    for (std::size_t i = 0; i < level.boards.size(); ++i) {
        // With resumeAt 2 in a level of three boards, indices 0 and 1 are built with their
        // solutions and index 2 as its plain definition. A crossed board that has no entry in
        // solutions is also built plain, which the second test ensures before the list is indexed.
        const bool crossed = static_cast<int>(i) < resumeAt && i < level.solutions.size();
        PuzzleObject* board = BoardLoader::Build(crossed ? WithSolution(level.boards[i], level.solutions[i])
                                                         : level.boards[i],
                                                 *catalogue);
        // Stopping at the first failure keeps boards and level.boards parallel, which the tutorial
        // loop below relies on when it uses one index for both.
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
    // The confetti is built on the camera's object, so without a camera there is none and the
    // level base receives null.
    WinConfettiEffect* confetti = camera ? SceneryBuilder::BuildWinConfetti(camera->gameObject()) : nullptr;

    SceneryLayout layout;
    // The scenery spans from the first bank's left edge to the last bank's right edge, so the
    // banks have to be listed from left to right. Without banks the layout keeps its default
    // sides.
    if (!level.banks.empty()) {
        layout.left = level.banks.front().left;
        layout.right = level.banks.back().right;
    }
    layout.horizon = level.waterPosition.y;
    if (ThemeManager* themes = SceneryBuilder::BuildScenery(layout, waterObject))
        themes->profile = Themes() ? Themes()->Get(level.theme) : ThemeLibrary().Get(level.theme);

    Vector3 feet{0.0f, 0.0f, 0.0f};
    // Without a start position on the first board the feet stay at the origin. The first board is
    // used for a resumed level too.
    if (StartPosition* start = boards.front()->startPosition()) feet = start->transform().position();
    Character* man = Stickman::Create(feet);
    man->noAutomaticSetStart = level.noAutomaticSetStart;

    // The interface: the tray along the bottom, Go above its right end, Skip above its left.
    engine::Canvas* canvas = UIFactory::CreateCanvas("Level Interface");
    engine::Transform* root = &canvas->transform();
    TrayBuilder::Parts tray = TrayBuilder::Build(root);
    LevelLayout::Parts buttons = LevelLayout::BuildButtons(root);
    engine::Button* go = buttons.go;
    engine::Button* skip = buttons.skip;
    // Skip asks for an advertisement: it pulses while idle and waits while one loads.
    skip->gameObject().AddComponent<ButtonAd>()->isPingPong = true;
    // Boards with tutorial steps guide the first placements with a hand over the tray.
    bool anyTutorial = false;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (level.boards[i].tutorialSteps.empty()) continue;
        // Turns the steps of the definition into steps bound to the built board. When binding
        // yields none, the board gets no tutorial component and its tutorial stays off.
        std::vector<TutorialStep> steps = TutorialStepBinder::Bind(level.boards[i].tutorialSteps, *boards[i].Get(), *catalogue);
        if (steps.empty()) continue;
        auto* tutorial = boards[i]->gameObject().AddComponent<BoardTutorial>();
        tutorial->tutorialSteps = std::move(steps);
        tutorial->catalogue = catalogue;
        boards[i]->SetEnableTutorial(true);
        anyTutorial = true;
    }
    // One hand serves the whole level, and it is created just when some board received steps.
    if (anyTutorial) TutorialHand::Create(root);
    RunInsight* insight = RunInsightLayout::Build(root);
    BuildAidsLayout::Parts aids = BuildAidsLayout::Build(root);
    // Built after the tray, buttons, hand, run insight and build aids, so that it lies over them
    // when it fades.
    engine::Image* panel = LevelLayout::BuildFadePanel(root);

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
        // Go's left position is taken from where the button really is, so a changed GO_POSITION
        // carries over. Measured from the bottom centre, x = 360 becomes 360 - 720 = -360, the
        // mirrored place, at the same height.
        Vector3 at = g->transform().localPosition();
        // Skip takes Go's place, and Go moves to the left half.
        base->buttonGoLeftPos = {at.x - LevelLayout::GO_LEFT_SHIFT, at.y, 0.0f};
    }

    auto* controller = controllerObject->AddComponent<GameController>();
    controller->level = level.level;
    controller->levelName = level.name;
    controller->animationPrefix = level.animationPrefix;
    controller->character = man;
    // The boards are handed over in play order, the same order the resume index above counts in.
    controller->puzzleObjects = boards;
    controller->storyScene = level.storyScene;
    controller->hasNewPuzzleItem = level.hasNewPuzzleItem;
    controller->newPuzzleType = level.newPuzzleType;
    controller->isGetReward = level.isGetReward;
    controller->isComingSoon = LevelFile::IsPlaceholder(level.name);
    // A bare pointer is passed here, so the catalogue has to outlive the controller. The shares
    // that keep it alive are held by the scene's registered callback and by the tutorials.
    controller->catalogue = catalogue.get();
    controller->camera = camera;
    controller->runInsight = insight;
    if (level.beginCinematicSeconds) controller->beginCinematicTime = *level.beginCinematicSeconds;
    if (level.endCinematicSeconds) controller->endCinematicTime = *level.endCinematicSeconds;
    auto* buildAids = controllerObject->AddComponent<BuildAids>();
    buildAids->controller = controller;
    buildAids->tray = tray.tray;
    buildAids->parts = aids;
    buildAids->levelName = level.name;
    // Touches take the current board's pieces only while play is open on it.
    engine::Ref<GameController> ref(controller);
    // The picker asks this function for its board instead of storing one, so it follows the
    // controller from board to board. It answers null when the controller is gone, there is no
    // current board, the board is running, or play is not open. The Ref, unlike a captured
    // pointer, lets it notice a destroyed controller.
    controllerObject->AddComponent<BoardPicker>()->boardInPlay = [ref]() -> PuzzleObject* {
        GameController* c = ref.Get();
        PuzzleObject* board = c ? c->CurrentPuzzle() : nullptr;
        return board && !board->isPlaying() && c->playOpen() ? board : nullptr;
    };
    return controller;
}

}  // namespace pw
