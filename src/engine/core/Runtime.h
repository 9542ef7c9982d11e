#pragma once
// The running engine: scenes, time, the frame loop, routines and module systems.
//
// One Runtime exists at a time (Runtime::Current()); tests make a fresh one per
// case. Tick(dt) runs one frame:
//   main-thread queue; time; systems' frame start (input); Start of new components;
//   as many fixed steps as the accumulated game time asks (FixedUpdate, physics and
//   its callbacks); Update; routines and timed calls; systems' update (tweens,
//   animation); LateUpdate; systems' late update; render; end-of-frame routines;
//   deferred destroys; scene loads and activations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime in use; aborts with a clear message when there is none.
    static Runtime& Current();
    static bool Exists();

    // --- Frames.
    // Runs one frame that lasted `unscaledSeconds` of real time.
    void Tick(double unscaledSeconds);
    // Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    const TimeState& time() const { return _time; }
    TimeState& mutableTime() { return _time; }

    // --- Scenes.
    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    // Replaces the active scene at the end of this frame; false for an unknown name.
    bool LoadScene(const std::string& name);
    // Builds the scene now and makes it active at once (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    // nullptr for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Event<Scene&> sceneLoaded;
    // Where new root objects go: the scene being built, else the active one.
    Scene& sceneForNewObjects() { return _building ? *_building : *_active; }
    std::vector<Scene*> loadedScenes();

    // While a BuildScope lives, Awake/OnEnable of new components wait until the
    // outermost scope ends, so a whole template tree exists before any Awake runs.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // --- Routines.
    RoutineScheduler& routines() { return _routines; }
    RoutineId StartRoutine(Routine routine) { return _routines.Start(nullptr, std::move(routine)); }

    // --- Systems.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    // --- Application.
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // --- Lifecycle plumbing used by GameObject and Component.
    void OnComponentAdded(Component& c);
    void OnActivationChanged(GameObject& root);
    void OnComponentEnabledChanged(Component& c);
    void DestroyNow(GameObject& go);
    void DestroyNow(Component& c);
    void QueueDestroy(GameObject& go, float delay);
    void QueueDestroy(Component& c);
    void MoveToPersistent(GameObject& root);
    std::size_t componentCount() const { return _liveComponentCount; }

private:
    // Calls fn on every started, live component whose class defines `hook`.
    template <class Fn>
    void ForEachComponent(int hookSlot, Fn&& fn);
    void Unregister(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c, bool stopRoutines);
    void FlushPendingAwake(Scene& scene);
    void ProcessDestroys();
    void ProcessSceneLoads();
    void ActivateScene(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    void DestroySceneObjects(Scene& scene);
    void CompactRegistry();
    std::vector<RuntimeSystem*> SortedSystems();

    TimeState _time;
    std::int64_t _accumulatorNs = 0;
    std::int64_t _frameGameNs = 0;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    Scene* _building = nullptr;
    int _buildDepth = 0;

    std::vector<Component*> _components;  // creation order; null = removed
    // Per hook slot (fixed update, update, late update): the components whose class
    // defines it, in creation order (the dispatch order); null = removed.
    std::vector<Component*> _hooked[COMPONENT_HOOK_COUNT];
    std::size_t _liveComponentCount = 0;
    bool _registryHoles = false;
    int _dispatching = 0;
    std::vector<Ref<Component>> _startQueue;

    struct TimedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<TimedDestroy> _timedDestroys;

    struct LoadRequest {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
        std::unique_ptr<Scene> built;
    };
    std::vector<LoadRequest> _loads;

    RoutineScheduler _routines;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeSystem>> _systems;
    // The same systems by the address of their type's typeid: systems are looked up
    // many times a frame, and hashing a type_index hashes the type's name.
    std::vector<std::pair<const std::type_info*, RuntimeSystem*>> _systemsByType;
    std::vector<RuntimeSystem*> _systemOrder;
    bool _quitRequested = false;
};

template <class T>
T& Runtime::System() {
    if (T* found = FindSystem<T>()) return *found;
    auto system = std::make_unique<T>();
    T& ref = *system;
    _systemsByType.emplace_back(&typeid(T), &ref);
    _systems.emplace(typeid(T), std::move(system));
    _systemOrder.clear();  // re-sorted on next use
    return ref;
}

template <class T>
T* Runtime::FindSystem() const {
    for (const auto& [type, system] : _systemsByType) {
        if (type == &typeid(T)) return static_cast<T*>(system);
    }
    // The same type may have more than one typeid object across shared libraries.
    auto it = _systems.find(typeid(T));
    return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
}

// --- Searches over the loaded scenes, in hierarchy order (active scene first).
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        T* found = nullptr;
        scene->Visit(
            [&](GameObject& go) {
                found = go.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        if (found) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : Runtime::Current().loadedScenes()) {
        scene->Visit(
            [&](GameObject& go) {
                for (T* t : go.GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
    }
    return out;
}

}  // namespace engine
