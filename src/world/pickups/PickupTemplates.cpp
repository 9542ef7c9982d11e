/*
 * Supplies the pickups' artwork and effects and assembles goals and keys from engine components.
 * Register draws the flag and trophy sprites at once and stores builder functions under template
 * paths, to be run when an object is made from them. BuildCheckPoint takes its picture, scale,
 * colour and trigger size from one item table, which ItemSprite reads too. The goal and key then
 * find the two effects by template path during play.
 */
#include "world/pickups/PickupTemplates.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeArt.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/Key.h"
#include "world/pickups/StartPosition.h"

namespace pw {

namespace {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeLayer;
using engine::Vector2;

constexpr Color FLAG_RED = Color::Hex(0xE84A3C);
constexpr Color FLAG_RED_DARK = Color::Hex(0x9C2119);
constexpr Color OUTLINE = Color::Hex(0x22262E);

// A pennant on a pole, 1.7 m tall: the finish line of a board, seen from afar.
engine::ShapeArt FlagArt() {
    engine::ShapeArt art;
    art.size = {1.0f, 1.7f};
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.3f, -0.79f}, {0.46f, 0.14f}, OUTLINE, 0.05f));
    // The dark bar is laid down first and the lighter one over it. At widths of 0.12 and 0.07 this
    // leaves a rim of 0.025 on either side.
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.3f, 0.0f}, {0.12f, 1.62f}, OUTLINE, 0.05f));
    art.Add(
        ShapeLayer::Shape(ShapeKind::RoundedRect, {-0.3f, 0.0f}, {0.07f, 1.58f}, Palette::WOOD_LIGHT, 0.03f));
    std::vector<Vector2> cloth{{-0.25f, 0.74f}, {0.5f, 0.52f}, {-0.25f, 0.26f}};
    art.Add(ShapeLayer::Polygon(cloth, FLAG_RED));
    // The shaded lower half shares the cloth's tip and bottom corner. Its third corner at y = 0.5
    // is midway between 0.74 and 0.26 on the pole side.
    art.Add(ShapeLayer::Polygon({{-0.25f, 0.5f}, {0.5f, 0.52f}, {-0.25f, 0.26f}}, FLAG_RED_DARK));
    // Added after both fills, so the edge line is not covered by them.
    art.Add(ShapeLayer::Outline(cloth, OUTLINE, 0.04f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {-0.3f, 0.82f}, {0.2f, 0.2f}, OUTLINE));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {-0.3f, 0.82f}, {0.14f, 0.14f}, Palette::GOLD));
    return art;
}

// A golden cup with two handles on a dark plinth.
engine::ShapeArt TrophyArt() {
    engine::ShapeArt art;
    art.size = {0.9f, 1.0f};
    const Color gold = Palette::GOLD, dark = Palette::GOLD_DARK;
    // The rings go in before the cup, which covers their inner parts and leaves the outer curves
    // as handles.
    for (float side : {-1.0f, 1.0f}) {
        ShapeLayer handle = ShapeLayer::Shape(ShapeKind::Ring, {side * 0.3f, 0.22f}, {0.3f, 0.34f}, dark);
        handle.thickness = 0.07f;
        art.Add(handle);
    }
    std::vector<Vector2> cup{{-0.34f, 0.42f}, {0.34f, 0.42f}, {0.28f, 0.1f}, {0.12f, -0.08f}, {0.06f, -0.2f},
                             {-0.06f, -0.2f}, {-0.12f, -0.08f}, {-0.28f, 0.1f}};
    art.Add(ShapeLayer::Polygon(cup, gold));
    // Shading for the right side: it follows the cup's own right-hand corners, so the two must be
    // changed together.
    art.Add(ShapeLayer::Polygon(
        {{0.12f, 0.42f}, {0.34f, 0.42f}, {0.28f, 0.1f}, {0.12f, -0.08f}, {0.06f, -0.2f}, {0.02f, -0.2f}}, dark));
    art.Add(ShapeLayer::Outline(cup, dark, 0.035f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.28f}, {0.12f, 0.18f}, dark, 0.02f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.4f}, {0.46f, 0.12f}, gold, 0.03f));
    art.Add(ShapeLayer::Shape(ShapeKind::RoundedRect, {0.0f, -0.47f}, {0.56f, 0.07f}, OUTLINE, 0.03f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {-0.16f, 0.3f}, {0.08f, 0.12f}, Color(1, 1, 1, 0.8f)));
    return art;
}

// One kind of goal item. `name` is both the key FindItem looks up and the attachment the stickman
// is given, so it has to match a picture the figure can hold.
struct Item {
    const char* name;
    const char* sprite;
    float scale;
    Color color;
    Vector2 size;  // trigger box, world units at scale 1
};

const std::vector<Item>& Items() {
    // Built on the first call and kept unchanged afterwards, so references into it stay valid. The
    // flag must remain the first entry, since FindItem falls back to it.
    static const std::vector<Item> items{
        {"flag", PickupTemplates::FLAG_SPRITE, 1.0f, Color::white(), {0.8f, 1.7f}},
        {"trophy", PickupTemplates::TROPHY_SPRITE, 1.0f, Color::white(), {0.8f, 1.0f}},
        {"star", "Shapes/Star", 0.9f, Palette::GOLD, {0.9f, 0.9f}},
        {"gem", "Shapes/Gem", 1.8f, Color::white(), {0.9f, 0.8f}},
        {"key", "Shapes/Key", 1.5f, Color::white(), {1.1f, 0.6f}},
    };
    return items;
}

// An unknown name, the empty one included, gives the flag's entry.
const Item& FindItem(const std::string& name) {
    for (const Item& item : Items()) {
        if (name == item.name) return item;
    }
    return Items().front();
}

// A warm glow behind the goal with sparks drifting up from it: "here is the finish".
void BuildItemIdle(engine::GameObject& root) {
    auto* glow = root.AddComponent<engine::SpriteRenderer>();
    glow->sprite = engine::Sprite::Load("Shapes/Circle");
    glow->drawMode = engine::SpriteDrawMode::Sliced;
    glow->size = {1.5f, 1.5f};
    glow->color = Color(1.0f, 0.97f, 0.82f, 0.45f);  // cream: gold over the sky turns green
    // The glow sits at 4, one below the goal's picture at 5, and the sparks at 6, one above it.
    glow->sortingOrder = PickupTemplates::SORTING_ORDER - 1;

    auto* sparks = engine::GameObject::Create("Sparks", &root.transform())->AddComponent<engine::ParticleSystem>();
    sparks->looping = true;
    sparks->duration = 2.0f;
    // With lifetimes of 1.0 to 1.6 seconds, seven sparks a second keep roughly 7 to 11 in the air
    // at once.
    sparks->rateOverTime = 7.0f;
    sparks->shape = engine::ParticleShape::Circle;
    sparks->radius = 0.55f;
    sparks->direction = 90.0f;
    sparks->startSpeed = {0.25f, 0.6f};
    sparks->startLifetime = {1.0f, 1.6f};
    sparks->startSize = {0.05f, 0.12f};
    sparks->startColor = Palette::GOLD;
    sparks->startColorAlt = Color(1.0f, 1.0f, 0.85f);
    sparks->sizeOverLifetimeEnd = 0.3f;
    sparks->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    sparks->sortingOrder = PickupTemplates::SORTING_ORDER + 1;
}

// Gold sparks thrown out in a ring where the key was taken.
void BuildKeyObtain(engine::GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.1f;
    // Nothing is emitted over time; the sparks come from the burst at time zero.
    burst->rateOverTime = 0.0f;
    burst->bursts = {{0.0f, 24, 24}};
    burst->shape = engine::ParticleShape::Circle;
    burst->radius = 0.2f;
    burst->startSpeed = {1.5f, 3.0f};
    burst->startLifetime = {0.4f, 0.7f};
    burst->startSize = {0.08f, 0.16f};
    burst->startColor = Palette::GOLD;
    burst->startColorAlt = Color(1.0f, 1.0f, 0.8f);
    burst->drag = 2.0f;
    burst->sizeOverLifetimeEnd = 0.2f;
    burst->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    // Key makes this effect without a parent and keeps no hold on it, so the effect has to remove
    // itself when it ends.
    burst->stopAction = engine::ParticleStopAction::Destroy;
    burst->sortingOrder = PickupTemplates::SORTING_ORDER + 2;
}

}  // namespace

const char* PickupTemplates::ItemSprite(const std::string& item) { return FindItem(item).sprite; }

CheckPoint* PickupTemplates::BuildCheckPoint(engine::GameObject& root, const std::string& itemName, bool attach) {
    const Item& item = FindItem(itemName);
    auto* art = root.AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load(item.sprite);
    art->color = item.color;
    art->sortingOrder = SORTING_ORDER;
    root.transform().SetLocalScale({item.scale, item.scale, 1.0f});
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // The object's scale enlarges the collider too, so the size is divided by it first. The gem's
    // 0.9 width becomes 0.5 locally, and 0.5 times 1.8 is 0.9 again in the world.
    box->SetSize({item.size.x / item.scale, item.size.y / item.scale});
    box->SetIsTrigger(true);

    // CheckPoint::Awake looks for this animator and sets off its "Get" trigger on a touch, so the
    // trigger's name comes from CheckPoint itself.
    auto* animator = root.AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Get");
    animator->AddTrigger(CheckPoint::GET);
    animator->AddTransition("Idle", "Get").When(CheckPoint::GET);

    auto* goal = root.AddComponent<CheckPoint>();
    goal->attachWithCharacter = attach;
    // Taken from the entry found, not from itemName, so an unknown item hands over the same flag
    // that it shows.
    goal->attachmentName = item.name;
    return goal;
}

Key* PickupTemplates::BuildKey(engine::GameObject& root) {
    auto* art = root.AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/Key");
    art->sortingOrder = SORTING_ORDER;
    root.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    root.transform().SetLocalRotation(30.0f);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    // Local size: at the scale of 1.5 the box is 1.125 by 0.6 in the world, turned together with
    // the picture. Key::Awake makes it a trigger.
    box->SetSize({0.75f, 0.4f});
    auto* key = root.AddComponent<Key>();
    key->keyObtainEffect = KEY_OBTAIN;
    return key;
}

void PickupTemplates::Register() {
    engine::Sprite::Register(FLAG_SPRITE, engine::Sprite::FromShape(FLAG_SPRITE, FlagArt()));
    engine::Sprite::Register(TROPHY_SPRITE, engine::Sprite::FromShape(TROPHY_SPRITE, TrophyArt()));
    // CheckPoint looks this effect up through its own IDLE_EFFECT constant, which holds the same
    // path. If the two differ, goals log a warning and have no glow.
    engine::Templates::Register(ITEM_IDLE, BuildItemIdle);
    engine::Templates::Register(KEY_OBTAIN, BuildKeyObtain);
    // The lambda lets the defaults apply, so a goal made from this template shows the flag and
    // hands nothing over unless its fields are changed.
    engine::Templates::Register(GOAL, [](engine::GameObject& root) { BuildCheckPoint(root); });
    engine::Templates::Register(KEY, [](engine::GameObject& root) { BuildKey(root); });
    engine::Templates::Register(START_POSITION, [](engine::GameObject& root) { root.AddComponent<StartPosition>(); });
}

}  // namespace pw
