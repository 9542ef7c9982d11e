#pragma once
// The goal of a board. When the stickman (tag "Player") touches its trigger it may
// hand the stickman the goal's item to hold, and it raises OnCollisionWithCharacter,
// to which the board subscribes its win. A goal whose event has no listener only
// hands over the item and stays. With its animation on, the goal plays "Get" and
// disappears (with its idle effect); with it off, it stays visible.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace pw {

class CheckPoint : public engine::Component {
public:
    // --- Set on the goal's object, read when it is created.
    // Shows the idle effect on the goal; when cleared, the goal's own sprite is hidden.
    bool hasSprite = true;
    // When cleared, the goal's animator is switched off and a touched goal stays.
    bool hasAnimation = true;
    // Touching the goal makes the stickman hold attachmentName in attachmentSlot.
    bool attachWithCharacter = false;
    std::string attachmentSlot = "f_tool";
    std::string attachmentName;

    // Raised each time the stickman touches the goal.
    engine::Event<> OnCollisionWithCharacter;

    static constexpr const char* GET = "Get";  // the animator trigger
    static constexpr const char* IDLE_EFFECT = "Bridge FX/Prefab/Item_Idle";
    static constexpr const char* PLAYER_TAG = "Player";

    engine::Animator* animator() const { return _animator.Get(); }
    // The idle effect's copy on the goal; nullptr without one.
    engine::GameObject* idleEffect() const { return _idleEffectCopy.Get(); }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::Animator> _animator;
    std::string _idleEffect;  // template path; "" when it is not registered
    engine::Ref<engine::GameObject> _idleEffectCopy;
};

}  // namespace pw
