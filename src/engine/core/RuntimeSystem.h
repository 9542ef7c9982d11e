#pragma once
// A module's hook into the frame loop (physics, tweens, animation, rendering, the
// interface's event system). Modules install themselves lazily through
// Runtime::System<T>(), so the core knows none of them.
namespace engine {

class Scene;

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }

    virtual void OnFrameStart() {}  // after input arrived, before any game code
    virtual void OnFixedStep() {}   // after every FixedUpdate pass: the physics step
    virtual void OnUpdate() {}      // after Update and routines (tweens, animation)
    virtual void OnLateUpdate() {}  // after LateUpdate (camera)
    virtual void OnRender() {}      // draws the frame
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
