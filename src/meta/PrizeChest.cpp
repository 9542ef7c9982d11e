/*
 * Plays one named animation at a time by working out the whole pose from the elapsed time, with no
 * keyframes or tweens. SetAnimation and AddAnimation set the current entry and the queue; Update
 * advances the clock, moves on to the next entry or wraps a loop, then has Pose write the result
 * to the parts. Awake stores the resting positions that Pose offsets from, so body and lid have to
 * be assigned by then.
 */
#include "meta/PrizeChest.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pw {

namespace {

constexpr float BREATH_TIME = 1.4f;
constexpr float GLOW_TIME = 1.2f;
constexpr float SHAKE_TIME = 0.5f;
constexpr float SHAKE_DEGREES = 8.0f;
constexpr float LID_RISE = 70.0f;    // canvas units
constexpr float LID_TILT = 22.0f;    // degrees
constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void PrizeChest::Awake() {
    engine::Component::Awake();
    if (engine::RectTransform* b = body.Get()) _bodyRest = b->anchoredPosition();
    if (engine::RectTransform* l = lid.Get()) _lidRest = l->anchoredPosition();
    _current = {IDLE_IDLE, true, 0.0f};
}

bool PrizeChest::HasAnimation(const std::string& name) const {
    return name == IDLE_IDLE || name == ACTION || name == IDLE;
}

float PrizeChest::Duration(const std::string& name) const {
    if (name == ACTION) return ACTION_TIME;
    return name == IDLE ? GLOW_TIME : BREATH_TIME;
}

void PrizeChest::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0 || !HasAnimation(name)) return;
    _current = {name, loop, 0.0f};
    _time = 0.0f;
    _queue.clear();
    Pose();
}

void PrizeChest::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track != 0 || !HasAnimation(name)) return;
    _queue.push_back({name, loop, delay});
}

void PrizeChest::Update() {
    engine::Component::Update();
    _time += engine::Time::unscaledDeltaTime();
    const float length = Duration(_current.name);
    if (_time >= length) {
        // A queued entry waits for the current length plus its own delay: behind a single "action"
        // (0.9 s), a delay of 0.1 starts it at 1.0 s.
        if (!_queue.empty() && _time >= length + _queue.front().delay) {
            _current = _queue.front();
            _queue.pop_front();
            _time = 0.0f;
        } else if (_current.loop) {
            _time = std::fmod(_time, length);
        }
    }
    Pose();
}

void PrizeChest::Pose() {
    engine::RectTransform* b = body.Get();
    engine::RectTransform* l = lid.Get();
    if (!b || !l) return;
    const std::string& name = _current.name;
    // An animation that does not loop holds its last pose, because _time runs on past the length
    // while t stops there.
    const float t = std::min(_time, Duration(name));
    float scale = 1.0f, shake = 0.0f, open = 0.0f, glowAlpha = 0.0f;
    if (name == IDLE_IDLE) {
        scale = 1.0f + 0.03f * std::sin(TAU * t / BREATH_TIME);
    } else if (name == ACTION) {
        if (t < SHAKE_TIME) {
            // The swing fades linearly, at most 4 degrees by 0.25 s and none at 0.5 s, so the lid
            // starts to open from an upright chest.
            shake = SHAKE_DEGREES * std::sin(t * 40.0f) * (1.0f - t / SHAKE_TIME);
        } else {
            // Opening takes the 0.4 s left after the shake: at 0.7 s open is 0.5, which puts the
            // lid 35 units up, 10.5 to the left and tilted 11 degrees.
            open = std::min(1.0f, (t - SHAKE_TIME) / (ACTION_TIME - SHAKE_TIME));
            glowAlpha = open;
        }
    } else {
        open = 1.0f;
        glowAlpha = 0.7f + 0.3f * std::sin(TAU * t / GLOW_TIME);
    }
    b->transform().SetLocalScale({scale, scale, 1.0f});
    b->transform().SetLocalRotation(shake);
    b->SetAnchoredPosition(_bodyRest);
    l->SetAnchoredPosition({_lidRest.x - open * LID_RISE * 0.3f, _lidRest.y + open * LID_RISE});
    l->transform().SetLocalRotation(open * LID_TILT);
    if (engine::Image* g = glow.Get()) {
        g->color = g->color.WithAlpha(glowAlpha);
        g->transform().SetLocalRotation(glowAlpha * 30.0f);
    }
}

}  // namespace pw
