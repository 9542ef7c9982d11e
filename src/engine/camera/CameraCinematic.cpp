/*
 * Plays a list of points as alternating travel and hold phases, then a last travel back to the
 * follow position. Play picks a rig, announces itself to it and records the view it starts from.
 * From then on StepRig advances the sequence by the time it is given and writes the resulting view
 * into the caller's variables. Natural end, Stop and disabling all pass through Finish, which
 * releases the rig before raising finished.
 */
#include "engine/camera/CameraCinematic.h"

#include <algorithm>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Starts and ends with zero speed, so the view neither jerks away nor stops dead: 0.25 gives about
// 0.156, 0.5 gives 0.5.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// The returned reference points into the vector, so adding another point may invalidate it.
CinematicPoint& CameraCinematic::AddPoint(Vector2 position, float travelDuration, float holdDuration) {
    CinematicPoint p;
    p.position = position;
    p.travelDuration = travelDuration;
    p.holdDuration = holdDuration;
    points.push_back(p);
    return points.back();
}

CinematicPoint& CameraCinematic::AddTarget(GameObject* target, float travelDuration, float holdDuration) {
    // The target's present position is stored too, as the fallback PointPosition uses once the
    // target is gone.
    CinematicPoint& p = AddPoint(target ? target->transform().position().xy() : Vector2{}, travelDuration, holdDuration);
    p.target = target;
    return p;
}

float CameraCinematic::duration() const {
    float total = std::max(0.0f, endDuration);
    // Negative durations count as zero here, just as StepRig passes through such phases at once.
    for (const CinematicPoint& p : points) total += std::max(0.0f, p.travelDuration) + std::max(0.0f, p.holdDuration);
    return total;
}

Vector2 CameraCinematic::PointPosition(std::size_t i) const {
    const CinematicPoint& p = points[i];
    if (GameObject* go = p.target.Get()) return go->transform().position().xy();
    return p.position;
}

bool CameraCinematic::Play() {
    CameraRig* r = rig.Get();
    if (!r) r = gameObject().GetComponent<CameraRig>();
    if (!r) r = FindFirstObjectOfType<CameraRig>();
    if (!r) {
        Log::Warning(Str("Cinematic '", gameObject().name(), "': no camera rig to play on"));
        return false;
    }
    // Stopping first releases the rig of the earlier run, which _driving still names, and raises
    // finished for it.
    if (_playing) Stop();
    _driving = r;
    _playing = true;
    _index = 0;
    _holding = false;
    _time = 0.0f;
    // This must come before the view is read: it stops another cinematic on the rig and makes the
    // rig take up its camera's position and size.
    r->BeginCinematic(*this);
    _from = r->position();
    _fromSize = r->size();
    started.Raise();
    return true;
}

void CameraCinematic::Stop() {
    if (_playing) Finish();
}

void CameraCinematic::OnDisable() { Stop(); }

void CameraCinematic::Finish() {
    // Cleared before the rig and the listeners are told, so a Stop called from a finished handler
    // does nothing.
    _playing = false;
    if (CameraRig* r = _driving.Get()) r->EndCinematic(*this);
    _driving.Reset();
    finished.Raise();
}

bool CameraCinematic::StepRig(float dt, Vector2 followPosition, float baseSize, Vector2& position, float& size) {
    if (!_playing) return false;
    float left = std::max(0.0f, dt);
    // Each pass handles one phase (travel to a point, hold on it, travel back) and
    // hands the time it did not need to the next.
    for (;;) {
        bool back = _index >= points.size();
        // The destination is read afresh on each pass while _from stays fixed, so a moving target
        // is still met exactly when the travel ends.
        Vector2 dest = back ? followPosition : PointPosition(_index);
        float destSize = back ? baseSize : baseSize * std::max(0.01f, points[_index].zoom);
        _time += left;
        left = 0.0f;
        if (!_holding) {
            float d = back ? endDuration : points[_index].travelDuration;
            float t = d > 0.0f ? std::min(1.0f, _time / d) : 1.0f;
            float e = Ease(t);
            position = Vector2::Lerp(_from, dest, e);
            size = _fromSize + (destSize - _fromSize) * e;
            if (t < 1.0f) return true;
            // With a travel of 1 second, _time at 0.9 and a step of 0.3, 0.2 seconds remain and
            // the hold begins with them. A long step can thus cross several phases without
            // stretching the sequence.
            left = _time - std::max(0.0f, d);
            _time = 0.0f;
            if (back) {
                Finish();
                return false;
            }
            _holding = true;
        } else {
            position = dest;
            size = destSize;
            float hold = points[_index].holdDuration;
            if (_time < hold) return true;
            left = _time - std::max(0.0f, hold);
            _time = 0.0f;
            _holding = false;
            // The next travel starts from where the target was at the end of the hold, so the view
            // does not jump.
            _from = dest;
            _fromSize = destSize;
            ++_index;
        }
    }
}

}  // namespace engine
