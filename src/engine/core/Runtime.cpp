/*
 * Advances the game one frame at a time and takes components, objects and scenes through their
 * lives. Tick sets the clock, runs starts, fixed steps, updates, routines, late updates and
 * rendering, then carries out queued destroys and scene loads. A component passes through Awake,
 * OnEnable and a queued Start; _awoken, _live and _started record how far it has come. Hooks may
 * add or destroy things at nearly any point, so walks use re-checked Ref copies or indices, and
 * removal leaves null slots that CompactRegistry closes once no dispatch is running.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
// 20 ms, so 50 fixed steps per second of game time.
constexpr std::int64_t kFixedStepNs = 20'000'000;  // Time::fixedDeltaTime
}  // namespace

// Hooks may add or destroy components while we walk an object's list.
static std::vector<Ref<Component>> ComponentRefs(const GameObject& go) {
    std::vector<Ref<Component>> out;
    for (auto& c : go.components()) out.push_back(c.get());
    return out;
}

Runtime::Runtime()
    : _active(std::make_unique<Scene>("Untitled")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _active->_loaded = true;
    _persistent->_loaded = true;
    if (gCurrent) {
        std::fprintf(stderr, "plankwalk: a second engine runtime was created while one exists\n");
        std::abort();
    }
    gCurrent = this;
    Application::ResetRunState();
}

Runtime::~Runtime() {
    // Objects first (their OnDestroy may still use systems), then routines and systems.
    DestroySceneObjects(*_active);
    DestroySceneObjects(*_persistent);
    _routines.Clear();
    _systemOrder.clear();
    _systemsByType.clear();
    _systems.clear();
    gCurrent = nullptr;
}

Runtime& Runtime::Current() {
    if (!gCurrent) {
        std::fprintf(stderr, "plankwalk: engine used without a runtime\n");
        std::abort();
    }
    return *gCurrent;
}

bool Runtime::Exists() { return gCurrent != nullptr; }

std::vector<Scene*> Runtime::loadedScenes() { return {_active.get(), _persistent.get()}; }

std::vector<RuntimeSystem*> Runtime::SortedSystems() {
    // The cached order is rebuilt when its size differs from the number of systems; systems with
    // equal order() keep the map's iteration order.
    if (_systemOrder.size() != _systems.size()) {
        _systemOrder.clear();
        for (auto& [type, s] : _systems) _systemOrder.push_back(s.get());
        std::stable_sort(_systemOrder.begin(), _systemOrder.end(),
                         [](RuntimeSystem* a, RuntimeSystem* b) { return a->order() < b->order(); });
    }
    return _systemOrder;  // a copy: a system created during a phase joins next time
}

// ---------------------------------------------------------------- frames

template <class Fn>
void Runtime::ForEachComponent(int hookSlot, Fn&& fn) {
    // While this depth is above zero, removed components leave null slots instead of shifting the
    // list, which keeps i and n valid. Passes can nest, so the outermost one compacts.
    ++_dispatching;
    // Components added during the pass are not started yet, so the pass skips them.
    // Indexing (not iterators): hooks may add components, which grows the list.
    std::vector<Component*>& list = _hooked[hookSlot];
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->_live && c->_started) fn(*c);
    }
    --_dispatching;
    if (_dispatching == 0) CompactRegistry();
}

void Runtime::RunStarts() {
    // Loops until the queue stays empty: components created or enabled by a Start are started in
    // this same call.
    while (!_startQueue.empty()) {
        auto batch = std::move(_startQueue);
        _startQueue.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component disabled ahead of its Start can be queued
            // again by Enable.
            c->_startQueued = false;
            if (c->_started || !c->_live) continue;  // re-queued when enabled again
            c->_started = true;
            c->Start();
        }
    }
}

void Runtime::RunFixedSteps() {
    // Integer nanoseconds, so the number of steps after a given stretch of game time
    // never depends on how that stretch was cut into frames.
    _accumulatorNs += _frameGameNs;
    // Three 30 ms frames run 1, 2 and 1 steps and leave 10 ms over, the same as one 90 ms stretch:
    // 4 steps and 10 ms.
    while (_accumulatorNs >= kFixedStepNs) {
        _accumulatorNs -= kFixedStepNs;
        _time.inFixedStep = true;
        ++_time.fixedStepCount;
        // Multiplied from the step count rather than summed, so rounding errors do not build up.
        _time.fixedTime = static_cast<double>(_time.fixedStepCount) * Time::fixedDeltaTime;
        ForEachComponent(0, [](Component& c) { c.FixedUpdate(); });
        for (auto* s : SortedSystems()) s->OnFixedStep();
        _time.inFixedStep = false;
        // Lets components created during this step take part in the next one, even within the same
        // frame.
        RunStarts();
    }
}

void Runtime::Tick(double unscaledSeconds) {
    // A termination signal ends the run like a closed window: this is the last
    // frame, and the host then reports the quit on this thread.
    if (int signal = Application::TakeQuitSignal()) {
        Log::Info(Str("Quit signal ", signal, " received"));
        RequestQuit();
    }
    MainThreadQueue::Drain();

    // A negative time becomes 0, and a long stall is cut to maximumDeltaTime, which also bounds
    // the fixed steps one frame must catch up on.
    double clamped = std::clamp(unscaledSeconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
    float dt = static_cast<float>(clamped);
    // Counted from the double frame time: 0.03 s must be 30,000,000 ns, not the float's 29,999,999.
    _frameGameNs = static_cast<std::int64_t>(std::llround(clamped * static_cast<double>(_time.timeScale) * 1e9));
    ++_time.frameCount;
    _time.unscaledDeltaTime = dt;
    _time.unscaledTime += dt;
    // With timeScale 0 the game time and the fixed steps stand still, while unscaledTime goes on.
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;

    for (auto* s : SortedSystems()) s->OnFrameStart();
    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachComponent(1, [](Component& c) { c.Update(); });
    // Routines resume after every Update and before LateUpdate, so LateUpdate sees what they
    // changed.
    _routines.RunFramePhase();
    for (auto* s : SortedSystems()) s->OnUpdate();
    ForEachComponent(2, [](Component& c) { c.LateUpdate(); });
    for (auto* s : SortedSystems()) s->OnLateUpdate();
    for (auto* s : SortedSystems()) s->OnRender();
    _routines.RunEndOfFramePhase();
    // Destroys wait until rendering and end-of-frame routines are over, so an object queued this
    // frame is still valid in both. Scene loads come last, when no component pass is running.
    ProcessDestroys();
    ProcessSceneLoads();
}

void Runtime::Advance(double seconds, double frameSeconds) {
    double t = 0.0;
    // The small tolerance avoids an extra tiny frame from rounding. Advancing 0.05 s in 0.02 s
    // frames ticks 0.02, 0.02 and 0.01. frameSeconds must be positive, or t would not grow.
    while (t + 1e-9 < seconds) {
        double step = std::min(frameSeconds, seconds - t);
        Tick(step);
        t += step;
    }
}

// ---------------------------------------------------------------- lifecycle

Runtime::BuildScope::BuildScope() { ++Runtime::Current()._buildDepth; }

Runtime::BuildScope::~BuildScope() {
    Runtime& rt = Runtime::Current();
    // Scopes nest; the outermost one releases the Awakes held back meanwhile.
    if (--rt._buildDepth == 0) {
        rt.FlushPendingAwake(*rt._active);
        rt.FlushPendingAwake(*rt._persistent);
    }
}

void Runtime::OnComponentAdded(Component& c) {
    // The component remembers its own slots, so Unregister finds them without searching.
    c._registryIndex = _components.size();
    _components.push_back(&c);
    for (int slot = 0; slot < COMPONENT_HOOK_COUNT; ++slot) {
        // The bits match the slots used by Tick: 0 for FixedUpdate, 1 for Update, 2 for
        // LateUpdate.
        if (!(c._hooks & (1u << slot))) continue;
        c._hookIndex[slot] = _hooked[slot].size();
        _hooked[slot].push_back(&c);
    }
    ++_liveComponentCount;
    Scene* scene = c.gameObject().scene();
    if (_buildDepth > 0 || (scene && !scene->_loaded)) {
        // Held back until the build is complete, so an Awake can find objects that were added
        // after its own.
        scene->_pendingAwake.push_back(&c);
        return;
    }
    // On an inactive object Awake waits until OnActivationChanged first sees it active.
    if (c.gameObject().activeInHierarchy()) Awaken(c);
}

void Runtime::Awaken(Component& c) {
    Ref<Component> ref(&c);
    // Set before the hook, so changing the enabled flag inside Awake already takes effect through
    // OnComponentEnabledChanged. The _live test below then prevents a second OnEnable.
    c._awoken = true;
    c.Awake();
    // Awake may have destroyed the component, after which c must not be touched.
    if (!ref) return;
    if (c._enabled && !c._destroyed && c.gameObject().activeInHierarchy() && !c._live) Enable(c);
}

void Runtime::Enable(Component& c) {
    c._live = true;
    // Start runs once in a component's life, so enabling it again queues nothing after that.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.push_back(&c);
    }
    c.OnEnable();
}

void Runtime::Disable(Component& c, bool stopRoutines) {
    c._live = false;
    c.OnDisable();
    // Switching off just the component passes false and its routines go on; deactivating or
    // destroying it passes true.
    if (stopRoutines) _routines.StopAll(&c);
}

void Runtime::FlushPendingAwake(Scene& scene) {
    // An Awake may add more components to the pending list, so batches are taken until it is
    // empty. Entries on inactive objects are dropped here and awaken on activation instead.
    while (!scene._pendingAwake.empty()) {
        auto batch = std::move(scene._pendingAwake);
        scene._pendingAwake.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (c && !c->_awoken && !c->_destroyed && c->gameObject().activeInHierarchy()) Awaken(*c);
        }
    }
}

void Runtime::OnActivationChanged(GameObject& root) {
    // During a build the flags are refreshed without any hooks; FlushPendingAwake acts on the
    // final state.
    bool deferred = _buildDepth > 0 || (root.scene() && !root.scene()->_loaded);
    // Collect first: hooks may change the hierarchy while we walk it.
    std::vector<Ref<GameObject>> objects;
    root.Visit([&](GameObject& go) {
        objects.push_back(&go);
        return true;
    });
    for (auto& ref : objects) {
        GameObject* go = ref.Get();
        if (!go) continue;
        bool was = go->_activeInHierarchy;
        go->RefreshActiveInHierarchy();
        bool now = go->_activeInHierarchy;
        // An object that is switched off itself stays inactive when its parent is activated, so
        // nothing changes for it.
        if (was == now || deferred) continue;
        auto comps = ComponentRefs(*go);
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c || c->_destroyed) continue;
            if (now) {
                if (!c->_awoken) {
                    Awaken(*c);
                } else if (c->_enabled && !c->_live) {
                    Enable(*c);
                }
            } else if (c->_live) {
                Disable(*c, true);
            }
        }
    }
}

void Runtime::OnComponentEnabledChanged(Component& c) {
    // Before Awake the flag alone is enough, because Awaken reads _enabled afterwards.
    if (!c._awoken || c._destroyed || !c.gameObject().activeInHierarchy()) return;
    if (c._enabled && !c._live) Enable(c);
    if (!c._enabled && c._live) Disable(c, false);
}

void Runtime::DestroyNow(Component& c) {
    if (c._destroyed) return;
    // Set before any hook, so a hook that destroys the same component again returns at once.
    c._destroyed = true;
    ++c.gameObject()._componentsVersion;
    if (c._live) Disable(c, true);
    // A component that never awoke gets no OnDestroy either.
    if (c._awoken) c.OnDestroy();
    // Needed even after Disable: a disabled component may still own routines, and OnDestroy may
    // have started new ones.
    _routines.StopAll(&c);
    Unregister(c);
    auto& list = c.gameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Taken out of the list first, so the destructor runs at the end of this block with the
        // list already consistent.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
    if (_dispatching == 0) CompactRegistry();
}

void Runtime::DestroyNow(GameObject& go) {
    if (go._destroying) return;
    std::vector<Ref<GameObject>> objects;
    go.Visit([&](GameObject& o) {
        objects.push_back(&o);
        return true;
    });
    // Hooks below could free this object, so it is checked again before go is used.
    Ref<GameObject> self(&go);
    for (auto& ref : objects) {
        // Marking the whole subtree up front makes a hook's DestroyNow on one of these children do
        // nothing.
        if (GameObject* o = ref.Get()) o->_destroyPending = o->_destroying = true;
    }
    // Everything goes quiet first, then every component hears OnDestroy.
    for (auto& ref : objects) {
        GameObject* o = ref.Get();
        if (!o) continue;
        auto comps = ComponentRefs(*o);
        for (auto& c : comps) {
            if (Component* p = c.Get(); p && p->_live) Disable(*p, true);
        }
    }
    for (auto& ref : objects) {
        GameObject* o = ref.Get();
        if (!o) continue;
        auto comps = ComponentRefs(*o);
        for (auto& c : comps) {
            Component* p = c.Get();
            if (!p || p->_destroyed) continue;
            p->_destroyed = true;
            ++p->gameObject()._componentsVersion;
            if (p->_awoken) p->OnDestroy();
            // OnDestroy may have freed the component, which empties the Ref and leaves p dangling.
            if (!c) continue;
            _routines.StopAll(p);
            Unregister(*p);
        }
    }
    if (!self) return;
    auto& siblings = go.SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &go; });
    if (it != siblings.end()) {
        GameObject* parent = go._parent;
        // Keeps the object alive until the parent's components have been told; it is freed when
        // this block ends.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
        if (parent) {
            for (auto& c : parent->_components) {
                if (c->isActiveAndEnabled()) c->OnTransformChildrenChanged();
            }
        }
    }
    if (_dispatching == 0) CompactRegistry();
}

void Runtime::QueueDestroy(GameObject& go, float delay) {
    if (delay > 0.0f) {
        // Counts in game time, so the delay stands still while timeScale is 0. The pending flag is
        // not set for a delayed request.
        _timedDestroys.push_back({&go, _time.time + delay});
        return;
    }
    go._destroyPending = true;
    _destroyObjects.push_back(&go);
}

void Runtime::QueueDestroy(Component& c) {
    c._destroyPending = true;
    _destroyComponents.push_back(&c);
}

void Runtime::ProcessDestroys() {
    for (auto it = _timedDestroys.begin(); it != _timedDestroys.end();) {
        if (_time.time >= it->at) {
            if (GameObject* go = it->object.Get()) _destroyObjects.push_back(go);
            it = _timedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // An OnDestroy may queue further destroys, so this repeats until both lists stay empty. A
    // duplicate request is harmless, because its Ref is empty once the first has freed the target.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        auto comps = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& c : comps) {
            if (Component* p = c.Get()) DestroyNow(*p);
        }
        auto objs = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& o : objs) {
            if (GameObject* p = o.Get()) DestroyNow(*p);
        }
    }
}

void Runtime::Unregister(Component& c) {
    // A second call finds the slot null or taken by another component and returns, so the live
    // count drops once.
    if (c._registryIndex >= _components.size() || _components[c._registryIndex] != &c) return;
    // Nulled rather than erased, because a pass may be indexing these lists right now.
    _components[c._registryIndex] = nullptr;
    for (int slot = 0; slot < COMPONENT_HOOK_COUNT; ++slot) {
        if (c._hooks & (1u << slot)) _hooked[slot][c._hookIndex[slot]] = nullptr;
    }
    --_liveComponentCount;
    _registryHoles = true;
}

void Runtime::CompactRegistry() {
    // Cheap enough: runs only when something was removed since the last pass.
    if (!_registryHoles) return;
    _registryHoles = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < _components.size(); ++r) {
        if (Component* c = _components[r]) {
            // Indices move with the entries: in A, null, B the component B goes from 2 to 1, and
            // Unregister must find it there.
            c->_registryIndex = w;
            _components[w++] = c;
        }
    }
    _components.resize(w);
    for (int slot = 0; slot < COMPONENT_HOOK_COUNT; ++slot) {
        std::vector<Component*>& list = _hooked[slot];
        std::size_t kept = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (Component* c = list[r]) {
                c->_hookIndex[slot] = kept;
                list[kept++] = c;
            }
        }
        list.resize(kept);
    }
}

void Runtime::MoveToPersistent(GameObject& root) {
    // Children cannot be moved alone, as they are held by their parent and not by the scene's root
    // list.
    if (root._parent || root._scene == _persistent.get()) return;
    auto& from = root._scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.erase(it);
    moved->SetSceneRecursive(_persistent.get());
    _persistent->_roots.push_back(std::move(moved));
}

// ---------------------------------------------------------------- scenes

bool Runtime::LoadScene(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
        return false;
    }
    // Queues the load; the scene changes at the end of the frame, so the caller's objects live on
    // until then.
    _loads.push_back({name, nullptr, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    _loads.push_back({name, op, nullptr});
    return op;
}

bool Runtime::LoadSceneNow(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log::Error(Str("Scene '", name, "' couldn't be loaded because it is not registered"));
        return false;
    }
    // Bypasses the queue: the old scene's objects are already destroyed when this returns.
    ActivateScene(BuildScene(name));
    return true;
}

std::unique_ptr<Scene> Runtime::BuildScene(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    const SceneManager::Factory* factory = SceneManager::FindFactory(name);
    // Saved and restored, so a factory that builds another scene leaves the outer one current
    // again.
    Scene* previous = _building;
    _building = scene.get();
    if (factory && *factory) (*factory)(*scene);
    _building = previous;
    return scene;
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // Systems hear of the unload while the scene's objects still exist.
    for (auto* s : SortedSystems()) s->OnSceneUnloading(scene);
    while (!scene._roots.empty()) DestroyNow(*scene._roots.front());
}

void Runtime::ActivateScene(std::unique_ptr<Scene> scene) {
    // The old scene is emptied before the new one awakens, so their hooks do not overlap.
    DestroySceneObjects(*_active);
    _active = std::move(scene);
    // Set before the flush, so components added by an Awake awaken at once instead of joining the
    // pending list.
    _active->_loaded = true;
    FlushPendingAwake(*_active);
    // Listeners run after the new scene's Awake and OnEnable, with its Starts still queued.
    sceneLoaded.Raise(*_active);
}

void Runtime::ProcessSceneLoads() {
    // Requests are served in order; an async load holding back its activation holds
    // back the ones behind it too.
    while (!_loads.empty()) {
        LoadRequest& req = _loads.front();
        if (!req.operation) {
            auto built = BuildScene(req.name);
            // Removed before activation, since hooks there may queue more loads and invalidate
            // req.
            _loads.erase(_loads.begin());
            ActivateScene(std::move(built));
            continue;
        }
        if (!req.built) {
            // Built in frame N with progress 0.9, activated in frame N+1 at the earliest, and
            // later if allowSceneActivation is still false. Until then its components wait for
            // Awake.
            req.built = BuildScene(req.name);
            req.operation->SetProgress(0.9f);
            // Activation waits at least one frame after loading, as on a device.
            return;
        }
        if (!req.operation->allowSceneActivation) return;
        // Copied out because erasing the request below ends req.
        auto op = req.operation;
        auto built = std::move(req.built);
        _loads.erase(_loads.begin());
        ActivateScene(std::move(built));
        // Finished last, so whoever waits on the operation finds the new scene already active.
        op->Finish();
    }
}

}  // namespace engine
