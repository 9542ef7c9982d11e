#pragma once
// Moves a camera to frame a set of targets.
//
// Each target pulls the view by its horizontal and vertical influence (0 to 1);
// the view follows their weighted centre with a damped spring, or jumps there at
// once. Two companions on the same object extend it: CameraRooms keeps the view
// inside the room its targets are in, and a playing CameraCinematic takes the
// camera over until it finishes. The rig steps once a frame after LateUpdate,
// in game time.
//
// The rig owns its camera's position and size: move the camera with
// MoveCameraInstantlyToPosition. A size set on the camera by other code becomes
// the rig's base size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class CameraCinematic;
class CameraRooms;
class GameObject;

struct CameraTarget {
    Ref<GameObject> target;
    float horizontalInfluence = 1.0f;
    float verticalInfluence = 1.0f;
    Vector2 offset;
    // Fades in when added with a duration, and out when removed with one.
    float weight = 1.0f;
    float fadeSpeed = 0.0f;  // weight per second; negative while being removed
};

class CameraRig : public Component {
public:
    // --- Targets.
    // Adds a target, or updates it if present. With a duration its pull grows from
    // nothing over that many seconds.
    void AddCameraTarget(GameObject* target, float horizontalInfluence = 1.0f, float verticalInfluence = 1.0f,
                         float duration = 0.0f, Vector2 offset = {});
    // False when it is not a target. With a duration its pull fades out first.
    bool RemoveCameraTarget(GameObject* target, float duration = 0.0f);
    void RemoveAllCameraTargets(float duration = 0.0f);
    const std::vector<CameraTarget>& targets() const { return _targets; }
    // Weighted centre of the targets plus `offset`; along an axis no target pulls,
    // the camera's current position.
    Vector2 TargetsMidPoint() const;

    // --- Moving.
    // Puts the view on its targets at once (rooms still apply from the next step).
    void CenterOnTargets();
    void MoveCameraInstantlyToPosition(Vector2 position);
    Vector2 position() const;  // the view's centre as the rig holds it
    float size() const;        // the orthographic size the rig holds

    float followSmoothness = 0.15f;  // seconds the damped follow takes; 0 follows exactly
    bool followHorizontal = true;
    bool followVertical = true;
    Vector2 offset;
    // The camera moved; when unset: one on this object or its children, else Camera::main().
    Ref<Camera> camera;
    Camera* GetCamera();
    // Orthographic size when neither a room nor a cinematic zooms; taken from the
    // camera on the rig's first step unless set.
    float baseOrthographicSize() const { return _baseSize; }
    void SetBaseOrthographicSize(float size);

    CameraRooms* rooms() const;
    bool cinematicPlaying() const { return static_cast<bool>(_cinematic); }

    // Advances one frame of dt seconds; the camera system calls it after LateUpdate.
    void Step(float dt);

    void Awake() override;

private:
    friend class CameraCinematic;
    friend class CameraRooms;
    void BeginCinematic(CameraCinematic& cinematic);
    void EndCinematic(CameraCinematic& cinematic);
    bool EnsureStarted();
    void Apply();
    Vector2 FollowGoal() const;
    void Hold(Vector2 position, float size);  // exact placement this frame

    std::vector<CameraTarget> _targets;
    Ref<CameraCinematic> _cinematic;
    bool _started = false;
    Vector2 _position;
    Vector2 _velocity;
    float _size = 5.0f;
    float _sizeVelocity = 0.0f;
    float _baseSize = 5.0f;
    bool _baseSizeSet = false;
    float _appliedSize = -1.0f;  // what the rig last gave the camera
};

}  // namespace engine
