/*
 * Assembles the complete stickman in code: body and capsule on the root, a ground-check point and
 * the skeleton as children, then the animation handle and the Character, which are wired to the
 * parts made before them. Create makes a fresh object and passes it to Build, and the registered
 * template runs the same Build on an object it is given, so both routes yield the same figure.
 */
#include "world/character/Stickman.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/Sprite.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"

namespace pw {

std::string Stickman::SkeletonPath() { return engine::Sprite::root() + "/" + SKELETON_FILE; }

Character* Stickman::Build(engine::GameObject& root) {
    // Has to open before the first AddComponent and last until the return: it holds Awake back, so
    // the handle and the Character wake with their references and tuning already set.
    engine::Runtime::BuildScope scope;
    root.SetTag(Character::TAG);
    root.SetLayer(LAYER);

    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(MASS);
    body->SetFreezeRotation(true);  // upright; the animation does the leaning

    // The object's origin is at the feet, like the skeleton's: a start marker placed
    // on the road puts the stickman standing on it, not half sunk into it.
    auto* capsule = root.AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({COLLIDER_WIDTH, COLLIDER_HEIGHT});
    // Lifts the centre by half the height, 1.16 * 0.5 = 0.58 m, which puts the capsule's lowest
    // point at the origin.
    capsule->SetOffset({0.0f, COLLIDER_HEIGHT * 0.5f});
    capsule->SetMaterial({FRICTION, 0.0f});

    engine::GameObject* groundCheck = engine::GameObject::Create(GROUND_CHECK_CHILD, &root.transform());
    groundCheck->SetLayer(LAYER);
    groundCheck->transform().SetLocalPosition({0.0f, GROUND_CHECK_LIFT, 0.0f});

    engine::GameObject* figure = engine::GameObject::Create(SKELETON_CHILD, &root.transform());
    figure->SetLayer(LAYER);
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonPath = SkeletonPath();
    skeleton->state().defaultMix = ANIMATION_MIX;
    auto* renderer = figure->AddComponent<engine::SkeletonRenderer>();
    renderer->sortingOrder = SORTING_ORDER;

    auto* handle = root.AddComponent<CharacterAnimationHandle>();
    // Set directly, so the handle's Awake skips its own search and takes the renderer from this
    // same child.
    handle->skeletonAnimation = skeleton;
    handle->defaultIdleAnim = "idle";
    handle->customIdleAnims = {"idle_look", "idle_stretch"};
    handle->walkingAnim = "walk";
    handle->walkingUpAnim = "walk_up";
    handle->walkingDownAnim = "walk_down";
    handle->dangerMixAnim = "danger";
    handle->failingAnim = "fall";
    handle->breakAnims = {"break_1", "break_2"};
    handle->winAnim = "win";
    handle->winAnims = {"pass_1", "pass_2"};
    handle->invalidRoadAnimation = "invalid_road";

    auto* character = root.AddComponent<Character>();
    character->rigidBody = body;
    character->speed = SPEED;
    character->slopeCheckDistance = SLOPE_CHECK_DISTANCE;
    character->groundCheck = groundCheck;
    // The mask has every bit set except bit 8, so anything moved to LAYER stops counting as road.
    character->whatIsGround = GROUND_MASK;
    return character;
}

Character* Stickman::Create(engine::Vector3 feetPosition, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Stickman", parent);
    // Placed before Build, so the body and its children are added at their final position; the
    // coordinates are world ones even under a parent.
    root->transform().SetPosition(feetPosition);
    return Build(*root);
}

void Stickman::RegisterTemplate() {
    // The returned Character is dropped here, so users of the template have to look it up on the
    // object.
    engine::Templates::Register(TEMPLATE_PATH, [](engine::GameObject& root) { Build(root); });
}

}  // namespace pw
