#pragma once
// A cinematic camera sequence: the camera travels to each point (or target) in
// turn, holds there, and finally travels back to where the rig's targets would
// put it; then the rig follows again. Playing it takes its rig's camera over.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

class CameraRig;
class GameObject;

struct CinematicPoint {
    Vector2 position;         // used when target is unset or gone
    Ref<GameObject> target;   // followed while the camera travels to and holds on it
    float travelDuration = 1.0f;
    float holdDuration = 1.0f;
    float zoom = 1.0f;        // multiplies the rig's base size (below 1 zooms in)
};

class CameraCinematic : public Component {
public:
    std::vector<CinematicPoint> points;
    float endDuration = 1.0f;  // travel back to the targets at the end
    // The rig it drives; when unset, the one on this object, else the first in the scene.
    Ref<CameraRig> rig;

    CinematicPoint& AddPoint(Vector2 position, float travelDuration = 1.0f, float holdDuration = 1.0f);
    CinematicPoint& AddTarget(GameObject* target, float travelDuration = 1.0f, float holdDuration = 1.0f);

    // Starts from the first point, stopping any other cinematic of the rig (and
    // this one, if playing). False, with a warning, when there is no rig.
    bool Play();
    // Ends at once where the camera is; the rig follows from there.
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds the whole sequence lasts.
    float duration() const;

    Event<> started;
    Event<> finished;

    // Called by the rig each step while this plays: where the view is now. False
    // once the sequence is over (finished has then been raised).
    bool StepRig(float dt, Vector2 followPosition, float baseSize, Vector2& position, float& size);

    void OnDisable() override;

private:
    Vector2 PointPosition(std::size_t i) const;
    void Finish();

    bool _playing = false;
    Ref<CameraRig> _driving;
    std::size_t _index = 0;  // points.size() = the way back
    bool _holding = false;
    float _time = 0.0f;
    Vector2 _from;
    float _fromSize = 0.0f;
};

}  // namespace engine
