#include "puzzle/Bar.h"

#include <algorithm>
#include <limits>

#include "common/art/StressPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "puzzle/Block.h"

namespace pw {

void Bar::Awake() {
    Construction::Awake();
    const auto renderers = gameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    if (renderers.empty()) return;
    _renderer = renderers.front();
    for (std::size_t i = 1; i < renderers.size(); ++i) _moreRenderers.push_back(renderers[i]);
}

void Bar::FixedUpdate() {
    if (isStart) UpdateMaterial();
}

void Bar::OnJointBreak2D(engine::Joint2D& joint) {
    lastBreak.happened = true;
    Block* slot = block.Get();
    lastBreak.bar = slot ? slot->gameObject().name() : gameObject().name();
    lastBreak.atStart = &joint == static_cast<engine::Joint2D*>(startJoint.Get());
    lastBreak.position = transform().TransformPoint(joint.anchor());
    lastBreak.force = joint.reactionForce();
    const float limit = joint.breakForce();
    lastBreak.ratio = limit > 0.0f ? joint.reactionForce() / limit : std::numeric_limits<float>::infinity();
    BrokenAction.Raise(*this);
}

namespace {
// How hard a hinge is pulled, as a fraction of its break force.
float HingeLoad(const engine::HingeJoint2D& hinge) {
    float force = hinge.reactionForce();
    float limit = hinge.breakForce();
    if (limit > 0.0f) return force / limit;  // an unbreakable hinge reads 0
    return force > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
}
}  // namespace

void Bar::UpdateMaterial() {
    // No joint measured and no break force set since the last reading, and the same
    // hinges: every hinge would read as it did, so none is visited (a board at rest).
    const std::uint64_t readings = engine::Joint2D::readingsVersion();
    if (readings != _measuredReadings || !startJoint.SameAs(_measuredStart) || !endJoint.SameAs(_measuredEnd)) {
        // A hinge that is gone (broken) keeps its last reading, 0 until one was taken.
        if (engine::HingeJoint2D* hinge = startJoint.Get()) _startJointCurrentLoad = HingeLoad(*hinge);
        if (engine::HingeJoint2D* hinge = endJoint.Get()) _endJointCurrentLoad = HingeLoad(*hinge);
        _measuredReadings = readings;
        _measuredStart = startJoint;
        _measuredEnd = endJoint;
    }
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
    if (isStart) {
        _stressLoad = load;
        _stressShown = true;
    }
    WriteLoad();
}

void Bar::Reset() {
    _load = 0.0f;
    WriteLoad();
}

void Bar::WriteLoad() {
    // A bar that has run keeps the colour of its last running load, also on the
    // lost board, so the player sees where the bridge was strained; one never run
    // looks like wood.
    const bool tinted = showStress && _stressShown;
    if (_load == _writtenLoad && tinted == _writtenTinted && (!tinted || _stressLoad == _writtenStress)) return;
    _writtenLoad = _load;
    _writtenTinted = tinted;
    _writtenStress = _stressLoad;
    // In place: after the first write the property exists and nothing is allocated.
    auto write = [&](engine::SpriteRenderer* renderer) {
        if (!renderer) return;
        renderer->SetProperty(Load, _load);
        if (tinted) {
            renderer->SetProperty(engine::PROPERTY_LOAD_COLOR, StressPalette::ColorFor(_stressLoad));
        } else {
            renderer->RemoveColorProperty(engine::PROPERTY_LOAD_COLOR);
        }
    };
    write(_renderer.Get());
    for (const auto& ref : _moreRenderers) write(ref.Get());
}

}  // namespace pw
