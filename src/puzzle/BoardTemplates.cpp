#include "puzzle/BoardTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "puzzle/BeamTrailEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

namespace {

constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979f;

// A glowing marker along a slot of a board of scale 1, from `from` to `to` relative
// to the slot's centre; the board scales the copy by its own scale.
void RegisterSlotHighlight(const char* path, engine::Vector2 from, engine::Vector2 to, float thickness) {
    engine::Templates::Register(path, [from, to, thickness](engine::GameObject& root) {
        engine::Vector2 along = to - from;
        root.transform().SetLocalRotation(std::atan2(along.y, along.x) * RADIANS_TO_DEGREES);
        auto* art = root.AddComponent<engine::SpriteRenderer>();
        art->sprite = engine::Sprite::Load("Shapes/Highlight");
        art->drawMode = engine::SpriteDrawMode::Sliced;
        art->size = {along.magnitude(), thickness};
    });
}

// A one-off burst that removes itself when its last particle has gone.
void RegisterBurst(const char* path, engine::Color from, engine::Color to, int count, float speed, float gravity) {
    engine::Templates::Register(path, [=](engine::GameObject& root) {
        auto* burst = root.AddComponent<engine::ParticleSystem>();
        burst->looping = false;
        burst->duration = 0.1f;
        burst->rateOverTime = 0.0f;
        burst->bursts = {{0.0f, count, count}};
        burst->shape = engine::ParticleShape::Circle;
        burst->radius = 0.15f;
        burst->startSpeed = {speed * 0.5f, speed};
        burst->startLifetime = {0.35f, 0.7f};
        burst->startSize = {0.06f, 0.14f};
        burst->startColor = from;
        burst->startColorAlt = to;
        burst->gravityModifier = gravity;
        burst->sizeOverLifetimeEnd = 0.3f;
        burst->colorOverLifetimeEnd = engine::Color(1, 1, 1, 0);
        burst->stopAction = engine::ParticleStopAction::Destroy;
    });
}

}  // namespace

void BoardTemplates::Register() {
    // Road highlights are bolder than support highlights: the player sees at a
    // glance whether the bar in hand will carry the stickman.
    const engine::Vector2 left{-0.5f, 0}, right{0.5f, 0};
    const engine::Vector2 top{0, 0.25f}, bottom{0, -0.25f};
    const engine::Vector2 upperLeft{-0.5f, 0.25f}, lowerRight{0.5f, -0.25f};
    const engine::Vector2 lowerLeft{-0.5f, -0.25f}, upperRight{0.5f, 0.25f};
    RegisterSlotHighlight(PuzzleObject::ROAD_HORIZONTAL, left, right, 0.26f);
    RegisterSlotHighlight(PuzzleObject::ROAD_DIAG_LEFT, upperLeft, lowerRight, 0.26f);
    RegisterSlotHighlight(PuzzleObject::ROAD_DIAG_RIGHT, lowerLeft, upperRight, 0.26f);
    RegisterSlotHighlight(PuzzleObject::CONNECTION_HORIZONTAL, left, right, 0.18f);
    RegisterSlotHighlight(PuzzleObject::CONNECTION_VERTICAL, top, bottom, 0.18f);
    RegisterSlotHighlight(PuzzleObject::CONNECTION_DIAG_LEFT, upperLeft, lowerRight, 0.18f);
    RegisterSlotHighlight(PuzzleObject::CONNECTION_DIAG_RIGHT, lowerLeft, upperRight, 0.18f);

    engine::Templates::Register(PuzzleObject::JOINT_HIGHLIGHT, [](engine::GameObject& root) {
        auto* art = root.AddComponent<engine::SpriteRenderer>();
        art->color = engine::Color(1, 1, 1, 0.55f);  // a ghost of the piece that may go here
        auto* marker = root.AddComponent<JointHighlight>();
        marker->spriteRenderer = art;
        marker->highlightLists = {{"joint", "Shapes/Pin"},
                                  {"balloon", "Shapes/Balloon"},
                                  {"weight", "Shapes/Weight"},
                                  {"portal", "Shapes/Circle"}};
    });

    // Wood chips where a bar lands; a glow where the road holds or stops.
    RegisterBurst(PuzzleObject::BUILD_FX, Palette::WOOD_LIGHT, Palette::WOOD_DARK, 14, 2.0f, 0.6f);
    RegisterBurst(PuzzleObject::VFX_CONNECTED, Palette::UI_GREEN, engine::Color(1, 1, 0.7f), 18, 1.5f, 0.0f);
    RegisterBurst(PuzzleObject::VFX_DISCONNECTED, Palette::ALARM, Palette::ALARM_DARK, 18, 1.5f, 0.2f);

    // The light that runs along a found road; the board sets its width and life.
    engine::Templates::Register(PuzzleObject::VFX_ROAD_CHECK, [](engine::GameObject& root) {
        auto* trail = root.AddComponent<engine::TrailRenderer>();
        trail->time = 0.3f;
        trail->startWidth = 0.12f;
        trail->endWidth = 0.12f;
        trail->startColor = engine::Color(1, 1, 0.8f, 0.95f);
        trail->endColor = engine::Color(1, 0.9f, 0.4f, 0.0f);
        auto* glow = root.AddComponent<engine::SpriteRenderer>();
        glow->sprite = engine::Sprite::Load("Shapes/Circle");
        glow->drawMode = engine::SpriteDrawMode::Sliced;
        glow->size = {0.18f, 0.18f};
        glow->color = engine::Color(1, 1, 0.85f, 1);
        root.AddComponent<BeamTrailEffect>()->trailRenderer = trail;
    });

    engine::Templates::Register(AUTOMATIC_JOINT, [](engine::GameObject& root) {
        auto* body = root.AddComponent<engine::Rigidbody2D>();
        body->SetMass(AUTOMATIC_JOINT_MASS);
        auto* art = engine::GameObject::Create("Art", &root.transform())->AddComponent<engine::SpriteRenderer>();
        art->sprite = engine::Sprite::Load("Shapes/Pin");
        auto* joint = root.AddComponent<Joint>();
        joint->id = "joint";
        joint->rigidBody = body;
        // Put there by the board, not the player: it is what gives way first.
        joint->isTemporary = true;
    });
}

}  // namespace pw
