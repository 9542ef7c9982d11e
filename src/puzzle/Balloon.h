#pragma once
// A joint with a balloon tied to it. The balloon (flyingPart) is a body of its own
// on a string: while the player builds it floats without gravity, held up by the
// light push its template gives it; once the board runs its gravity is reversed and
// it lifts whatever is hinged on the joint. The string is a line drawn every frame
// from the knot on the joint to the tie point on the balloon.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/Joint.h"

namespace pw {

class Balloon : public Joint {
public:
    // The joint's Prepare, then the balloon loses its gravity.
    void Prepare() override;
    // The joint's Run, then the balloon takes gravityScale and loses its push.
    void Run() override;

    void Awake() override;
    void Update() override;

    // The balloon: its own object with a Rigidbody2D and a ConstantForce2D.
    engine::Ref<engine::GameObject> flyingPart;
    // Where the string leaves the joint (a child of the balloon joint's object).
    engine::Ref<engine::GameObject> knot;
    // Where the string is tied on the balloon (a child of flyingPart).
    engine::Ref<engine::GameObject> flyingPartAnchor;
    // The balloon's gravity factor while the board runs: -1 pulls it up as hard as
    // gravity pulls an ordinary body of its mass down.
    float gravityScale = -1.0f;
    float lineWidth = 0.01f;

    engine::LineRenderer* lineRenderer() const { return _lineRenderer.Get(); }

private:
    void SetBalloonGravity(float scale);

    engine::Ref<engine::LineRenderer> _lineRenderer;
};

}  // namespace pw
