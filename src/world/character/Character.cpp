#include "world/character/Character.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "world/character/CharacterAnimationHandle.h"
#include "common/ISoundPlayer.h"

namespace pw {

namespace {

constexpr float RAD_TO_DEG = 57.29577951308232f;

template <std::size_t N>
const char* Draw(const std::array<const char*, N>& names) {
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

}  // namespace

float Character::SlopeAngleOfNormal(engine::Vector2 normal) {
    // Signed angle from `normal` to up: atan2 of the cross and dot products.
    const engine::Vector2 up{0.0f, 1.0f};
    float cross = normal.x * up.y - normal.y * up.x;
    float dot = normal.x * up.x + normal.y * up.y;
    return std::atan2(cross, dot) * RAD_TO_DEG;
}

void Character::Awake() { animationHandle = gameObject().GetComponent<CharacterAnimationHandle>(); }

void Character::Start() {
    currentState = AnimationState::Idle;
    _lastState = AnimationState::Idle;
    isIdle = true;
    if (auto* handle = animationHandle.Get()) handle->PlayIdleAnimation();
}

void Character::OnDestroy() {
    if (_moveTween) _moveTween->Kill();
    _moveTween.reset();
}

ISoundPlayer* Character::Sound() const { return hasAudioController ? audioController.Get() : nullptr; }

// ---- operations

void Character::Run() {
    isStart = true;
    isIdle = false;
    if (auto* handle = animationHandle.Get()) handle->ClearAllAnimationDelay();
    // Counted on the physics clock, not the frame's: the walk starts on the same
    // step after Go whatever speed the run plays at.
    _walkStartsAt = engine::Time::fixedTime() + START_DELAY;
}

void Character::StartWalking() {
    // A stop during the delay (a win or an off-road game over) cancels the walk.
    if (!isStart) return;
    if (auto* body = rigidBody.Get()) body->SetIsKinematic(false);
    _walkingState = WalkingState::Normal;
    // Differs from _walkingState, so the next physics step plays the walk.
    _lastWalkingState = WalkingState::Idle;
    currentState = AnimationState::Walking;
    _movementSpeed = speed;
    if (auto* sound = Sound()) sound->PlayLoopSoundEffect(WALK_SOUND);
}

void Character::Gameover() {
    if (isStart && !isOnRoad) {
        engine::Log::Info("Gameover when bridge break and not on road");
        currentState = AnimationState::Break;
        Stop();
    }
    // On the road the walk goes on: the stickman falls with the road or reaches water.
    ClearLoopSounds();
}

void Character::Win() {
    Stop();
    currentState = AnimationState::Win;
}

void Character::StageComplete() { ClearLoopSounds(); }

void Character::LevelComplete() {
    if (auto* handle = animationHandle.Get(); handle && handle->clearAttachmentsWhenDone) handle->ClearAttachments();
    ClearLoopSounds();
}

void Character::MovingToNextStartPosition(engine::Vector3 /*from*/, engine::Vector3 to, float /*speed*/,
                                          float duration) {
    if (auto* handle = animationHandle.Get()) handle->PlayPassAnimation(duration);
    if (_moveTween) _moveTween->Kill();
    _moveTween = engine::DOMove(transform(), to, duration);
}

void Character::Teleport(engine::Vector3 position) {
    if (auto* handle = animationHandle.Get()) handle->PlayTeleportAnimation();
    // Jump while fully dissolved, half-way through the effect, on the physics clock.
    _teleportTo = position;
    _teleportAt = engine::Time::fixedTime() + TELEPORT_TIME * 0.5f;
}

void Character::SetDanger(bool danger) {
    isDanger = danger;
    ISoundPlayer* sound = Sound();
    if (!sound) return;
    if (danger && _lastScaredSound.empty()) {
        _lastScaredSound = Draw(scaredSounds);
        sound->PlayLoopSoundEffect(_lastScaredSound);
        sound->PlayLoopSoundEffect(WOBBLY_BRIDGE_SOUND);
    } else if (!danger && !_lastScaredSound.empty()) {
        sound->StopLoopSoundEffect(_lastScaredSound);
        sound->StopLoopSoundEffect(WOBBLY_BRIDGE_SOUND);
        _lastScaredSound.clear();
    }
}

// ---- physics step

void Character::FixedUpdate() {
    const double now = engine::Time::fixedTime() + FIXED_TIME_SLACK;
    if (_walkStartsAt >= 0.0 && now >= _walkStartsAt) {
        _walkStartsAt = -1.0;
        StartWalking();
    }
    if (_teleportAt >= 0.0 && now >= _teleportAt) {
        _teleportAt = -1.0;
        // Moving the transform teleports the body before the next step and keeps its
        // velocity, so the walk goes on from the exit.
        transform().SetPosition(_teleportTo);
    }
    if (isStart) {
        CheckFalling();
        CheckSlope();
        ApplyMovement();
    }
    UpdateAnimation();
}

void Character::CheckFalling() {
    if (_isFailing || isOnRoad) return;
    engine::Rigidbody2D* body = rigidBody.Get();
    if (!body || !(body->velocity().y < -_failingLimit)) return;
    currentState = AnimationState::Failing;
    _isOnSlope = false;
    _isFailing = true;
    // Nearer the camera than the board, so the figure is seen over the pieces it drops past.
    engine::Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y, -1.0f});
    if (ISoundPlayer* sound = Sound(); sound && !_isPlayingFallSound) {
        sound->StopLoopSoundEffect(WALK_SOUND);
        _isPlayingFallSound = true;
        sound->PlayOneShot(Draw(fallingSounds), 1.0f);
    }
    // The horizontal speed stays: a falling stickman keeps drifting forward.
}

void Character::CheckSlope() {
    engine::GameObject* feet = groundCheck.Get();
    engine::Vector2 origin = feet ? feet->transform().position().xy() : transform().position().xy();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, engine::Vector2::down(), slopeCheckDistance,
                                                          whatIsGround);
    if (!hit) {
        _isOnSlope = false;
        isOnRoad = false;
        return;
    }
    isOnRoad = true;
    _slopeDownAngle = SlopeAngleOfNormal(hit.normal);
    if (std::fabs(_slopeDownAngle) <= minSlopeAngle) {
        _walkingState = WalkingState::Normal;
        _isOnSlope = false;
        return;
    }
    _isOnSlope = true;
    // Road rising towards +x tilts the normal back (towards -x): a negative angle.
    _walkingState = _slopeDownAngle > minSlopeAngle ? WalkingState::SlopeDown : WalkingState::SlopeUp;
}

void Character::ApplyMovement() {
    engine::Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    // Only the horizontal component is forced; gravity and contacts keep the vertical.
    body->SetVelocity({_movementSpeed, body->velocity().y});
}

void Character::UpdateAnimation() {
    if (isIdle) return;
    CharacterAnimationHandle* handle = animationHandle.Get();
    if (currentState == AnimationState::Walking) {
        if (_walkingState != _lastWalkingState) {
            if (handle) handle->PlayWalkingAnimation(_walkingState, isDanger);
            _lastWalkingState = _walkingState;
        }
    } else if (currentState != _lastState && handle) {
        switch (currentState) {
        case AnimationState::Failing:
            handle->SetAnimation(handle->failingAnim, false, 1.0f, CharacterAnimationHandle::MAIN_TRACK);
            break;
        case AnimationState::Break:
            handle->SetAnimation(CharacterAnimationHandle::RandomAnimation(handle->breakAnims), true, 1.0f,
                                 CharacterAnimationHandle::MAIN_TRACK);
            break;
        case AnimationState::Win:
            handle->PlayWinAnimation();
            break;
        case AnimationState::Idle:
        case AnimationState::Walking:
            break;
        }
    }
    _lastState = currentState;
}

void Character::Stop() {
    _movementSpeed = 0.0f;
    isStart = false;
    if (auto* body = rigidBody.Get()) body->SetVelocity({0.0f, 0.0f});
    _isOnSlope = false;
    _walkingState = WalkingState::Normal;
}

void Character::ClearLoopSounds() {
    ISoundPlayer* sound = Sound();
    if (!sound) return;
    sound->StopLoopSoundEffect(WALK_SOUND);
    if (!_lastScaredSound.empty()) {
        sound->StopLoopSoundEffect(_lastScaredSound);
        _lastScaredSound.clear();
    }
    sound->StopLoopSoundEffect(WOBBLY_BRIDGE_SOUND);
}

}  // namespace pw
