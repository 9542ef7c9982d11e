/*
 * Simulates paper pieces in the element's local space and draws them as one batch of rotated
 * quads. Play and Stop only set the emission state; Update passes real time to Simulate, which
 * spawns, moves and removes pieces, and Populate draws what is left. Fractions of a piece are
 * carried from frame to frame in _spawnDebt, so the rate does not depend on the frame rate.
 */
#include "world/scenery/ConfettiRain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"

namespace pw {

using engine::Vector2;

ConfettiRain::ConfettiRain() { raycastTarget = false; }

void ConfettiRain::Play(bool loop) {
    _loop = loop;
    _emitting = true;
    // Pieces in the air are kept, but the shower count starts afresh.
    _showerLeft = loop ? 0 : burstCount;
    _spawnDebt = 0.0f;
}

void ConfettiRain::Stop(bool clear) {
    _emitting = false;
    _loop = false;
    _showerLeft = 0;
    if (clear) _pieces.clear();
}

void ConfettiRain::Update() { Simulate(engine::Time::unscaledDeltaTime()); }

float ConfettiRain::Draw(float min, float max) {
    // splitmix64: the rain's own sequence.
    std::uint64_t z = (_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so unit runs from 0 up to, but not including, 1.
    float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    return min + (max - min) * unit;
}

void ConfettiRain::Spawn() {
    // At the cap the piece is dropped, not postponed: Simulate has already paid for it from the
    // debt and the shower count.
    if (static_cast<int>(_pieces.size()) >= maxPieces) return;
    engine::Rect r = rectTransform().rect();
    Piece p;
    // The random height above the edge, up to three piece widths, keeps pieces of one frame from
    // entering as a straight row.
    p.position = {Draw(r.x, r.xMax()), r.yMax() + Draw(0.0f, pieceSize.x * 3.0f)};
    p.fallSpeed = Draw(fallSpeedMin, fallSpeedMax);
    p.swayPhase = Draw(0.0f, 6.2832f);
    p.swaySpeed = Draw(2.0f, 4.5f);
    p.rotation = Draw(0.0f, 360.0f);
    p.spin = Draw(-240.0f, 240.0f);
    p.flipPhase = Draw(0.0f, 6.2832f);
    p.flipSpeed = Draw(4.0f, 9.0f);
    p.scale = Draw(0.7f, 1.2f);
    if (colors.empty()) {
        p.color = engine::Color::white();
    } else {
        // The upper bound holds the index to the last colour should a draw ever round up to the
        // count.
        const int pick = std::min(static_cast<int>(Draw(0.0f, static_cast<float>(colors.size()))),
                                  static_cast<int>(colors.size()) - 1);
        p.color = colors[static_cast<std::size_t>(pick)];
    }
    _pieces.push_back(p);
}

void ConfettiRain::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (_emitting) {
        if (_loop) {
            // At 45 pieces a second and a frame of 1/60 s the debt grows by 0.75: the first frame
            // spawns none, the second reaches 1.5, spawns one and keeps 0.5.
            _spawnDebt += rainRate * dt;
        } else {
            const float rate = static_cast<float>(burstCount) / std::max(showerTime, 0.01f);
            // Limited to the pieces still owed, so one long frame cannot run up a debt beyond the
            // shower.
            _spawnDebt += std::min(rate * dt, static_cast<float>(_showerLeft));
        }
        while (_spawnDebt >= 1.0f) {
            _spawnDebt -= 1.0f;
            Spawn();
            if (!_loop && --_showerLeft <= 0) {
                _emitting = false;
                break;
            }
        }
    }
    // Two piece widths below the edge, 52 units by default, so a turned piece is out of the
    // rectangle before it is removed.
    const float bottom = rectTransform().rect().y - pieceSize.x * 2.0f;
    for (Piece& p : _pieces) {
        p.swayPhase += p.swaySpeed * dt;
        p.flipPhase += p.flipSpeed * dt;
        p.rotation += p.spin * dt;
        p.position.y -= p.fallSpeed * dt;
        // The factor swaySpeed cancels out over time, so quick and slow pieces alike swing about
        // swayAmplitude to either side of their path.
        p.position.x += std::cos(p.swayPhase) * swayAmplitude * dt * p.swaySpeed;
    }
    _pieces.erase(std::remove_if(_pieces.begin(), _pieces.end(), [bottom](const Piece& p) { return p.position.y < bottom; }),
                  _pieces.end());
}

void ConfettiRain::Populate(engine::RenderContext& context, const engine::UIDrawState& state) {
    if (_pieces.empty()) return;
    const engine::Color tint = DrawColor(state);
    if (tint.a <= 0.0f) return;
    const engine::Affine2 toScreen = transform().localToWorld();
    engine::MeshBuilder& mesh = context.mesh();
    context.BeginItem(0, 0, 0.0f, nullptr, gameObject().instanceId());
    for (const Piece& p : _pieces) {
        // A paper square turning over: its width swings through zero and back.
        const float halfW = pieceSize.x * 0.5f * p.scale * std::max(0.15f, std::fabs(std::cos(p.flipPhase)));
        // Only the width follows the flip, and it is held at 15 percent or more so that a piece
        // seen edge-on does not vanish.
        const float halfH = pieceSize.y * 0.5f * p.scale;
        const float rad = p.rotation * engine::Mathf::Deg2Rad;
        const Vector2 ax{std::cos(rad) * halfW, std::sin(rad) * halfW};
        const Vector2 ay{-std::sin(rad) * halfH, std::cos(rad) * halfH};
        const Vector2 corners[4] = {toScreen.Apply(p.position - ax - ay), toScreen.Apply(p.position + ax - ay),
                                    toScreen.Apply(p.position + ax + ay), toScreen.Apply(p.position - ax + ay)};
        engine::Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        mesh.FillPolygon(corners, engine::Color32::From(c), 1.0f);
    }
    context.EndItem();
}

}  // namespace pw
