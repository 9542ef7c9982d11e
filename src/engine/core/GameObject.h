#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and components.
//
// Objects are created with GameObject::Create (or by instantiating a template) and
// owned by their scene or parent; they are destroyed with Destroy (at the end of
// the frame) or DestroyImmediate, or with their scene. Game code never deletes one.
//
// Searches (GetComponentInChildren, Find...) go depth-first in hierarchy order and
// skip inactive objects unless includeInactive is set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeVerdicts.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or as a root of the scene being built
    // (the active scene outside scene loading).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }  // 0..31
    void SetLayer(int layer);  // out of range: layer 0

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable / OnDisable (and a first Awake) down the hierarchy as states change.
    void SetActive(bool active);
    bool destroyPending() const { return _destroyPending; }

    // --- Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls fn(T&) for each of the components GetComponents<T> would list, in the
    // same order, without building the list (for walks that run every frame).
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const;
    // This object, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever what GetComponent can find here changes (a component added,
    // or destroyed): lets a component remember its neighbours until then.
    std::uint32_t componentsVersion() const { return _componentsVersion; }

    // --- Searches over every loaded scene (active objects only).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits this object and its descendants depth-first; stops early when fn returns false.
    template <class Fn>
    bool Visit(Fn&& fn, bool includeInactive = true);

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class Component;

    GameObject(std::string name, Scene* scene);
    Component* AddComponentInternal(std::unique_ptr<Component> component);
    void SetParentObject(GameObject* parent, bool worldPositionStays);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _destroying = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _componentsVersion = 0;
    Transform _transform{*this};
};

// Destroys the object (with its children) or component at the end of this frame,
// or after `delay` seconds of game time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component);
// Destroys at once. Never call it on an object whose own code is still running.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves the root of this object's hierarchy to the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates

namespace detail {
// `c` as a T, or nullptr. dynamic_cast compares type names with strcmp on every
// type it passes, and the frame loop and the interface ask objects for their
// components thousands of times a frame; so whether a dynamic type is a T is
// found once per thread and remembered. The cast itself is static when T is a
// component class; a T that is an interface is still cast dynamically on a hit.
template <class T>
TypeVerdicts& KnownAsT() {
    thread_local TypeVerdicts known;
    return known;
}

// The first look at a dynamic type, out of line so the usual lookup stays small.
template <class T>
[[gnu::noinline]] TypeVerdicts::Verdict FirstLookAs(Component* c, const std::type_info* type) {
    const bool isT = dynamic_cast<T*>(c) != nullptr;
    KnownAsT<T>().Add(type, isT);
    return isT ? TypeVerdicts::Yes : TypeVerdicts::No;
}

template <class T>
T* ComponentAs(Component* c) {
    const std::type_info* type = &typeid(*c);
    TypeVerdicts::Verdict verdict = KnownAsT<T>().Find(type);
    if (verdict == TypeVerdicts::Unknown) [[unlikely]] verdict = FirstLookAs<T>(c, type);
    if (verdict == TypeVerdicts::No) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->_hooks = Component::HooksOf<T>();
    AddComponentInternal(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
    // The components present at the start; one removed meanwhile ends the walk early.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (auto* t = detail::ComponentAs<T>(c)) fn(*t);
    }
}

template <class Fn>
bool GameObject::Visit(Fn&& fn, bool includeInactive) {
    if (!includeInactive && !_activeInHierarchy) return true;
    if (!fn(*this)) return false;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]->Visit(fn, includeInactive)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->Visit(
        [&](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Visit(
        [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->_parent) {
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
