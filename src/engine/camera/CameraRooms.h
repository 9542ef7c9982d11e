#pragma once
// The rooms extension of a CameraRig (on the same object): rectangles the view
// must stay inside. The room holding the rig's target point is the current one;
// when the targets move into another room (or EnterRoom is called) the view
// travels into it over transitionDuration seconds, between a started and a
// finished event. Switching the component off frees the view; switching it on
// again brings the view back into its room with a transition.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class CameraRig;

// How a room sets the zoom.
enum class RoomZoom {
    None,     // the rig's base size
    Cover,    // the view fills the room: the largest size whose view fits inside it
    Contain,  // the whole room is visible: the smallest size whose view holds it
};

struct CameraRoom {
    std::string id;
    // Centre and size, world units.
    float x = 0.0f, y = 0.0f;
    float width = 10.0f, height = 10.0f;
    RoomZoom zoom = RoomZoom::None;

    Rect bounds() const { return {x - width * 0.5f, y - height * 0.5f, width, height}; }
    bool Contains(Vector2 p) const { return bounds().Contains(p); }
};

class CameraRooms : public Component {
public:
    std::vector<CameraRoom> rooms;
    float transitionDuration = 0.8f;  // seconds; 0 moves at once
    // How far the view is zoomed into the room it holds: 1 shows what the room
    // asks for, less a part of it (read as at most 1, never wider than the room).
    float playerZoom = 1.0f;

    // Index of the first room containing the point (edges included), -1 for none.
    int FindRoom(Vector2 point) const;
    // Makes room `index` the current one, travelling into it (useTransition) or
    // jumping there. False for an index out of range. While switched off it only
    // records the room; the move happens when switched on.
    bool EnterRoom(int index, bool useTransition = true);
    int currentRoomIndex() const { return _current; }
    const CameraRoom* currentRoom() const;
    bool transitionInProgress() const { return _transitioning; }

    // Where the view goes for a goal inside a room: clamped so the view stays
    // inside (centred on the room along an axis where the view is the larger).
    static Vector2 ClampInside(const CameraRoom& room, Vector2 goal, float orthographicSize, float aspect);
    // The orthographic size the room asks for.
    static float SizeFor(const CameraRoom& room, float baseSize, float aspect);

    // (room entered, room left or -1)
    Event<int, int> onStartedTransition;
    Event<int, int> onFinishedTransition;

    // What the rig should do this frame.
    struct Frame {
        bool exact = false;  // true while travelling: use position and size as given
        Vector2 position;
        float size = 0.0f;
    };
    // Called by the rig with its follow goal each step while this is on.
    Frame Step(CameraRig& rig, Vector2 goal, float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin(CameraRig& rig, int index, bool useTransition);

    int _current = -1;
    int _previous = -1;
    bool _transitioning = false;
    bool _enterPending = false;  // switched on again: travel back into the room
    float _time = 0.0f;
    Vector2 _fromPosition;
    float _fromSize = 0.0f;
};

}  // namespace engine
