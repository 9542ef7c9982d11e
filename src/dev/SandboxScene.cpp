#include "dev/SandboxScene.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "dev/DevTray.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "common/art/Palette.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "data/ContentDatabase.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/Joint.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/PiecePlacement.h"
#include "puzzle/input/BoardPicker.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/TrayBuilder.h"
#include "world/character/Character.h"
#include "world/character/Stickman.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/PickupTemplates.h"
#include "world/pickups/StartPosition.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"

namespace pw {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Str;
using engine::UIFactory;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;

namespace {


// The road runs along the second row from the top, so supports have three rows
// of room beneath it and balloons one above.
constexpr int BOARD_WIDTH = 8;
constexpr int BOARD_HEIGHT = 4;
constexpr int ROAD_ROW = 3;

// The tray's order: road first (what the player needs most), then supports, each
// row closing with the joints and special pieces.
const std::vector<std::string> TRAY_ORDER = {
    "road_horizontal",    "road_diag_right",    "road_diag_left",    "road_vertical",    "joint",  "balloon",
    "support_horizontal", "support_diag_right", "support_diag_left", "support_vertical", "weight", "portal",
};

// Enough of each kind to span the board and brace it; a road across needs a
// joint at every anchor between its ends.
int StockOf(const PieceKind& kind) {
    if (kind.kind != PieceKind::Kind::Bar) return kind.kind == PieceKind::Kind::Joint ? 12 : 2;
    if (kind.isRoad) return kind.blockType == BlockTypeEnum::Horizontal ? BOARD_WIDTH : 3;
    return kind.blockType == BlockTypeEnum::Vertical ? 4 : 6;
}

json BoardDescription(const PieceCatalogue& catalogue) {
    json items = json::array();
    std::vector<std::string> ids = TRAY_ORDER;
    for (const PieceKind& kind : catalogue.pieces()) {
        if (std::find(ids.begin(), ids.end(), kind.id) == ids.end()) ids.push_back(kind.id);
    }
    for (const std::string& id : ids) {
        if (const PieceKind* kind = catalogue.Find(id)) items.push_back({{"piece", id}, {"amount", StockOf(*kind)}});
    }
    json pieces = json::array();
    // The road's ends are pinned on the cliffs; only fixed joints hold a bridge up.
    if (catalogue.Find("joint")) {
        pieces.push_back({{"piece", "joint"}, {"anchor", {0, ROAD_ROW}}, {"name", "FixedJointStart"}, {"isFixed", true}});
        pieces.push_back(
            {{"piece", "joint"}, {"anchor", {BOARD_WIDTH, ROAD_ROW}}, {"name", "FixedJointEnd"}, {"isFixed", true}});
    }
    return {{"name", "Sandbox Board"},  {"position", {0, 0}},          {"width", BOARD_WIDTH},
            {"height", BOARD_HEIGHT},   {"scale", 1.0},                {"yOffset", 0.5},
            {"start", {0, ROAD_ROW}},   {"end", {BOARD_WIDTH, ROAD_ROW}}, {"pieces", pieces},
            {"items2", items}};
}

// ---------------------------------------------------------------- backdrop art

ShapeLayer Fill(ShapeKind kind, Vector2 center, Vector2 size, Color color, float corner = 0.0f) {
    return ShapeLayer::Shape(kind, center, size, color, corner);
}

// A block of earth under a strip of grass; `size` is the whole cliff.
engine::ShapeArt CliffArt(Vector2 size) {
    engine::ShapeArt art;
    art.size = size;
    const float grass = 0.34f;
    art.Add(Fill(ShapeKind::RoundedRect, {}, size, Palette::CHEST_DARK, 0.22f));
    art.Add(Fill(ShapeKind::RoundedRect, {0.0f, -0.04f}, {size.x - 0.12f, size.y - 0.16f}, Palette::CHEST, 0.18f));
    // Pebbles in the earth, so the cliff does not read as a flat plank.
    for (Vector2 p : {Vector2{-0.25f, -0.9f}, Vector2{0.2f, -1.7f}, Vector2{-0.1f, -2.6f}, Vector2{0.28f, -3.4f}}) {
        art.Add(Fill(ShapeKind::Ellipse, {p.x * size.x, size.y * 0.5f + p.y}, {0.28f, 0.18f},
                     Palette::CHEST_DARK.WithAlpha(0.55f)));
    }
    art.Add(Fill(ShapeKind::RoundedRect, {0.0f, size.y * 0.5f - grass * 0.5f - 0.06f}, {size.x, grass + 0.1f},
                 Color::Lerp(Palette::GRASS, Palette::CHEST_DARK, 0.45f), 0.16f));
    art.Add(Fill(ShapeKind::RoundedRect, {0.0f, size.y * 0.5f - grass * 0.5f}, {size.x, grass}, Palette::GRASS, 0.16f));
    return art;
}

// A flag on a pole whose foot is the art's origin.
engine::ShapeArt FlagArt(Color cloth) {
    engine::ShapeArt art;
    art.size = {0.7f, 1.3f};
    art.Add(Fill(ShapeKind::RoundedRect, {0.0f, 0.6f}, {0.07f, 1.2f}, Palette::METAL_DARK, 0.03f));
    ShapeLayer flag;
    flag.kind = ShapeKind::Polygon;
    flag.center = {0.0f, 1.0f};
    flag.points = {{0.03f, 0.18f}, {0.6f, 0.0f}, {0.03f, -0.18f}};
    flag.color = cloth;
    art.Add(flag);
    art.Add(Fill(ShapeKind::Ellipse, {0.0f, 1.22f}, {0.12f, 0.12f}, Palette::GOLD));
    return art;
}

// A ring around an anchor the road must join.
engine::ShapeArt RingArt(Color color) {
    engine::ShapeArt art;
    art.size = {0.56f, 0.56f};
    ShapeLayer ring = Fill(ShapeKind::Ring, {}, {0.56f, 0.56f}, color);
    ring.thickness = 0.07f;
    art.Add(ring);
    return art;
}

engine::SpriteRenderer* Backdrop(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vector3 at,
                                 int order, Color color = Color::white()) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    auto* art = go->AddComponent<engine::SpriteRenderer>();
    art->sprite = std::move(sprite);
    art->color = color;
    art->SetSortingLayerName("Background");
    art->sortingOrder = order;
    return art;
}

// Sky near the horizon, far hills, clouds, a cliff under each end of the road and
// water between them.
WaterArea* BuildBackdrop(const PuzzleObject& board) {
    Anchor* first = board.start();
    Anchor* last = board.end();
    Vector2 startAt = first ? first->transform().position().xy() : Vector2{-4.0f, 0.5f};
    Vector2 endAt = last ? last->transform().position().xy() : Vector2{4.0f, 0.5f};
    const float waterLevel = board.transform().position().y - board.size().y * 0.5f - 0.55f;

    // The sky pales towards the horizon.
    engine::ShapeArt haze;
    haze.size = {40.0f, 6.0f};
    ShapeLayer glow = Fill(ShapeKind::Rect, {0.0f, -1.0f}, {40.0f, 6.0f}, Palette::SKY_LOW.WithAlpha(0.85f));
    glow.feather = 3.0f;
    haze.Add(glow);
    Backdrop("Horizon", engine::Sprite::FromShape("Sandbox/Horizon", haze), {0.0f, waterLevel + 1.0f, 0.0f}, 0);
    for (int i = 0; i < 4; ++i) {
        float x = -7.5f + static_cast<float>(i) * 5.0f;
        auto* hill = Backdrop("Hill", engine::Sprite::Load("Shapes/Circle"),
                              {x, waterLevel - 1.2f + static_cast<float>(i % 2) * 0.5f, 0.0f}, 1,
                              Color::Lerp(Palette::GRASS, Palette::SKY, 0.5f));
        hill->transform().SetLocalScale({6.0f, 4.2f, 1.0f});
    }
    const Vector2 clouds[] = {{-3.4f, 4.6f}, {2.6f, 5.6f}, {4.6f, 3.9f}};
    for (Vector2 c : clouds) {
        for (Vector2 puff : {Vector2{-0.45f, 0.0f}, Vector2{0.0f, 0.22f}, Vector2{0.5f, 0.02f}}) {
            auto* cloud = Backdrop("Cloud", engine::Sprite::Load("Shapes/Circle"), {c.x + puff.x, c.y + puff.y, 0.0f},
                                   2, Color::white().WithAlpha(0.9f));
            cloud->transform().SetLocalScale({0.95f, 0.7f, 1.0f});
        }
    }

    // The cliffs' tops sit just under the road's end anchors, so the first and last
    // bars rest on the ground.
    const Vector2 cliffSize{8.0f, 12.0f};
    const float barHalf = 0.1f;
    for (bool left : {true, false}) {
        Vector2 edge = left ? startAt : endAt;
        float x = left ? edge.x + 0.12f - cliffSize.x * 0.5f : edge.x - 0.12f + cliffSize.x * 0.5f;
        auto* cliff = Backdrop(left ? "Cliff Start" : "Cliff End",
                               engine::Sprite::FromShape("Sandbox/Cliff", CliffArt(cliffSize)),
                               {x, edge.y - barHalf - cliffSize.y * 0.5f, 0.0f}, 3);
        // Solid ground: the stickman starts and ends on the cliffs.
        cliff->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize(cliffSize);
        // Both flags fly towards the board, clear of the screen's edges.
        Vector2 foot{left ? edge.x - 0.4f : edge.x + 0.4f, edge.y - barHalf - 0.02f};
        auto* flag = Backdrop(left ? "Start Flag" : "End Flag",
                              engine::Sprite::FromShape("Sandbox/Flag", FlagArt(left ? Palette::UI_GREEN : Palette::ALARM)),
                              {foot.x, foot.y, 0.0f}, 6);
        flag->flipX = !left;
    }

    // A faint pane behind the grid, so its white lines read against the pale sky.
    engine::Rect area = board.GetBounds();
    auto* pane = Backdrop("Board Pane", engine::Sprite::Load("Shapes/RoundedRect"),
                          {area.center().x, area.center().y, 0.0f}, 2, Palette::UI_BLUE_DARK.WithAlpha(0.14f));
    pane->drawMode = engine::SpriteDrawMode::Sliced;
    pane->size = area.size();

    // The level's water: its surface, the trigger that reports a fall, and its creature.
    GameObject* water = GameObject::Create("Water");
    water->transform().SetLocalPosition({board.transform().position().x, waterLevel, 0.0f});
    pw::WaterTemplates::BuildWater(*water, 30.0f, 14.0f);
    return water->GetComponent<WaterArea>();
}

// The stickman's start on the left cliff and its goal on the right one.
void PlaceStartAndGoal(PuzzleObject& board) {
    Anchor* first = board.start();
    Anchor* last = board.end();
    if (!first || !last) return;
    const float ground = -0.1f;  // the cliff tops, just under the road's end anchors
    GameObject* marker = GameObject::Create("Start Position", &board.transform());
    auto* start = marker->AddComponent<StartPosition>();
    marker->transform().SetPosition(first->transform().position() + Vector3{-1.2f, ground, 0.0f});
    GameObject* goalObject = GameObject::Create("Goal", &board.transform());
    CheckPoint* goal = PickupTemplates::BuildCheckPoint(*goalObject, "flag", false);
    goalObject->transform().SetPosition(last->transform().position() + Vector3{1.1f, ground, 0.0f});
    board.SetStartPosition(start);
    board.SetCheckPoint(goal);
}

// Rings around the road's two ends: green where the stickman sets out, gold where
// it must arrive.
void MarkRoadEnds(PuzzleObject& board) {
    const std::pair<Anchor*, Color> ends[] = {{board.start(), Palette::UI_GREEN}, {board.end(), Palette::GOLD}};
    for (const auto& [anchor, color] : ends) {
        if (!anchor) continue;
        GameObject* go = GameObject::Create("Road End Marker", &anchor->transform());
        auto* art = go->AddComponent<engine::SpriteRenderer>();
        art->sprite = engine::Sprite::FromShape("Sandbox/Ring", RingArt(color));
        art->sortingOrder = -1;  // under the grid lines, pins and bars
    }
}

// ---------------------------------------------------------------- interface

struct Interface {
    engine::Button* go = nullptr;
    engine::Image* goFace = nullptr;
    engine::Text* status = nullptr;
    engine::RectTransform* trayArea = nullptr;
};

Interface BuildInterface() {
    Interface ui;
    engine::Canvas* canvas = UIFactory::CreateCanvas("Sandbox Interface");
    engine::Transform* root = &canvas->transform();

    engine::RectTransform* card =
        UIFactory::CreateElement("Title Card", root, {0.5f, 1.0f}, {0.0f, -100.0f}, {1040.0f, 160.0f});
    UIFactory::AddImage(card->gameObject(), "Shapes/Panel", Palette::UI_PANEL, engine::Image::Type::Sliced, 160.0f);
    engine::RectTransform* title =
        UIFactory::CreateElement("Title", &card->transform(), {0.0f, 0.5f}, {330.0f, 28.0f}, {600.0f, 80.0f});
    UIFactory::AddText(title->gameObject(), "Sandbox", 64, Palette::UI_TEXT, engine::TextAnchor::MiddleLeft,
                       engine::FontFace::Bold);
    engine::RectTransform* hint =
        UIFactory::CreateElement("Hint", &card->transform(), {0.0f, 0.5f}, {330.0f, -36.0f}, {600.0f, 56.0f});
    UIFactory::AddText(hint->gameObject(), "Drag pieces onto the board", 36, Palette::UI_TEXT,
                       engine::TextAnchor::MiddleLeft);
    engine::Button* reset = UIFactory::CreateButton(&card->transform(), "Reset", {1.0f, 0.5f}, {-150.0f, 0.0f},
                                                    {240.0f, 110.0f}, Palette::UI_ORANGE);
    // A fresh copy of whichever sandbox is showing.
    reset->onClick.Add([] { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName()); });

    engine::RectTransform* statusBox =
        UIFactory::CreateElement("Status", root, {0.5f, 0.0f}, {-175.0f, 530.0f}, {660.0f, 120.0f});
    ui.status = UIFactory::AddText(statusBox->gameObject(), "", 42, Palette::UI_TEXT_LIGHT,
                                   engine::TextAnchor::MiddleLeft, engine::FontFace::Bold);
    ui.status->shadowColor = Color(0.0f, 0.0f, 0.1f, 0.45f);

    ui.go = UIFactory::CreateButton(root, "Go", {0.5f, 0.0f}, {360.0f, 530.0f}, {290.0f, 140.0f}, Palette::UI_GREY);
    ui.goFace = ui.go->gameObject().GetComponent<engine::Image>();

    engine::RectTransform* tray = UIFactory::CreateElement("Tray", root, {0.5f, 0.0f}, {0.0f, 235.0f}, {1050.0f, 420.0f});
    UIFactory::AddImage(tray->gameObject(), "Shapes/Panel", Palette::UI_PANEL, engine::Image::Type::Sliced, 160.0f);
    ui.trayArea = tray;
    return ui;
}

// The scenes keep the catalogue their boards and trays were made from.
std::shared_ptr<const PieceCatalogue>& SharedCatalogue() {
    static std::shared_ptr<const PieceCatalogue> catalogue;
    return catalogue;
}

void BuildScene(const std::shared_ptr<const PieceCatalogue>& catalogue, bool showcase) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = Palette::SKY;

    PuzzleObject* board = BoardLoader::Build(BoardDescription(*catalogue), *catalogue, "Sandbox board");
    if (!board) {
        engine::Log::Error("Sandbox: the board could not be built");
        return;
    }
    WaterArea* water = BuildBackdrop(*board);
    PlaceStartAndGoal(*board);
    MarkRoadEnds(*board);
    Interface ui = BuildInterface();

    GameObject* controllerObject = GameObject::Create("Sandbox");
    auto* tray = controllerObject->AddComponent<DevTray>();
    auto* controller = controllerObject->AddComponent<SandboxScene>();
    controller->puzzle = board;
    controller->devTray = tray;
    controller->camera = camera;
    controller->goButton = ui.go;
    controller->goFace = ui.goFace;
    controller->status = ui.status;
    controller->trayArea = &ui.trayArea->gameObject();
    controller->catalogue = catalogue.get();
    controller->showcase = showcase;
    controller->water = water;
    Ref<SandboxScene> self(controller);
    ui.go->onClick.Add([self] {
        if (SandboxScene* scene = self.Get()) scene->Go();
    });
}

Block* SlotNamed(const PuzzleObject& board, const std::string& name) {
    for (const auto& ref : board.blocks()) {
        if (ref && ref->gameObject().name() == name) return ref.Get();
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- registration

bool RegisterSandboxScene(const GameSetup& setup) {
    std::shared_ptr<const PieceCatalogue>& shared = SharedCatalogue();
    // The pieces the content database read, when it was loaded; else the file's own.
    if (auto loaded = ContentDatabase::Instance().Find<PieceCatalogue>(); loaded && !loaded->pieces().empty()) {
        shared = loaded;
    } else if (!shared) {
        auto catalogue = std::make_shared<PieceCatalogue>();
        std::string path = (std::filesystem::path(setup.assetsDir) / PieceCatalogue::FILE).string();
        if (!catalogue->LoadFile(path)) return false;
        shared = catalogue;
    }
    shared->RegisterTemplates();
    BoardTemplates::Register();
    TrayBuilder::RegisterTemplates();
    std::shared_ptr<const PieceCatalogue> catalogue = shared;
    engine::SceneManager::Register(SandboxScene::SCENE, [catalogue](engine::Scene&) { BuildScene(catalogue, false); });
    engine::SceneManager::Register(SandboxScene::SHOWCASE_SCENE,
                                   [catalogue](engine::Scene&) { BuildScene(catalogue, true); });
    return true;
}

// ---------------------------------------------------------------- controller

void SandboxScene::Awake() {
    // Touches take the board's pieces until Go.
    Ref<SandboxScene> self(this);
    auto* picker = gameObject().GetComponent<BoardPicker>();
    if (!picker) picker = gameObject().AddComponent<BoardPicker>();
    picker->boardInPlay = [self]() -> PuzzleObject* {
        SandboxScene* scene = self.Get();
        return scene && !scene->running() ? scene->board() : nullptr;
    };
}

void SandboxScene::Start() {
    FrameCamera();
    PuzzleObject* board = puzzle.Get();
    DevTray* stock = devTray.Get();
    GameObject* area = trayArea.Get();
    if (!board || !stock || !area || !catalogue) {
        engine::Log::Warning("Sandbox: scene incomplete (board, tray or catalogue missing)");
        return;
    }
    board->EnsureSetUp();
    board->SetCurrentPuzzle(true);
    PlaceStickman(*board);
    board->Init();
    if (auto* rect = area->GetComponent<engine::RectTransform>()) stock->Build(*board, *catalogue, *rect);

    // Anchors carry joint markers only on a board whose stock holds a joint kind.
    bool hasJointKind = false;
    for (const PuzzleItem& item : board->items2()) {
        for (const PieceKind& kind : catalogue->pieces()) {
            if (PieceCatalogue::TemplatePath(kind.id) == item.construction.created && kind.kind != PieceKind::Kind::Bar)
                hasJointKind = true;
        }
    }
    if (hasJointKind) {
        board->SetHasJoint(true);
        board->PrepareJointHighlight();
    }

    if (showcase) {
        PlaceShowcasePieces();
        StartRoutine(HoldBarOverTakenSlot());
    }
}

void SandboxScene::Update() {
    PuzzleObject* board = puzzle.Get();
    bool ready = board && board->canGo();
    if (engine::Text* text = status.Get()) {
        if (_running) {
            // Once the board has told how the run ended, that is what stays up; a
            // board that stopped without telling gave way at Go.
            if (!_verdict.empty()) {
                text->text = _verdict;
            } else {
                text->text = board && board->isPlaying() ? "Go! Will it hold?" : "It gave way: press Reset";
            }
        } else {
            text->text = ready ? "Road joined: press Go!" : "Join the two flags with road";
        }
    }
    if (engine::Image* face = goFace.Get()) face->color = ready ? Palette::UI_GREEN : Palette::UI_GREY;
}

void SandboxScene::LateUpdate() { FrameCamera(); }

void SandboxScene::PlaceStickman(PuzzleObject& board) {
    StartPosition* start = board.startPosition();
    if (!start) return;
    Character* man = Stickman::Create(start->transform().position());
    board.SetCharacter(man);
    Ref<PuzzleObject> boardRef(&board);
    Ref<SandboxScene> self(this);
    auto say = [self](const char* line) {
        SandboxScene* scene = self.Get();
        if (!scene) return;
        scene->_verdict = line;
        if (engine::Text* text = scene->status.Get()) text->text = line;
    };
    board.WinAction.Add([say] { say("The stickman made it across!"); });
    board.GameOverAction.Add([say] { say("The bridge failed. Press Reset"); });
    if (WaterArea* area = water.Get()) {
        area->InitFish();
        area->SetFishPosition(board.transform().position().x, area->transform().position().y);
        // Whatever falls in ends the board; the creature's attack closes the attempt.
        area->OnTrigger = [boardRef] {
            if (PuzzleObject* b = boardRef.Get()) b->GameOver();
        };
        area->OnAnimationFinish = [say] { say("Into the water! Press Reset"); };
    }
}

void SandboxScene::Go() {
    PuzzleObject* board = puzzle.Get();
    if (!board || _running) return;
    if (!board->canGo()) {
        board->PlayInvalidRoadAnimation();
        return;
    }
    // Building is over: the tray and Go leave, as when a level closes play.
    _running = true;
    if (DevTray* stock = devTray.Get()) stock->SetLocked(true);
    if (GameObject* area = trayArea.Get()) area->SetActive(false);
    if (engine::Button* go = goButton.Get()) go->gameObject().SetActive(false);
    board->Run();
}

Construction* SandboxScene::PieceAt(const PuzzleObject& board, Vector2 world) { return board.PieceAt(world); }

void SandboxScene::FrameCamera() {
    engine::Camera* view = camera.Get();
    PuzzleObject* board = puzzle.Get();
    if (!view || !board) return;
    // As wide as VIEW_WIDTH on a portrait screen; never so short that the board
    // and the tray crowd each other on a wide one.
    float aspect = std::max(0.1f, view->aspect());
    float halfHeight = std::max(VIEW_WIDTH / aspect * 0.5f, 7.5f);
    view->orthographicSize = halfHeight;
    Vector3 centre = board->transform().position();
    float y = centre.y - (0.5f - BOARD_FROM_TOP) * 2.0f * halfHeight;
    view->transform().SetPosition({centre.x, y, view->transform().position().z});
}

void SandboxScene::PlaceShowcasePieces() {
    PuzzleObject* board = puzzle.Get();
    DevTray* stock = devTray.Get();
    if (!board || !stock) return;
    // Each piece goes the player's way: out of the tray, over its place, dropped.
    PiecePlacement& hand = board->placement();
    auto drop = [&](const std::string& id, Vector2 at) {
        if (!stock->CreatePiece(stock->IndexOf(id))) return;
        hand.DragTo({at.x, at.y - board->yOffset()});
        hand.Release();
    };
    auto dropOnSlot = [&](const std::string& id, const std::string& slotName) {
        if (Block* slot = SlotNamed(*board, slotName)) drop(id, slot->transform().position().xy());
    };
    dropOnSlot("road_horizontal", "Hoz-0-3");
    dropOnSlot("road_horizontal", "Hoz-1-3");
    dropOnSlot("road_horizontal", "Hoz-2-3");
    dropOnSlot("support_diag_left", "DiagLeft-0-2");
    dropOnSlot("support_diag_right", "DiagRight-1-2");
    dropOnSlot("support_diag_left", "DiagLeft-2-2");
    dropOnSlot("support_horizontal", "Hoz-1-2");
    dropOnSlot("support_horizontal", "Hoz-2-2");
    if (Anchor* under = board->GetAnchor(1, 2)) drop("joint", under->transform().position().xy());
}

engine::Routine SandboxScene::HoldBarOverTakenSlot() {
    // The canvas lays the tray out on the first frames.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    DevTray* stock = devTray.Get();
    PuzzleObject* board = puzzle.Get();
    engine::Camera* view = camera.Get();
    CreateButton* button = stock ? stock->button(stock->IndexOf("road_horizontal")) : nullptr;
    Block* taken = board ? SlotNamed(*board, "Hoz-1-3") : nullptr;
    auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !taken || !view) co_return;

    // A finger presses the road button and carries a bar over a slot that already
    // holds one, and stays there: the slot shows red.
    auto touch = [](engine::RawPointerEvent::Kind kind, Vector2 screen) {
        engine::RawPointerEvent e;
        e.kind = kind;
        e.position = screen;
        engine::Input::QueueEvent(e);
    };
    Vector2 press = rect->screenRect().center();
    Vector2 slot = taken->transform().position().xy();
    // A little off the slot's centre, so the bar in the hand shows beside the one below.
    Vector2 finger = view->WorldToScreenPoint({slot.x + 0.3f, slot.y + 0.14f - board->yOffset()});
    touch(engine::RawPointerEvent::Kind::Down, press);
    co_await engine::NextFrame();
    touch(engine::RawPointerEvent::Kind::Move, Vector2::Lerp(press, finger, 0.5f));
    co_await engine::NextFrame();
    touch(engine::RawPointerEvent::Kind::Move, finger);
}

}  // namespace pw
