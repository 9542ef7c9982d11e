/*
 * Builds a level's surroundings in code: the camera with its rooms and cinematics, the sky, city
 * and clouds, the islands and the win confetti. Register comes before any cloud is spawned,
 * because CloudManager creates its clouds from the template made there. BuildCamera takes the
 * boards in play order, and its rooms keep that order. BuildScenery and BuildIsland leave the look
 * open: they hand renderers to the ThemeManager or tag shapes with marker components.
 * BuildWinConfetti hangs its particle corners on the camera it is given, while its praise text
 * gets a canvas of its own.
 */
#include "world/scenery/SceneryBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WaterRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "world/scenery/CameraController.h"
#include "world/scenery/Cloud.h"
#include "world/scenery/CloudManager.h"
#include "world/scenery/IslandPattern.h"
#include "world/scenery/IslandTerrain.h"
#include "world/scenery/SplineShapeRenderer.h"
#include "world/scenery/ThemeManager.h"
#include "world/scenery/WinConfettiEffect.h"
#include "world/water/WaterArea.h"

namespace pw {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr const char* BACKGROUND_LAYER = "Background";

// Places the sprite on the background layer, where the order alone decides what covers what. No
// sprite is set here.
engine::SpriteRenderer* BackdropSprite(GameObject& go, int order) {
    auto* art = go.AddComponent<engine::SpriteRenderer>();
    art->SetSortingLayerName(BACKGROUND_LAYER);
    art->sortingOrder = order;
    return art;
}

// A confetti piece: a small card, longer than wide, so its spin reads as fluttering.
std::shared_ptr<engine::Sprite> ConfettiPiece() {
    // Looked up under the same path that RegisterConfettiPiece uses, so registering has to come
    // first; otherwise the result is null.
    static const char* PATH = "Scenery/ConfettiPiece";
    if (auto cached = engine::Sprite::Load(PATH)) return cached;
    return nullptr;
}

// Both Register and BuildWinConfetti call this, so the confetti can be built without relying on
// Register. The path must stay equal to the one in ConfettiPiece.
void RegisterConfettiPiece() {
    engine::ShapeArt art = engine::ShapeLibrary::RoundedRect({1.0f, 0.55f}, 0.08f);
    engine::Sprite::Register("Scenery/ConfettiPiece", engine::Sprite::FromShape("Scenery/ConfettiPiece", art));
}

// One colour pair of confetti thrown from a corner towards the middle of the view.
void ConfettiBurst(engine::ParticleSystem& p, float direction, Color a, Color b, std::uint64_t seed) {
    p.looping = false;
    // Nothing flies until the effect is started, so building it during level set-up shows no
    // confetti.
    p.playOnAwake = false;
    p.duration = 0.6f;
    // With no steady rate, every piece comes from the two bursts. Their upper counts add up to 44,
    // well under the limit of 120 set below.
    p.rateOverTime = 0.0f;
    p.bursts = {{0.0f, 26, 32}, {0.25f, 8, 12}};
    p.shape = engine::ParticleShape::Cone;
    p.direction = direction;
    p.angle = 20.0f;
    p.radius = 0.2f;
    p.startSpeed = {11.0f, 16.5f};
    p.startLifetime = {2.6f, 3.6f};
    p.startSize = {0.16f, 0.26f};
    p.startRotation = {0.0f, 360.0f};
    p.angularVelocity = {-540.0f, 540.0f};
    p.startColor = a;
    p.startColorAlt = b;
    p.gravityModifier = 0.4f;
    p.drag = 0.9f;
    // Alpha ends at zero, so a piece fades away instead of vanishing at full strength.
    p.colorOverLifetimeEnd = Color(1, 1, 1, 0.0f);
    p.maxParticles = 120;
    p.particleSprite = ConfettiPiece();
    p.randomSeed = seed;
    p.SetSortingLayerName("Effects");
}

}  // namespace

void SceneryBuilder::Register() {
    RegisterConfettiPiece();
    engine::Templates::Register(CLOUD_TEMPLATE, [](GameObject& root) {
        auto* art = BackdropSprite(root, CLOUD_ORDER);
        art->color = Color(1, 1, 1, 0.96f);
        auto* cloud = root.AddComponent<Cloud>();
        // Assigned here, so Cloud has no need to search its object for the renderer.
        cloud->spriteRenderer = art;
    });
}

CameraController* SceneryBuilder::BuildCamera(const std::vector<GameObject*>& boards) {
    // The controller hooks the rooms to the cinematics when it is created, so it
    // must see them assigned.
    engine::Runtime::BuildScope scope;
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    // The resting view, which the cinematics zoom from.
    camera->orthographicSize = BASE_VIEW_HALF_HEIGHT;
    camera->backgroundColor = Palette::SKY;
    // With no boards, or an empty first entry, the camera rests at the origin.
    Vector2 first = boards.empty() || !boards.front() ? Vector2{} : boards.front()->transform().position().xy();
    go->transform().SetPosition({first.x, first.y, -10.0f});

    auto* rig = go->AddComponent<engine::CameraRig>();
    rig->camera = camera;
    auto* rooms = go->AddComponent<engine::CameraRooms>();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        engine::CameraRoom room;
        room.id = engine::Str("Board ", i + 1);
        // An empty entry still gets a room at the origin. Skipping it would shift the later rooms,
        // and SetRoomSize finds a board's room by its index.
        Vector2 at = boards[i] ? boards[i]->transform().position().xy() : Vector2{};
        room.x = at.x;
        room.y = at.y;
        // A starting size only: CameraController::SetRoomSize later scales it by the board's
        // collider width.
        room.width = ROOM_WIDTH;
        room.height = ROOM_HEIGHT;
        // The whole room stays in view, so a board never loses an edge on a narrow screen.
        room.zoom = engine::RoomZoom::Contain;
        rooms->rooms.push_back(room);
    }

    auto makeCinematic = [&](const char* name) {
        GameObject* holder = GameObject::Create(name, &go->transform());
        auto* cinematic = holder->AddComponent<engine::CameraCinematic>();
        cinematic->rig = rig;
        return cinematic;
    };
    engine::CameraCinematic* begin = makeCinematic("Begin Cinematic");
    engine::CameraCinematic* end = makeCinematic("End Cinematic");
    if (!boards.empty()) {
        // Open on the goal, then travel back over the boards to the first one.
        for (std::size_t i = boards.size(); i-- > 0;) {
            // With three boards i runs 2, 1, 0. The loop test compares before it decrements, so
            // the body never sees an unsigned index that has wrapped around.
            if (!boards[i]) continue;
            // Only the last entry counts as the goal; with three boards, board 2 gets zoom 1.1 and
            // boards 1 and 0 get 1.0.
            bool goal = i + 1 == boards.size();
            engine::CinematicPoint& p = begin->AddTarget(boards[i], goal ? 0.0f : 1.2f, goal ? 1.0f : 0.25f);
            p.zoom = goal ? 1.1f : 1.0f;
        }
        begin->endDuration = 0.6f;
        // Pull out over every board the stickman crossed, the first and the last
        // board whole, so both banks and the stickman at the goal stay in view.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (GameObject* b : boards) {
            if (!b) continue;
            Vector2 p = b->transform().position().xy();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The lower bound keeps the division by the aspect below away from zero.
        float aspect = std::max(0.1f, camera->aspect());
        // lo and hi enclose the boards' centres, not their edges, so the margin has to cover half
        // a board and whatever stands beside it.
        float halfWidth = (hi.x - lo.x) * 0.5f + END_VIEW_MARGIN_X;
        float halfHeight = (hi.y - lo.y) * 0.5f + END_VIEW_MARGIN_Y;
        // Both needs are expressed as a half height, the unit of orthographicSize. A half width of
        // 9 at aspect 0.5 needs 18, which wins over a half height of 8.
        float needed = std::max(halfWidth / aspect, halfHeight);
        engine::CinematicPoint& wide = end->AddPoint((lo + hi) * 0.5f, 1.6f, 1.8f);
        // Zoom is a multiple of the resting view, so a larger value shows more. The lower bound
        // stops a short level from being shown closer than at rest, and the upper one limits how
        // far the view pulls out.
        wide.zoom = std::clamp(needed / camera->orthographicSize, 1.0f, MAX_END_ZOOM);
        end->endDuration = 1.0f;
    }

    auto* controller = go->AddComponent<CameraController>();
    // All the handles are filled in by hand, so the controller's Wire has nothing to search for
    // and hooks the rooms to both cinematics.
    controller->cinematicCamera = rig;
    controller->beginCinematic = begin;
    controller->endCinematic = end;
    controller->roomsHandle = rooms;
    return controller;
}

// Everything hangs under one root, which also carries the ThemeManager that is returned. The sky
// and city renderers are created without a sprite and passed to it. The water is optional.
ThemeManager* SceneryBuilder::BuildScenery(const SceneryLayout& layout, GameObject* water) {
    GameObject* root = GameObject::Create("Scenery");
    const float middle = (layout.left + layout.right) * 0.5f;

    GameObject* sky = GameObject::Create("Sky", &root->transform());
    sky->transform().SetPosition({middle, layout.horizon, 0.0f});
    auto* skyArt = BackdropSprite(*sky, SKY_ORDER);

    GameObject* city = GameObject::Create("City", &root->transform());
    city->transform().SetPosition({middle, layout.horizon, 0.0f});
    city->transform().SetLocalScale({layout.cityScale, layout.cityScale, 1.0f});
    auto* cityArt = BackdropSprite(*city, CITY_ORDER);

    // Clouds enter just right of the level and leave just left of it.
    GameObject* clouds = GameObject::Create("Clouds", &root->transform());
    // CloudManager copies its position in Awake, so the object is moved here before the component
    // is added. For a level from 0 to 20 the clouds run from 24 to -4, a span of 28, which
    // pre-warms 12 of them.
    clouds->transform().SetPosition({layout.right + 4.0f, layout.horizon + layout.cloudHeight, 0.0f});
    GameObject* end = GameObject::Create("Clouds End", &root->transform());
    end->transform().SetPosition({layout.left - 4.0f, layout.horizon + layout.cloudHeight, 0.0f});
    auto* cloudManager = clouds->AddComponent<CloudManager>();
    cloudManager->cloudPrefab = CLOUD_TEMPLATE;
    cloudManager->endPoint = end;
    // New clouds come as far apart as the pre-warmed ones.
    cloudManager->cloudSpeed = cloudManager->distancePerPrewarmCloud / cloudManager->spawnInterval;

    auto* theme = root->AddComponent<ThemeManager>();
    theme->backgroundRenderer = skyArt;
    theme->cityBackground = cityArt;
    theme->cloudManager = cloudManager;
    // Without water both theme fields stay unset; with it, either may still be empty if the object
    // lacks that component.
    if (water) {
        theme->water = water->GetComponent<engine::WaterRenderer>();
        theme->waterArea = water->GetComponent<WaterArea>();
    }
    return theme;
}

// Makes two spline shapes with the same outline: the ground on the returned object and the pattern
// on a child, one sorting step above it. The child gets no offset, so the two line up and move
// together.
GameObject* SceneryBuilder::BuildIsland(const std::string& name, Vector2 at, std::vector<Vector2> points,
                                        engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition({at.x, at.y, 0.0f});
    auto* ground = go->AddComponent<SplineShapeRenderer>();
    // Copied here because the pattern takes the same list by move further down; swapping the two
    // would leave the ground without points.
    ground->points = points;
    ground->SetSortingLayerName(BACKGROUND_LAYER);
    ground->sortingOrder = ISLAND_ORDER;
    // The marker sits beside the renderer it stands for, and the pattern's marker does the same on
    // the child. Moving one to another object would separate it from its shape.
    go->AddComponent<IslandTerrain>();

    GameObject* pattern = GameObject::Create(name + " Pattern", &go->transform());
    auto* detail = pattern->AddComponent<SplineShapeRenderer>();
    detail->points = std::move(points);
    detail->SetSortingLayerName(BACKGROUND_LAYER);
    detail->sortingOrder = ISLAND_ORDER + 1;
    pattern->AddComponent<IslandPattern>();
    return go;
}

WinConfettiEffect* SceneryBuilder::BuildWinConfetti(GameObject& camera) {
    RegisterConfettiPiece();
    GameObject* root = GameObject::Create("Win Confetti", &camera.transform());
    // BuildCamera puts the camera at z = -10, so a local depth of 5 places the confetti at z = -5,
    // between the camera and the level.
    root->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto* effect = root->AddComponent<WinConfettiEffect>();

    struct Pair {
        Color a, b;
    };
    const Pair colours[] = {{Palette::GOLD, Palette::UI_ORANGE},
                            {Palette::BALLOON, Palette::UI_BLUE},
                            {Palette::GEM, Palette::UI_GREEN}};
    for (int side = 0; side < 2; ++side) {
        bool left = side == 0;
        GameObject* corner = GameObject::Create(left ? "Confetti Left" : "Confetti Right", &root->transform());
        corner->transform().SetLocalPosition({left ? -2.8f : 2.8f, -5.2f, 0.0f});
        auto* main = corner->AddComponent<engine::ParticleSystem>();
        // The two directions mirror each other about straight up: 90 - 22 and 90 + 22 degrees, so
        // both corners throw inwards.
        float direction = left ? 68.0f : 112.0f;
        // The seeds are fixed and differ for each system: 11 and 12 for the corners, 24, 25, 27
        // and 28 for the extras. Equal seeds would make bursts move alike.
        ConfettiBurst(*main, direction, colours[0].a, colours[0].b, 11u + static_cast<std::uint64_t>(side));
        // A system holds one colour pair, so the other two pairs need systems of their own. They
        // are turned 6 degrees either way to widen the fan: 62 and 74 on the left, 106 and 118 on
        // the right.
        for (int c = 1; c < 3; ++c) {
            GameObject* extra = GameObject::Create("Confetti", &corner->transform());
            ConfettiBurst(*extra->AddComponent<engine::ParticleSystem>(), direction + (c == 1 ? -6.0f : 6.0f),
                          colours[c].a, colours[c].b, 23u + static_cast<std::uint64_t>(side * 3 + c));
        }
        // Only the corner is listed; the extra systems are its children and are reached through
        // it.
        effect->ConfettiObjects.push_back(corner);
    }

    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Win Praise", 5);
    engine::RectTransform* praise = engine::UIFactory::CreateElement("Praise", &canvas->transform(), {0.5f, 0.5f},
                                                                     {0.0f, 420.0f}, {900.0f, 220.0f});
    engine::Text* text = engine::UIFactory::AddText(praise->gameObject(), PRAISE_TEXT, 130, Palette::GOLD,
                                                    engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    text->shadowColor = Palette::GOLD_DARK;
    text->shadowOffset = {0.0f, -8.0f};
    // The praise is only there to be seen and must not catch taps meant for what lies under it.
    text->raycastTarget = false;
    auto* animator = praise->gameObject().AddComponent<engine::Animator>();
    // This state runs no code; the pop belongs to PERFECT_STATE alone.
    animator->AddState("Hidden");
    // The callback holds a checked reference, since the praise lives on its own canvas and may be
    // gone when the state is entered.
    engine::Ref<engine::RectTransform> rect(praise);
    animator->AddCallbackState(WinConfettiEffect::PERFECT_STATE, [rect] {
        engine::RectTransform* r = rect.Get();
        if (!r) return;
        // Pops in past its size and settles.
        r->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
        // Setting the small scale first lets the pop repeat: without it, a second run would tween
        // from full size to full size and show nothing.
        engine::DOScale(r->transform(), 1.0f, 0.45f)->SetEase(engine::Ease::OutBack);
    });
    effect->scoreSprite = &praise->gameObject();
    // Comes last, once the corners and the praise have been assigned, because the effect can only
    // hide what it has been given.
    effect->Hide();
    return effect;
}

}  // namespace pw
