/*
 * Switches the balloon body between its building and running state and redraws its string. Prepare
 * and Run let the base joint act first and then set the body's gravity, while Update moves the
 * line's two ends each frame. Parts that are missing are skipped.
 */
#include "puzzle/Balloon.h"

#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace pw {

void Balloon::Awake() {
    Joint::Awake();
    _lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        // Points are read in this object's own space, which is why Update converts the tie point.
        line->useWorldSpace = false;
        line->startWidth = lineWidth;
        if (line->positionCount() != 2) line->SetPositionCount(2);
    }
}

void Balloon::Prepare() {
    Joint::Prepare();
    SetBalloonGravity(0.0f);
}

void Balloon::Run() {
    Joint::Run();
    SetBalloonGravity(gravityScale);
    // The push only stood in for lift at zero gravity; left on, it would add to the reversed
    // gravity.
    if (engine::GameObject* part = flyingPart.Get()) {
        if (auto* push = part->GetComponent<engine::ConstantForce2D>()) push->SetEnabled(false);
    }
}

void Balloon::SetBalloonGravity(float scale) {
    engine::GameObject* part = flyingPart.Get();
    if (auto* body = part ? part->GetComponent<engine::Rigidbody2D>() : nullptr) body->SetGravityScale(scale);
}

void Balloon::Update() {
    engine::LineRenderer* line = _lineRenderer.Get();
    engine::GameObject* tie = flyingPartAnchor.Get();
    engine::GameObject* from = knot.Get();
    if (!line || !tie || !from) return;
    line->SetPosition(0, engine::Vector3(transform().InverseTransformPoint(tie->transform().position().xy())));
    // The knot's local position fits unconverted because it is a child of this object.
    line->SetPosition(1, from->transform().localPosition());
}

}  // namespace pw
