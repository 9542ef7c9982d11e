/*
 * Points the camera rig at one board at a time and keeps the camera rooms in step with it. Public
 * calls that need the rig, the rooms or a cinematic run Wire first, so handles assigned late are
 * still found and hooked up. Switching targets goes through Frame, which sets the rig's target and
 * then enters the room around it. Room sizes are edited in place in the rooms component:
 * SetRoomSize comes first, then IncludeInRoom, which only enlarges.
 */
#include "world/scenery/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"

namespace pw {

using engine::Log;
using engine::Str;

void CameraController::Awake() {
    BaseController::Awake();
    Wire();
}

// Handles that are already set are left alone; the rig is looked for on this object before the
// scene is searched. The rooms come from the rig's object, so they can only be found once a rig is
// known.
void CameraController::Wire() {
    if (!cinematicCamera) cinematicCamera = gameObject().GetComponent<engine::CameraRig>();
    if (!cinematicCamera) cinematicCamera = engine::FindFirstObjectOfType<engine::CameraRig>(true);
    if (!roomsHandle) {
        if (engine::CameraRig* rig = cinematicCamera.Get()) roomsHandle = rig->gameObject().GetComponent<engine::CameraRooms>();
    }

    engine::Ref<CameraController> self(this);
    // Rooms would pull the view back into a board while a cinematic shows the
    // level, so they are off from the begin cinematic's start to its end, and
    // from the end cinematic's start on.
    engine::CameraCinematic* begin = beginCinematic.Get();
    // Each call of Wire reaches this test, and the remembered cinematic stops the listeners from
    // being added twice to the same one.
    if (begin && _wiredBegin.Get() != begin) {
        begin->started.Add([self] {
            if (CameraController* c = self.Get()) c->SetRoomsOn(false);
        });
        begin->finished.Add([self] {
            if (CameraController* c = self.Get()) c->SetRoomsOn(true);
        });
        _wiredBegin = begin;
    }
    engine::CameraCinematic* end = endCinematic.Get();
    if (end && _wiredEnd.Get() != end) {
        // No listener turns the rooms back on here, so they stay off once the end cinematic has
        // started.
        end->started.Add([self] {
            if (CameraController* c = self.Get()) c->SetRoomsOn(false);
        });
        _wiredEnd = end;
    }
}

void CameraController::SetRoomsOn(bool on) {
    if (engine::CameraRooms* rooms = roomsHandle.Get()) rooms->SetEnabled(on);
}

void CameraController::SwitchTarget(engine::GameObject* target) { Frame(target, false); }

void CameraController::InstanceSwitchTarget(engine::GameObject* target) { Frame(target, true); }

void CameraController::Frame(engine::GameObject* target, bool instantly) {
    Wire();
    engine::CameraRig* rig = cinematicCamera.Get();
    if (!rig) {
        Log::Warning(Str("CameraController '", gameObject().name(), "': no camera rig"));
        return;
    }
    if (!target) {
        Log::Warning(Str("CameraController '", gameObject().name(), "': no target to frame"));
        return;
    }
    // The old targets go first; otherwise the view would be shared between the previous board and
    // the new one.
    rig->RemoveAllCameraTargets();
    rig->AddCameraTarget(target, 1.0f, 1.0f, 0.0f, {});
    if (instantly) rig->CenterOnTargets();

    engine::CameraRooms* rooms = roomsHandle.Get();
    if (!rooms) return;
    int room = rooms->FindRoom(target->transform().position().xy());
    // The rig already follows the new target at this point; only the room is left as it was.
    if (room < 0) {
        Log::Warning(Str("CameraController: '", target->name(), "' is in no camera room"));
        return;
    }
    rooms->EnterRoom(room, !instantly);
}

// Scales the size the room has now, so a second call works on the result of the first. With s = 6
// a width of 8 becomes 12; with s = 3 it becomes 6.8, as 0.85 is more than 0.75. A compact room of
// s = 3 gets height 9.35, since 8.25 is below the minimum, and s = 4 gives 11.
void CameraController::FitRoom(engine::CameraRoom& room, float s, engine::Vector2 boardCentre) {
    const float w = room.width;
    const float h = room.height;  // the height test reads the size before any change
    room.width = std::max(SHRINK * w, PER_WIDTH * s * w);
    if (s > COMPACT_BOARD_WIDTH || h > TALL_ROOM_HEIGHT) {
        room.height = std::max(SHRINK * h, PER_WIDTH * s * h);
    } else {
        room.height = std::max(COMPACT_MIN_HEIGHT, PER_WIDTH * COMPACT_BASE_HEIGHT * s);
    }
    room.x = boardCentre.x;
    room.y = boardCentre.y;
}

void CameraController::SetRoomSize(int roomId, const engine::BoxCollider2D* boxCollider) {
    Wire();
    engine::CameraRooms* rooms = roomsHandle.Get();
    if (!rooms) {
        Log::Warning(Str("CameraController '", gameObject().name(), "': no camera rooms to size"));
        return;
    }
    if (roomId < 0 || roomId >= static_cast<int>(rooms->rooms.size())) {
        Log::Warning(Str("CameraController: no camera room ", roomId, " (", rooms->rooms.size(), " rooms)"));
        return;
    }
    if (!boxCollider) {
        Log::Warning(Str("CameraController: room ", roomId, " has no board collider to fit"));
        return;
    }
    FitRoom(rooms->rooms[static_cast<std::size_t>(roomId)], boxCollider->size().x,
            boxCollider->transform().position().xy());
}

void CameraController::IncludeInRoom(int roomId, const engine::Rect& area) {
    Wire();
    engine::CameraRooms* rooms = roomsHandle.Get();
    if (!rooms || roomId < 0 || roomId >= static_cast<int>(rooms->rooms.size())) {
        Log::Warning(Str("CameraController: no camera room ", roomId, " to frame the crossing in"));
        return;
    }
    engine::CameraRoom& room = rooms->rooms[static_cast<std::size_t>(roomId)];
    // The centre stays put, so the farther side decides the half size. For a room at x = 0 and an
    // area from -2 to 4, that is 4 + 0.35, and the width becomes at least 8.7.
    const float halfWidth = std::max(room.x - area.xMin(), area.xMax() - room.x) + FRAME_MARGIN;
    const float halfHeight = std::max(room.y - area.yMin(), area.yMax() - room.y) + FRAME_MARGIN;
    room.width = std::max(room.width, 2.0f * halfWidth);
    room.height = std::max(room.height, 2.0f * halfHeight);
}

bool CameraController::StartBeginCinematic() {
    Wire();
    engine::CameraCinematic* cinematic = beginCinematic.Get();
    if (!cinematic) {
        Log::Warning(Str("CameraController '", gameObject().name(), "': no begin cinematic"));
        return false;
    }
    return cinematic->Play();
}

bool CameraController::StartEndCinematic() {
    Wire();
    engine::CameraCinematic* cinematic = endCinematic.Get();
    if (!cinematic) {
        Log::Warning(Str("CameraController '", gameObject().name(), "': no end cinematic"));
        return false;
    }
    return cinematic->Play();
}

}  // namespace pw
