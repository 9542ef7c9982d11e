/*
 * Keeps the rig's view inside the room that holds its follow goal, turning the goal into a
 * position and size that fit. Step checks the room against the goal on each call; a change goes
 * through Begin, which either records where a timed blend starts or places the rig at once. While
 * a blend runs, Step interpolates from that recorded start towards a target it works out afresh,
 * so a moving goal is still met at the end. An index of -1 means no room holds the view.
 */
#include "engine/camera/CameraRooms.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Smoothstep: the slope is zero at 0 and at 1, so travel starts and stops gently.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

int CameraRooms::FindRoom(Vector2 point) const {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].Contains(point)) return static_cast<int>(i);
    }
    return -1;
}

const CameraRoom* CameraRooms::currentRoom() const {
    // The upper bound is tested too because rooms is public and may have shrunk since _current was
    // set.
    if (_current < 0 || _current >= static_cast<int>(rooms.size())) return nullptr;
    return &rooms[static_cast<std::size_t>(_current)];
}

Vector2 CameraRooms::ClampInside(const CameraRoom& room, Vector2 goal, float orthographicSize, float aspect) {
    float halfW = orthographicSize * aspect;
    float halfH = orthographicSize;
    Rect b = room.bounds();
    Vector2 out;
    out.x = b.width <= 2.0f * halfW ? room.x : std::clamp(goal.x, b.xMin() + halfW, b.xMax() - halfW);
    out.y = b.height <= 2.0f * halfH ? room.y : std::clamp(goal.y, b.yMin() + halfH, b.yMax() - halfH);
    return out;
}

// Orthographic size is half the view's height, so the width is divided by the aspect to compare. A
// 16 by 6 room at aspect 2 gives byHeight 3 and byWidth 4: Cover takes 3, Contain 4.
float CameraRooms::SizeFor(const CameraRoom& room, float baseSize, float aspect) {
    float byHeight = room.height * 0.5f;
    float byWidth = room.width * 0.5f / std::max(aspect, 1e-6f);
    switch (room.zoom) {
        case RoomZoom::None: return baseSize;
        case RoomZoom::Cover: return std::min(byHeight, byWidth);
        case RoomZoom::Contain: return std::max(byHeight, byWidth);
    }
    return baseSize;
}

bool CameraRooms::EnterRoom(int index, bool useTransition) {
    if (index < 0 || index >= static_cast<int>(rooms.size())) {
        Log::Warning(Str("Camera rooms on '", gameObject().name(), "': no room ", index, " (", rooms.size(), " rooms)"));
        return false;
    }
    CameraRig* rig = gameObject().GetComponent<CameraRig>();
    if (!isActiveAndEnabled() || !rig) {
        _current = index;
        _transitioning = false;
        return true;
    }
    Begin(*rig, index, useTransition);
    return true;
}

void CameraRooms::Begin(CameraRig& rig, int index, bool useTransition) {
    // Asking for the room already held changes nothing, so a transition under way is not
    // restarted.
    if (index == _current) return;
    rig.EnsureStarted();
    _previous = _current;
    _current = index;
    onStartedTransition.Raise(_current, _previous);
    if (useTransition && transitionDuration > 0.0f) {
        _transitioning = true;
        _time = 0.0f;
        _fromPosition = rig.position();
        _fromSize = rig.size();
        return;
    }
    _transitioning = false;
    Camera* cam = rig.GetCamera();
    float aspect = cam ? cam->aspect() : 1.0f;
    const CameraRoom& room = rooms[static_cast<std::size_t>(index)];
    float size = SizeFor(room, rig.baseOrthographicSize(), aspect);
    rig.Hold(ClampInside(room, rig.FollowGoal(), size, aspect), size);
    onFinishedTransition.Raise(_current, _previous);
}

CameraRooms::Frame CameraRooms::Step(CameraRig& rig, Vector2 goal, float dt) {
    Camera* cam = rig.GetCamera();
    float aspect = cam ? cam->aspect() : 1.0f;

    if (_enterPending) {
        _enterPending = false;
        const CameraRoom* room = currentRoom();
        int index = room && room->Contains(goal) ? _current : FindRoom(goal);
        // Without this, Begin would return early when the view goes back into the room it already
        // had. The started event then reports -1 as the room left.
        _current = -1;
        if (index >= 0) Begin(rig, index, true);
    }
    // Follow the targets into the room they are in now.
    const CameraRoom* room = currentRoom();
    if (!room || !room->Contains(goal)) {
        int found = FindRoom(goal);
        if (found >= 0) {
            Begin(rig, found, true);
        } else if (!_transitioning) {
            // The view is freed only when no transition is running; one under way keeps its
            // destination room.
            _previous = _current;
            _current = -1;
        }
    }
    room = currentRoom();
    if (!room) return {false, goal, rig.baseOrthographicSize()};

    // Zooming in only ever shrinks the view, so it stays inside the room.
    float size = SizeFor(*room, rig.baseOrthographicSize(), aspect) * std::clamp(playerZoom, 0.1f, 1.0f);
    Vector2 target = ClampInside(*room, goal, size, aspect);
    if (!_transitioning) return {false, target, size};

    _time += dt;
    // With a duration of 0.8, 0.2 seconds in gives t 0.25 and an eased 0.156, so about a sixth of
    // the way is covered.
    float t = std::min(1.0f, _time / transitionDuration);
    float e = Ease(t);
    Frame f{true, Vector2::Lerp(_fromPosition, target, e), _fromSize + (size - _fromSize) * e};
    if (t >= 1.0f) {
        _transitioning = false;
        onFinishedTransition.Raise(_current, _previous);
    }
    return f;
}

void CameraRooms::OnEnable() { _enterPending = true; }

void CameraRooms::OnDisable() {
    // A transition cut short by switching rooms off raises no finished event.
    _transitioning = false;
    _enterPending = false;
}

}  // namespace engine
