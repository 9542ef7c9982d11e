#pragma once
// The stickman. A 2D physics body that stands idle until its board runs, then walks
// at a constant horizontal velocity (`speed`, towards +x when positive) over
// whatever the physics holds it up with. Every physics step it casts one ray under
// its feet to learn whether it stands on the road and on what slope, detects a fall,
// forces its horizontal speed, and keeps its animation (through its
// CharacterAnimationHandle) and looping sounds in step with its state.
//
// The board starts it (Run), stops it at the goal (Win) and tells it about a game
// over (Gameover); a portal teleports it; the level places it, moves it between
// boards, hands it the sound player and tells it when a board or the level is done.
// Its object carries the tag "Player", by which goals, keys, portals and the water
// recognise it. The rigid body is kinematic until the first walk begins.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody2D;
}

namespace pw {

class CharacterAnimationHandle;
class ISoundPlayer;

class Character : public engine::Component {
public:
    // What the stickman is doing; drives the animation.
    enum class AnimationState {
        Idle = 0,     // standing before the walk
        Walking = 1,  // walking; WalkingState picks the walking animation
        Failing = 2,  // falling off the road
        Break = 3,    // the board failed while the stickman was off the road
        Win = 4,      // reached the goal
    };
    enum class WalkingState {
        Idle = 0,       // not walking; also "no walking animation played yet"
        Normal = 1,     // flat, or no steeper than minSlopeAngle
        SlopeUp = 2,    // road rising ahead
        SlopeDown = 3,  // road falling ahead
    };

    // --- Operations (main thread).
    // Starts a walk 0.25 s from now; stops the animation handle's timed routines at once.
    void Run();
    // Stops the stickman if it walks off the road; always clears its loop sounds.
    void Gameover();
    // Stops the walk; the next physics step plays the win animation.
    void Win();
    // A board other than the last is done: clears the loop sounds.
    void StageComplete();
    // The last board is done: drops held items (if the handle says so) and clears loop sounds.
    void LevelComplete();
    // Pass animation and a tween of the world position to `to` over `duration` s
    // (default easing). `from` and `speed` are not used.
    void MovingToNextStartPosition(engine::Vector3 from, engine::Vector3 to, float speed, float duration);
    // Dissolve out and in; 0.5 s from now the stickman stands at `position` (world)
    // with velocity, state and speed unchanged.
    void Teleport(engine::Vector3 position);
    // The bridge under the stickman enters (true) or leaves (false) danger: scared
    // sounds start or stop once; repeated calls with the same value do nothing more.
    void SetDanger(bool danger);

    // --- Configuration, set on the stickman's object.
    engine::Ref<engine::Rigidbody2D> rigidBody;
    float speed = 0.0f;              // horizontal walking velocity, m/s
    bool noAutomaticSetStart = false;  // read by the level: keep the scene's placement on board 1
    float slopeCheckDistance = 0.0f;  // length of the ground ray, m
    float minSlopeAngle = 10.0f;      // degrees; slopes up to this count as flat
    engine::Ref<engine::GameObject> groundCheck;  // point at the feet where the ground ray starts
    std::uint32_t whatIsGround = 0;   // layer mask of colliders that count as road

    // --- Run-time state that other parts read or write.
    engine::Ref<CharacterAnimationHandle> animationHandle;  // on the same object, found on creation
    AnimationState currentState = AnimationState::Idle;
    bool isStart = false;   // a walk is under way (set by Run, cleared by a stop)
    bool isIdle = false;    // from the first frame until the first Run; no state-driven animation
    bool isOnRoad = false;  // the last ground ray hit a ground collider
    bool isDanger = false;  // the bridge under the stickman is in danger
    engine::Ref<ISoundPlayer> audioController;  // handed in by the level
    bool hasAudioController = false;

    // --- Sound names.
    static constexpr std::array<const char*, 2> fallingSounds{"Bridge_Sound/stickman fall 1",
                                                              "Bridge_Sound/stickman fall 2"};
    static constexpr std::array<const char*, 2> scaredSounds{"Bridge_Sound/scared stickman 1",
                                                             "Bridge_Sound/scared stickman 2"};
    static constexpr const char* WALK_SOUND = "Bridge_Sound/walk";
    static constexpr const char* WOBBLY_BRIDGE_SOUND = "Bridge_Sound/wobbly bridge";

    static constexpr const char* TAG = "Player";
    // Go is pressed, the structure turns dynamic, and the walk waits this long so the
    // bridge settles under its own weight before the stickman's steps load it.
    static constexpr float START_DELAY = 0.25f;
    // A teleport lasts this long; the jump happens at its middle, fully dissolved.
    static constexpr float TELEPORT_TIME = 1.0f;

    // --- Read-only views of the private state (tests, debug overlays).
    AnimationState lastState() const { return _lastState; }
    WalkingState walkingState() const { return _walkingState; }
    WalkingState lastWalkingState() const { return _lastWalkingState; }
    float movementSpeed() const { return _movementSpeed; }
    float slopeDownAngle() const { return _slopeDownAngle; }
    bool isOnSlope() const { return _isOnSlope; }
    bool isFailing() const { return _isFailing; }
    float failingLimit() const { return _failingLimit; }
    bool isPlayingFallSound() const { return _isPlayingFallSound; }
    const std::string& lastScaredSound() const { return _lastScaredSound; }

    // The signed angle in degrees from a surface normal to world up, counter-clockwise
    // positive (a road rising towards +x gives a negative angle).
    static float SlopeAngleOfNormal(engine::Vector2 normal);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // The walk begins START_DELAY after Run, on the physics clock.
    void StartWalking();
    void CheckFalling();
    void CheckSlope();
    void ApplyMovement();
    void UpdateAnimation();
    void Stop();
    void ClearLoopSounds();
    // The sound player when one was handed in and still exists, else nullptr.
    ISoundPlayer* Sound() const;

    AnimationState _lastState = AnimationState::Idle;
    WalkingState _walkingState = WalkingState::Idle;
    WalkingState _lastWalkingState = WalkingState::Idle;
    float _movementSpeed = 0.0f;
    float _slopeDownAngle = 0.0f;
    bool _isOnSlope = false;
    bool _isFailing = false;
    float _failingLimit = 1.5f;  // m/s downwards
    bool _isPlayingFallSound = false;
    std::string _lastScaredSound;
    engine::TweenPtr _moveTween;
    // Fixed-step times (Time::fixedTime) of the pending walk start and teleport; below 0: none.
    double _walkStartsAt = -1.0;
    double _teleportAt = -1.0;
    engine::Vector3 _teleportTo;
    // Fixed times are multiples of the step in doubles: a hair of slack so a delay
    // of a whole number of steps ends on its step.
    static constexpr double FIXED_TIME_SLACK = 1e-6;
};

}  // namespace pw
