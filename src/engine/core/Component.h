#pragma once
// The base of every behaviour: a component lives on one GameObject.
//
// Hooks, in the order the frame loop calls them for one component:
//   Awake        once, when its object is first active in the hierarchy (for objects
//                built from a template or a scene: after the whole tree exists)
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step;  Update every frame;  LateUpdate after Update
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it (or its object) is destroyed, if it was awoken
// Physics and pointer callbacks arrive between them. A derived controller calls its
// base hook first.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Joint2D;
struct PointerEventData;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awoken.
    bool isActiveAndEnabled() const { return _live; }
    bool started() const { return _started; }

    // --- Lifecycle hooks (see above).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- Engine callbacks.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnJointBreak2D(Joint2D& /*joint*/) {}
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnTransformChildrenChanged() {}

    // --- Routines owned by this component; they stop when its object is
    // deactivated or destroyed. Starting one on an inactive object is refused.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time.
    RoutineId Invoke(std::function<void()> fn, float delay);
    void CancelInvoke(RoutineId id) { StopRoutine(id); }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;        // OnEnable called and no OnDisable since
    bool _startQueued = false;
    bool _destroyed = false;
    bool _destroyPending = false;
    std::size_t _registryIndex = 0;
};

}  // namespace engine
