/*
 * Moves a camera toward the weighted middle of its targets and eases its size toward a base size.
 * Step is the main path: it fades targets, computes the goal, lets a playing cinematic or the
 * rooms override it, then damps toward the result. The rig keeps its own position and size and
 * copies them to the camera in Apply, so its state is what counts between steps. Entry points that
 * move the view call EnsureStarted first, because that state is meaningless until it has been read
 * from a camera.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRooms.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"

namespace engine {

void CameraRig::Awake() { Runtime::Current().System<CameraSystem>().Register(*this); }

// An assigned camera wins, then one found among this object and its children, then the main
// camera. The result is kept, so the search runs again only when the reference is empty.
Camera* CameraRig::GetCamera() {
    if (!camera) {
        camera = gameObject().GetComponentInChildren<Camera>(true);
        if (!camera) camera = Camera::main();
    }
    return camera.Get();
}

// The first call with a camera adopts its current view; until one is found this returns false and
// callers do nothing.
bool CameraRig::EnsureStarted() {
    Camera* cam = GetCamera();
    if (!cam) return false;
    if (!_started) {
        _started = true;
        _position = cam->center();
        _size = cam->orthographicSize;
        _appliedSize = _size;
        // A base size set before the start is kept, and the view then eases from the camera's own
        // size to it.
        if (!_baseSizeSet) _baseSize = _size;
    } else if (cam->orthographicSize != _appliedSize) {
        // Someone else zoomed the camera: that is the size to rest at now.
        _baseSize = _size = _appliedSize = std::max(0.01f, cam->orthographicSize);
        // Speed left from easing to the old size would carry the view past the new one.
        _sizeVelocity = 0.0f;
    }
    return true;
}

// Before the start this reports the assigned camera's view, but being const it does not search for
// one.
Vector2 CameraRig::position() const {
    if (_started) return _position;
    Camera* cam = camera.Get();
    return cam ? cam->center() : _position;
}

float CameraRig::size() const {
    if (_started) return _size;
    Camera* cam = camera.Get();
    return cam ? cam->orthographicSize : _size;
}

void CameraRig::SetBaseOrthographicSize(float s) {
    _baseSize = std::max(0.01f, s);
    _baseSizeSet = true;
}

CameraRooms* CameraRig::rooms() const { return gameObject().GetComponent<CameraRooms>(); }

// Adding a target already in the list updates its entry instead of counting it twice, and turns a
// running fade-out back into a fade-in.
void CameraRig::AddCameraTarget(GameObject* target, float horizontalInfluence, float verticalInfluence, float duration,
                                Vector2 targetOffset) {
    if (!target) {
        Log::Warning(Str("Camera rig '", gameObject().name(), "': no target to add"));
        return;
    }
    auto it = std::find_if(_targets.begin(), _targets.end(), [&](const CameraTarget& t) { return t.target == target; });
    if (it == _targets.end()) {
        _targets.push_back({});
        it = _targets.end() - 1;
        it->target = target;
        it->weight = duration > 0.0f ? 0.0f : 1.0f;
    }
    it->horizontalInfluence = std::clamp(horizontalInfluence, 0.0f, 1.0f);
    it->verticalInfluence = std::clamp(verticalInfluence, 0.0f, 1.0f);
    it->offset = targetOffset;
    if (duration > 0.0f && it->weight < 1.0f) {
        // The duration is that of a full fade from 0 to 1. A target at weight 0.5 re-added with 2
        // seconds gains 0.5 per second and is full after 1.
        it->fadeSpeed = 1.0f / duration;
    } else {
        it->weight = 1.0f;
        it->fadeSpeed = 0.0f;
    }
}

bool CameraRig::RemoveCameraTarget(GameObject* target, float duration) {
    auto it = std::find_if(_targets.begin(), _targets.end(), [&](const CameraTarget& t) { return t.target == target; });
    // A null target is refused even if some entry compares equal to it.
    if (it == _targets.end() || !target) return false;
    if (duration > 0.0f) {
        // The entry stays in the list and keeps pulling at the view until Step has brought its
        // weight to zero.
        it->fadeSpeed = -1.0f / duration;
    } else {
        _targets.erase(it);
    }
    return true;
}

void CameraRig::RemoveAllCameraTargets(float duration) {
    if (duration <= 0.0f) {
        _targets.clear();
        return;
    }
    for (CameraTarget& t : _targets) t.fadeSpeed = -1.0f / duration;
}

// Averages each axis by its own weights. Full-influence targets at x 0 and 10 with weights 1 and
// 0.5 give 5 / 1.5, about 3.33. With a single target the weight cancels out, so fading shifts the
// goal only relative to other targets.
Vector2 CameraRig::TargetsMidPoint() const {
    float sumX = 0, weightX = 0, sumY = 0, weightY = 0;
    for (const CameraTarget& t : _targets) {
        GameObject* go = t.target.Get();
        if (!go) continue;
        Vector2 p = go->transform().position().xy() + t.offset;
        float wx = t.horizontalInfluence * t.weight;
        float wy = t.verticalInfluence * t.weight;
        sumX += p.x * wx;
        weightX += wx;
        sumY += p.y * wy;
        weightY += wy;
    }
    Vector2 current = position();
    // An axis without weight keeps its current value and gets no offset; adding it there would
    // push the view further on every step.
    return {weightX > 0.0f ? sumX / weightX + offset.x : current.x, weightY > 0.0f ? sumY / weightY + offset.y : current.y};
}

Vector2 CameraRig::FollowGoal() const {
    Vector2 goal = TargetsMidPoint();
    Vector2 current = position();
    if (!followHorizontal) goal.x = current.x;
    if (!followVertical) goal.y = current.y;
    return goal;
}

void CameraRig::CenterOnTargets() {
    if (!EnsureStarted()) return;
    Hold(FollowGoal(), _size);
}

void CameraRig::MoveCameraInstantlyToPosition(Vector2 p) {
    if (!EnsureStarted()) return;
    Hold(p, _size);
}

// Places the view at once. The velocities are cleared so that later smoothing starts from rest
// instead of continuing an earlier movement.
void CameraRig::Hold(Vector2 p, float s) {
    _position = p;
    _size = s;
    _velocity = {};
    _sizeVelocity = 0.0f;
    Apply();
}

void CameraRig::Apply() {
    Camera* cam = GetCamera();
    if (!cam) return;
    // The rig works in x and y only, so the camera's depth is written back unchanged.
    float z = cam->transform().position().z;
    cam->transform().SetPosition({_position.x, _position.y, z});
    cam->orthographicSize = _size;
    // Remembered so that EnsureStarted can tell a size set by others from the rig's own.
    _appliedSize = _size;
}

void CameraRig::BeginCinematic(CameraCinematic& cinematic) {
    CameraCinematic* other = _cinematic.Get();
    // The other cinematic is stopped before the new one is stored, since its Stop calls back into
    // EndCinematic, which clears the slot.
    if (other && other != &cinematic) other->Stop();
    _cinematic = &cinematic;
    EnsureStarted();
}

void CameraRig::EndCinematic(CameraCinematic& cinematic) {
    // Only the current cinematic may clear the slot; a different one ending leaves it alone.
    if (_cinematic.Get() == &cinematic) _cinematic.Reset();
    _velocity = {};
    _sizeVelocity = 0.0f;
}

void CameraRig::Step(float dt) {
    if (!EnsureStarted()) return;

    // Target fades; finished fade-outs and destroyed targets leave the list.
    for (CameraTarget& t : _targets) {
        if (t.fadeSpeed == 0.0f) continue;
        t.weight += t.fadeSpeed * dt;
        if (t.fadeSpeed > 0.0f && t.weight >= 1.0f) {
            t.weight = 1.0f;
            t.fadeSpeed = 0.0f;
        }
    }
    // Removal comes before the goal is computed, so a weight that a fade-out has taken below zero
    // never enters the average.
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(),
                                  [](const CameraTarget& t) { return !t.target || (t.fadeSpeed < 0.0f && t.weight <= 0.0f); }),
                   _targets.end());

    Vector2 goal = FollowGoal();
    if (CameraCinematic* cinematic = _cinematic.Get()) {
        // Both start from the current view because StepRig leaves them untouched when it is not
        // playing.
        Vector2 p = _position;
        float s = _size;
        bool playing = cinematic->StepRig(dt, goal, _baseSize, p, s);
        Hold(p, s);
        if (playing) return;
        // The sequence has just ended, so following resumes within this same step. The goal is
        // taken again because Hold moved the view, which axes that are not followed use as their
        // goal, and finished handlers may have changed the targets.
        goal = FollowGoal();
    }

    float sizeGoal = _baseSize;
    CameraRooms* r = rooms();
    if (r && r->isActiveAndEnabled()) {
        CameraRooms::Frame f = r->Step(*this, goal, dt);
        // An exact frame is shown as it is, without smoothing; otherwise the rooms only replace
        // the goal and size that are eased toward below.
        if (f.exact) {
            Hold(f.position, f.size);
            return;
        }
        goal = f.position;
        sizeGoal = f.size;
    }

    // Zero or negative smoothness snaps to the goal, so SmoothDamp is only called with a positive
    // smoothing time.
    if (followSmoothness <= 0.0f) {
        _position = goal;
        _size = sizeGoal;
    } else {
        _position.x = Mathf::SmoothDamp(_position.x, goal.x, _velocity.x, followSmoothness, dt);
        _position.y = Mathf::SmoothDamp(_position.y, goal.y, _velocity.y, followSmoothness, dt);
        _size = Mathf::SmoothDamp(_size, sizeGoal, _sizeVelocity, followSmoothness, dt);
    }
    Apply();
}

}  // namespace engine
