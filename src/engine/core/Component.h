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
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Joint2D;
struct PointerEventData;

// The per-step and per-frame hooks, as bits: the frame loop walks only the
// components whose class defines the hook, so a board of resting planks whose
// sprites and colliders define none costs nothing per frame.
enum ComponentHook : std::uint8_t {
    HOOK_FIXED_UPDATE = 1,
    HOOK_UPDATE = 2,
    HOOK_LATE_UPDATE = 4,
    HOOK_ALL = 7,
};
inline constexpr int COMPONENT_HOOK_COUNT = 3;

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

    // The hooks T's class chain overrides (any class below Component that declares
    // the hook counts, even if it only calls its base). Worked out from the types
    // alone when the component is added.
    template <class T>
    static constexpr std::uint8_t HooksOf();
    std::uint8_t hooks() const { return _hooks; }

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
    std::uint8_t _hooks = HOOK_ALL;  // set by GameObject::AddComponent
    std::size_t _registryIndex = 0;
    std::size_t _hookIndex[COMPONENT_HOOK_COUNT] = {};
};

template <class T>
constexpr std::uint8_t Component::HooksOf() {
    // &T::Update names Component::Update exactly when no class between Component
    // and T declares its own.
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= HOOK_FIXED_UPDATE;
    if (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= HOOK_UPDATE;
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= HOOK_LATE_UPDATE;
    return hooks;
}

}  // namespace engine
