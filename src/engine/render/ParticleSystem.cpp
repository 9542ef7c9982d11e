/*
 * Runs an effect as a list of particles: Spawn appends them, Simulate ages, moves and removes
 * them, and Render draws the sprite once for each visible one. Play only resets the delay, cycle
 * clock, emission carry and burst marks; the emitting itself happens in Simulate, after the
 * existing particles have moved. Simulate also notices when emission is over and the list is
 * empty, and then applies the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteDrawing.h"

namespace engine {
namespace {

// Systems without a fixed seed each take the next value, so effects started together do not look
// alike.
std::atomic<std::uint64_t> gSeeds{0x9E3779B97F4A7C15ull};

const std::shared_ptr<Sprite>& DefaultParticle() {
    static std::shared_ptr<Sprite> circle = Sprite::FromShape("Particle", ShapeLibrary::Circle(1.0f));
    return circle;
}

Vector2 FromAngle(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void ParticleSystem::Awake() {}

void ParticleSystem::Start() {
    if (playOnAwake && !_startedOnce) PlaySelf();
}

float ParticleSystem::Draw01() {
    // A zero state would stay zero through every shift, so zero can mean "not seeded yet"; the
    // final | 1 keeps the fallback seed from being zero.
    if (_rng == 0) _rng = randomSeed ? randomSeed : gSeeds.fetch_add(0x9E3779B97F4A7C15ull) | 1u;
    // xorshift64*: small, fast and ours alone.
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    std::uint64_t v = _rng * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

// A constant range still uses up a draw, so widening one does not shift the draws that follow.
float ParticleSystem::Draw(FloatRange r) { return r.min + (r.max - r.min) * Draw01(); }

void ParticleSystem::ForEachInChildren(bool withChildren, void (ParticleSystem::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(false)) (ps->*fn)();
}

void ParticleSystem::Play(bool withChildren) { ForEachInChildren(withChildren, &ParticleSystem::PlaySelf); }
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachInChildren(withChildren, behavior == ParticleStopBehavior::StopEmittingAndClear
                                        ? &ParticleSystem::StopAndClearSelf
                                        : &ParticleSystem::StopSelf);
}
void ParticleSystem::Clear(bool withChildren) { ForEachInChildren(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::PlaySelf() {
    // Also set by a Play that comes before Start, so playOnAwake does not begin the effect again
    // after an early Play and Stop.
    _startedOnce = true;
    if (_playing && _emitting) return;  // already running: Play does not restart it
    if (randomSeed) _rng = randomSeed;   // a fixed seed replays the same effect
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = std::max(0.0f, startDelay);
    _emitCarry = 0.0f;
    _burstDone.assign(bursts.size(), false);
}

void ParticleSystem::StopSelf() { _emitting = false; }

// The system still counts as playing until the next Simulate finds the list empty and applies the
// stop action.
void ParticleSystem::StopAndClearSelf() {
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    // Playing without emitting: Simulate can then end the effect, stop action included, once these
    // particles have died.
    if (count > 0 && !_playing) _playing = true;
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped and the old ones live on.
    if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vector2 dir;
    Vector2 pos;
    switch (shape) {
    case ParticleShape::Point:
        dir = FromAngle(direction + Draw({-180.0f, 180.0f}));
        break;
    case ParticleShape::Circle: {
        float a = Draw({0.0f, 360.0f});
        dir = FromAngle(a);
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        pos = dir * (radius * std::sqrt(Draw01()));
        break;
    }
    case ParticleShape::Cone: {
        dir = FromAngle(direction + Draw({-angle, angle}));
        // The cone starts from a line, not a point: with direction 90 it is horizontal and twice
        // the radius long.
        Vector2 across = FromAngle(direction + 90.0f);
        pos = across * Draw({-radius, radius});
        break;
    }
    case ParticleShape::Box:
        pos = {Draw({-boxSize.x * 0.5f, boxSize.x * 0.5f}), Draw({-boxSize.y * 0.5f, boxSize.y * 0.5f})};
        dir = FromAngle(direction);
        break;
    }
    p.velocity = dir * Draw(startSpeed);
    p.position = pos;
    // World particles leave the object's frame at birth and stay behind when it moves; local ones
    // are transformed anew in each Render.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    // The lower limit keeps Render's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, Draw(startLifetime));
    p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.spin = Draw(angularVelocity);
    p.color = Color::Lerp(startColor, startColorAlt, Draw01());
    _particles.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) return;
    // Age and move what exists.
    Vector2 g{0.0f, -9.81f * gravityModifier};
    // Gravity is a world vector, so local particles need it turned into their frame to fall down
    // on a rotated object.
    if (simulationSpace == ParticleSpace::Local) g = transform().worldToLocal().ApplyDirection(g);
    // Clamped so that strong drag stops a particle instead of reversing it: drag 5 with dt 0.3
    // would give -0.5.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            // Only the time left after the delay emits: a delay of 0.1 in a step of 0.25 leaves
            // 0.15.
            float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        // Cycle by cycle, so a long frame still fires every burst it passes.
        bool cycles = looping && duration > 0.0f;
        // With duration 1, _time 0.9 and step 0.3, the slices are 0.1 and 0.2, and _time ends at
        // 0.2. At most 64 slices run per call, so a tiny duration cannot hold up the frame; the
        // time beyond them is dropped.
        for (int guard = 0; _emitting && _delayLeft <= 0.0f && guard < 64; ++guard) {
            float slice = std::min(step, std::max(0.0f, duration - _time));
            float from = _time, to = _time + slice;
            if (_burstDone.size() != bursts.size()) _burstDone.assign(bursts.size(), false);
            for (std::size_t i = 0; i < bursts.size(); ++i) {
                const ParticleBurst& b = bursts[i];
                // The window is slightly wide at both ends so rounding cannot lose a burst on a
                // frame boundary; _burstDone keeps it from firing in both frames.
                if (_burstDone[i] || b.time < from - 1e-6f || b.time > to + 1e-6f) continue;
                _burstDone[i] = true;
                int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
                // The + 1 gives each count an equal share: for 10 to 12, a draw of 0.5 gives 10 +
                // 1 = 11. The min guards against rounding up past hi.
                int n = lo + std::min(hi - lo, static_cast<int>(Draw01() * static_cast<float>(hi - lo + 1)));
                for (int k = 0; k < n; ++k) Spawn();
            }
            // Fractions carry over between frames: a rate of 10 with slices of 0.016 adds 0.16 a
            // frame, so the first particle comes in the seventh.
            _emitCarry += rateOverTime * slice;
            while (_emitCarry >= 1.0f) {
                Spawn();
                _emitCarry -= 1.0f;
            }
            _time = to;
            step -= slice;
            if (_time >= duration - 1e-6f) {
                if (cycles) {
                    _time = 0.0f;
                    _burstDone.assign(bursts.size(), false);
                } else {
                    // A looping system with no duration ends here too, after its bursts at time 0
                    // have fired.
                    _emitting = false;
                }
            }
            if (step <= 0.0f) break;
        }
    }
    if (_playing && !_emitting && _particles.empty()) {
        // Cleared before the action, so the action runs once for each time the effect ends.
        _playing = false;
        switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            engine::Destroy(&gameObject());
            break;
        }
    }
}

void ParticleSystem::Render(RenderContext& ctx) {
    if (_particles.empty()) return;
    const std::shared_ptr<Sprite>& sprite = particleSprite ? particleSprite : DefaultParticle();
    Affine2 space = ctx.view().worldToScreen;
    if (simulationSpace == ParticleSpace::Local) space = space * transform().localToWorld();
    ctx.BeginItem(sortingLayerValue(), sortingOrder, SortDepth(), sprite->texture().get(), gameObject().instanceId());
    for (const Particle& p : _particles) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
        if (size <= 0.0f) continue;
        Color c = p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        // Such an alpha is less than one step of an 8-bit channel.
        if (c.a <= 0.003f) continue;
        Vector2 sz = sprite->size();
        // Scales the sprite's longer side to size and keeps its proportions: a 2 by 1 sprite at
        // size 0.5 is drawn 0.5 by 0.25.
        float k = size / std::max(1e-4f, std::max(sz.x, sz.y));
        Affine2 m = space * Affine2::TRS(p.position, p.rotation, {k, k});
        ArtPaint paint;
        paint.tint = c;
        SpriteDrawing::Draw(ctx.mesh(), *sprite, m, sz, false, false, false, paint);
    }
    ctx.EndItem();
}

}  // namespace engine
