#pragma once
// Frames the boards of a level with the scene's camera rig: one camera room per
// board, a begin cinematic that shows the level before play and an end cinematic
// after the last board is won. Rooms hold the view only between the two
// cinematics, so the cinematics may travel freely.
//
// The level controller sizes room i from board i's collider (SetRoomSize), jumps
// the camera to a board at level start (InstanceSwitchTarget) and travels to the
// next board after a win (SwitchTarget); it listens to the cinematics' started and
// finished events.
#include "common/BaseController.h"
#include "engine/camera/CameraCinematic.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraRooms.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace pw {

class CameraController : public BaseController {
public:
    // Frames `target` (a board) alone; the view travels into the room that holds it.
    void SwitchTarget(engine::GameObject* target);
    // The same, but the view is on the board at once: centred on it, then the room
    // entered without a transition.
    void InstanceSwitchTarget(engine::GameObject* target);
    // Fits room `roomId` (rooms are in board order) to a board of collider width S:
    // width max(0.85 W, 0.25 S W); height max(0.85 H, 0.25 S H) when S > 4 or H > 12,
    // else max(9.35, 2.75 S); centred on the board. An unknown room or a missing
    // collider is logged and changes nothing.
    void SetRoomSize(int roomId, const engine::BoxCollider2D* boxCollider);
    // Widens and heightens room `roomId` about its centre until `area` (world units)
    // fits in it with FRAME_MARGIN to spare: the stickman at a board's start and the
    // goal past its end are framed with the board. Unknown rooms are logged.
    void IncludeInRoom(int roomId, const engine::Rect& area);
    // False, with a warning, when the cinematic is missing or cannot play.
    bool StartBeginCinematic();
    bool StartEndCinematic();

    // The room arithmetic on its own: `room` changed in place for a board of collider
    // width `colliderWidth` centred at `boardCentre`.
    static void FitRoom(engine::CameraRoom& room, float colliderWidth, engine::Vector2 boardCentre);

    // --- Scene set-up.
    engine::Ref<engine::CameraRig> cinematicCamera;     // when unset: one on this object, else the scene's first
    engine::Ref<engine::CameraCinematic> beginCinematic;
    engine::Ref<engine::CameraCinematic> endCinematic;
    // The rig's rooms extension, found on the rig's object when the controller is created.
    engine::Ref<engine::CameraRooms> roomsHandle;

    // Boards of collider width up to this keep the compact room height rule.
    static constexpr float COMPACT_BOARD_WIDTH = 4.0f;
    // Rooms taller than this always scale with the board.
    static constexpr float TALL_ROOM_HEIGHT = 12.0f;
    static constexpr float SHRINK = 0.85f;       // the least share of a room's size kept
    static constexpr float PER_WIDTH = 0.25f;    // room growth per unit of board width
    static constexpr float COMPACT_MIN_HEIGHT = 9.35f;
    static constexpr float COMPACT_BASE_HEIGHT = 11.0f;
    // World units kept between a framed figure and the edge of the view: the
    // stickman's arms and the flag's cloth reach a little past their colliders.
    static constexpr float FRAME_MARGIN = 0.35f;

    void Awake() override;

private:
    // Finds the rig and its rooms and hooks the rooms to the cinematics; safe to
    // repeat (objects assigned after creation are picked up on the next call).
    void Wire();
    void Frame(engine::GameObject* target, bool instantly);
    void SetRoomsOn(bool on);

    engine::Ref<engine::CameraCinematic> _wiredBegin;
    engine::Ref<engine::CameraCinematic> _wiredEnd;
};

}  // namespace pw
