#pragma once
// Particle effects: bursts and looping emitters of small shapes that fly, fall,
// shrink and fade over their lifetime.
//
// Simulated in Update with game time (or real time), drawn by the system itself.
// Play and Stop reach the particle systems of child objects too unless told not
// to. A system is playing from Play until it has stopped emitting and its last
// particle has died (a non-looping one stops emitting after `duration`).
// Random draws come from the system's own generator, so effects never disturb the
// game's seeded random sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct FloatRange {
    float min = 0.0f, max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;    // seconds into the cycle
    int minCount = 10;
    int maxCount = 10;
};

enum class ParticleShape { Point, Circle, Cone, Box };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
public:
    // --- Main.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};      // world units per second
    FloatRange startSize{0.2f};       // world units
    FloatRange startRotation{0.0f};   // degrees
    FloatRange angularVelocity{0.0f}; // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::white();  // each particle takes a colour between the two
    float gravityModifier = 0.0f;     // times the physics gravity (9.81 down)
    float drag = 0.0f;                // share of the speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 200;
    bool useUnscaledTime = false;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // --- Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // --- Shape: where particles start and which way they go.
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.1f;
    float angle = 25.0f;         // cone half-angle, degrees
    float direction = 90.0f;     // degrees, 90 = up (in the object's frame)
    Vector2 boxSize{1.0f, 1.0f};

    // --- Over lifetime (multipliers from birth to death).
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color::white();

    // --- Look: the shape each particle draws (default a circle), tinted by its colour.
    std::shared_ptr<Sprite> particleSprite;
    std::uint64_t randomSeed = 0;  // not 0: every Play replays the same draws

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Spawns `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }  // seconds into the current cycle

    void Awake() override;
    void Start() override;
    void Update() override;
    void Render(RenderContext& context) override;

    // Advances by `dt` seconds (Update calls it; tests may too).
    void Simulate(float dt);

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        float rotation = 0.0f;
        float spin = 0.0f;
        Color color;
    };
    float Draw(FloatRange r);
    float Draw01();
    void Spawn();
    void ForEachInChildren(bool withChildren, void (ParticleSystem::*fn)());
    void PlaySelf();
    void StopSelf();
    void StopAndClearSelf();
    void ClearSelf() { _particles.clear(); }

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    bool _startedOnce = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<bool> _burstDone;
    std::uint64_t _rng = 0;
};

}  // namespace engine
