#include "puzzle/StructureBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/BoardGrid.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/Joint.h"
#include "puzzle/SpawnHelpers.h"

namespace pw {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Str;
using engine::Vector2;
using engine::Vector3;

StructureBuilder::StructureBuilder(engine::Component& owner, BoardGrid& grid, Hooks hooks)
    : _owner(owner), _grid(grid), _hooks(std::move(hooks)) {}

void StructureBuilder::CollectBars() {
    auto raw = _owner.gameObject().GetComponentsInChildren<Bar>();
    _bars.assign(raw.begin(), raw.end());
    _firstBreak = FirstBreak{};
}

void StructureBuilder::CalculateJoint(Bar* bar) {
    Block* slot = bar ? bar->block.Get() : nullptr;
    if (!slot) return;
    for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
        // A road end is held only by a joint someone put there: the board never
        // props the road up by itself.
        if (!anchor || !anchor->joints.empty() || bar->isRoad) continue;
        GameObject* go = SpawnOrBare(_jointPrefab, &_owner.transform());
        go->transform().SetPosition(anchor->transform().position());
        Joint* joint = go->GetComponent<Joint>();
        if (!joint) {
            // A template without a joint (or none registered) still has to hold the
            // bar: a light temporary pin, as the automatic joint is meant to be.
            Log::Warning(Str("Board ", _owner.gameObject().name(), ": template ", _jointPrefab,
                             " makes no joint; a plain pin is used"));
            auto* body = EnsureComponent<engine::Rigidbody2D>(*go);
            body->SetMass(BoardTemplates::AUTOMATIC_JOINT_MASS);
            joint = go->AddComponent<Joint>();
            joint->id = "joint";
            joint->isTemporary = true;
            joint->rigidBody = body;
        }
        BoardGrid::AddJoint(anchor, joint);
    }
}

namespace {

// Hinges one end of a bar on the first joint of its anchor and welds the anchor's
// further joints to that first one. False when the anchor holds no joint.
bool PinEnd(Anchor* anchor, engine::HingeJoint2D* hinge) {
    std::vector<Joint*> joints;
    if (anchor) {
        for (const auto& ref : anchor->joints) {
            if (Joint* j = ref.Get()) joints.push_back(j);
        }
    }
    if (joints.empty()) return false;
    engine::Rigidbody2D* first = joints.front()->rigidBody.Get();
    for (std::size_t i = 1; i < joints.size(); ++i) {
        GameObject& other = joints[i]->gameObject();
        other.transform().SetParent(&anchor->transform(), true);
        if (!other.GetComponent<engine::FixedJoint2D>()) {
            other.AddComponent<engine::FixedJoint2D>()->SetConnectedBody(first);
        }
    }
    if (hinge) {
        hinge->SetConnectedBody(first);
        hinge->SetEnabled(true);
    }
    return true;
}

}  // namespace

bool StructureBuilder::JointAll() {
    bool result = true;
    // The bars' callbacks reach this builder only while its board exists.
    Ref<engine::Component> alive(&_owner);
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        Block* slot = bar ? bar->block.Get() : nullptr;
        if (!slot) continue;
        for (auto [anchor, hinge] : {std::pair{slot->anchorStart.Get(), bar->startJoint.Get()},
                                     std::pair{slot->anchorEnd.Get(), bar->endJoint.Get()}}) {
            if (PinEnd(anchor, hinge)) continue;
            // A support bar's hinge is left alone: CalculateJoint gave its ends joints.
            if (bar->isRoad) {
                Log::Info(Str("Road ", bar->gameObject().name(), " not connected to any anchor"));
                result = false;
            }
        }
        UnwireBar(*bar);
        auto handle = bar->BrokenAction.Add([this, alive](Bar& broken) {
            if (alive) JointBrokenHandle(broken);
        });
        _brokenHandlers.emplace_back(bar, handle);
        bar->DangerAction = [this, alive] {
            if (alive && _hooks.danger) _hooks.danger(true);
        };
        bar->DangerOffAction = [this, alive] {
            if (alive && _hooks.danger) _hooks.danger(false);
        };
    }
    return result;
}

void StructureBuilder::SetInMotion() {
    for (Joint* joint : _owner.gameObject().GetComponentsInChildren<Joint>()) joint->Run();
    float z = 0.0f;
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        if (!bar) continue;
        Vector3 at = bar->transform().position();
        bar->transform().SetPosition(Vector3(at.x, at.y, z));
        z += BAR_Z_STEP;
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        bar->isStart = true;
        bar->showStress = _stressView;
        if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(true);
    }
}

void StructureBuilder::UnwireBar(Bar& bar) {
    // A bar nobody listens to holds none of our handlers: the list, as long as the
    // board's bars, is not searched for it (Go unwires every bar before wiring it).
    if (!bar.BrokenAction.HasListeners()) {
        bar.DangerAction.Clear();
        bar.DangerOffAction.Clear();
        return;
    }
    for (auto it = _brokenHandlers.begin(); it != _brokenHandlers.end();) {
        if (it->first.Get() == &bar) {
            bar.BrokenAction.Remove(it->second);
            it = _brokenHandlers.erase(it);
        } else {
            ++it;
        }
    }
    bar.DangerAction.Clear();
    bar.DangerOffAction.Clear();
}

void StructureBuilder::JointBrokenHandle(Bar& bar) {
    // Only wired bars of a running board get here: the break was the load's.
    if (!_firstBreak.happened && bar.lastBreak.happened) _firstBreak = bar.lastBreak;
    if (bar.isRoad) {
        Log::Info(Str("Road broken ", bar.gameObject().name()));
        if (_hooks.roadBroken) _hooks.roadBroken();
        return;
    }
    // Loose at both ends, even when only one hinge gave way: a bar hanging by one
    // end would swing through the structure.
    if (engine::HingeJoint2D* hinge = bar.startJoint.Get()) hinge->SetEnabled(false);
    if (engine::HingeJoint2D* hinge = bar.endJoint.Get()) hinge->SetEnabled(false);
    Block* slot = bar.block.Get();
    if (!slot) return;
    for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
        if (!anchor) continue;
        for (const auto& ref : anchor->joints) {
            Joint* joint = ref.Get();
            if (!joint || !joint->isTemporary) continue;
            if (engine::Rigidbody2D* body = joint->rigidBody.Get()) body->SetMass(BROKEN_NEIGHBOUR_MASS);
        }
    }
}

void StructureBuilder::Freeze() {
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        if (!bar) continue;
        bar->isStart = false;
        UnwireBar(*bar);
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    for (const auto& ref : _grid.anchors()) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        for (const auto& joint : anchor->joints) {
            engine::Rigidbody2D* body = joint ? joint->rigidBody.Get() : nullptr;
            if (body) body->SetBodyType(engine::RigidbodyType2D::Static);
        }
    }
}

void StructureBuilder::BreakApart() {
    for (Bar* bar : _owner.gameObject().GetComponentsInChildren<Bar>()) {
        bar->isStart = false;
        // A random shove downwards (0 to 1 N s) so the pieces do not drop in step.
        float r = engine::Random::Range(-2.0f, 0.0f);
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) {
            body->AddForce(Vector2(0.0f, r * 0.5f), engine::ForceMode2D::Impulse);
        }
        // A break force of 0 lets the physics break both hinges at its next step.
        if (engine::HingeJoint2D* hinge = bar->startJoint.Get()) hinge->SetBreakForce(0.0f);
        if (engine::HingeJoint2D* hinge = bar->endJoint.Get()) hinge->SetBreakForce(0.0f);
        UnwireBar(*bar);
        if (bar->isRoad) {
            if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(false);
        }
        bar->Reset();
    }
    for (Joint* joint : _owner.gameObject().GetComponentsInChildren<Joint>()) {
        if (auto* weld = joint->gameObject().GetComponent<engine::FixedJoint2D>()) engine::DestroyImmediate(weld);
    }
}

}  // namespace pw
