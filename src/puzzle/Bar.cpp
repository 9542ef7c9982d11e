#include "puzzle/Bar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace pw {

void Bar::Awake() { RefreshOwnParts(); }

void Bar::FixedUpdate() {
    if (isStart) UpdateMaterial();
}

void Bar::OnJointBreak2D(engine::Joint2D& /*joint*/) { BrokenAction.Raise(*this); }

void Bar::UpdateMaterial() {
    // A missing hinge keeps its last reading (0 until one was taken). The hinges
    // themselves are read here once the physics module provides them.
    ShowLoad(std::max(_startJointCurrentLoad, _endJointCurrentLoad));
}

void Bar::ShowLoad(float load) {
    if (load > percentDanger * 0.5f && !_effectCreated) {
        _effectCreated = true;
        if (!barDangerEffect.empty()) {
            engine::Vector3 at = transform().position();
            engine::Templates::Instantiate(barDangerEffect, engine::Vector3(at.x, at.y, at.z));
        }
    }
    if (load > percentDanger && DangerAction) {
        isDanger = true;
        DangerAction.Raise();
    } else if (isDanger && DangerOffAction) {
        isDanger = false;
        DangerOffAction.Raise();
    }
    _load = load;
}

void Bar::Reset() { _load = 0.0f; }

}  // namespace pw
