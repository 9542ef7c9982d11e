/*
 * Prepares a goal when it is created and answers the player's touch. The item is handed over first
 * and the listeners are told next. An enabled animator then gets its trigger and the goal is
 * switched off.
 */
#include "world/pickups/CheckPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"

namespace pw {

namespace {

// The stickman's animation handle, from whichever of its colliders touched.
CharacterAnimationHandle* HandleOf(engine::GameObject& touching) {
    // The character's own link to its handle comes first; the search up the parents covers a
    // missing character or an unset link.
    if (auto* character = touching.GetComponentInParent<Character>(true)) {
        if (CharacterAnimationHandle* handle = character->animationHandle.Get()) return handle;
    }
    return touching.GetComponentInParent<CharacterAnimationHandle>(true);
}

}  // namespace

void CheckPoint::Awake() {
    _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (engine::Templates::Exists(IDLE_EFFECT)) {
        _idleEffect = IDLE_EFFECT;
    } else {
        engine::Log::Warning(engine::Str("Goal '", gameObject().name(), "': no idle effect template '", IDLE_EFFECT, "'"));
    }
    if (hasSprite) {
        // The effect is made as a child of the goal, so it is hidden along with it.
        if (!_idleEffect.empty()) _idleEffectCopy = engine::Templates::Instantiate(_idleEffect, &transform());
    } else if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
        sprite->SetEnabled(false);
    }
    // OnTriggerEnter2D later tests this enabled state, not hasAnimation, to decide whether the
    // goal goes away.
    if (!hasAnimation && _animator) _animator->SetEnabled(false);
}

void CheckPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(PLAYER_TAG)) return;
    engine::Log::Info("Player collider with win area");
    if (attachWithCharacter) {
        if (CharacterAnimationHandle* handle = HandleOf(other.gameObject())) {
            handle->AddAttachment(attachmentSlot, attachmentName);
        } else {
            engine::Log::Warning(engine::Str("Goal '", gameObject().name(), "': the stickman has no animation handle"));
        }
    }
    if (!OnCollisionWithCharacter.HasListeners()) return;
    OnCollisionWithCharacter.Raise();
    // Read after the listeners ran, so a listener that switches the animator off keeps the goal in
    // place.
    engine::Animator* machine = _animator.Get();
    if (machine && machine->enabled()) {
        machine->SetTrigger(GET);
        gameObject().SetActive(false);
    }
}

}  // namespace pw
