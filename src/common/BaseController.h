#pragma once
// The common base of the game's controllers, and the small static utilities that
// many of them share.
//
// Derived controllers extend Awake, Start and OnDestroy and call the base hook first.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace pw {

class IRootController;

class BaseController : public engine::Component {
public:
    // False from creation, true once the controller has been destroyed.
    bool IsDestroyed = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The application's root controller: the cached one while its object exists,
    // else the first active one in the loaded scenes (then cached); nullptr when
    // there is none (a level scene started on its own).
    static IRootController* MainController();

    // --- Calls what it is given when it is not empty; the list forms call the
    // entries in order and skip empty ones.
    template <class... Args>
    static void InvokeAction(const engine::Event<Args...>& sceneEvent, Args... args) {
        sceneEvent.Raise(args...);
    }
    static void InvokeAction(const std::function<void()>& action);
    template <class T>
    static void InvokeAction(const std::function<void(T)>& action, T value) {
        if (action) action(value);
    }
    static void InvokeAction(const std::vector<std::function<void()>>& actions);
    template <class T>
    static void InvokeAction(const std::vector<std::function<void(T)>>& actions, T value) {
        for (const auto& a : actions) {
            if (a) a(value);
        }
    }

    // Destroys every child object of `parent` (at the end of the frame).
    static void RemoveAllChildren(engine::Transform* parent);

    // Calls `callback` for every value of every inner map, in key order.
    template <class K1, class K2, class V>
    static void ForEach(const std::map<K1, std::map<K2, V>>& maps, const std::function<void(const V&)>& callback) {
        if (!callback) return;
        for (const auto& [outer, inner] : maps) {
            for (const auto& [key, value] : inner) callback(value);
        }
    }

    // The object as JSON text by the saved records' rules. T provides
    // ToJsonText(const T&) next to its type, as the records in data/ do.
    template <class T>
    static std::string SerializeObject(const T& obj) {
        return ToJsonText(obj);
    }
    // A deep copy made by writing the object to JSON text and reading it back
    // (T also provides ReadJsonText). Change callbacks are not copied.
    template <class T>
    static T CloneObject(const T& obj) {
        T copy{};
        std::string error;
        if (!ReadJsonText(ToJsonText(obj), copy, &error)) engine::Log::Error("CloneObject: " + error);
        return copy;
    }

    // A copy of the template at `resources` placed in the current scene; nullptr
    // (and an error logged) for an unknown path.
    static engine::GameObject* InstantiatePrefab(const std::string& resources);
    // The same, returning the copy's component of type T (nullptr if it has none).
    template <class T>
    static T* InstantiatePrefab(const std::string& resources) {
        engine::GameObject* go = InstantiatePrefab(resources);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace pw
