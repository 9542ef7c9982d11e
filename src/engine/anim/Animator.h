#pragma once
// A small state machine for interface and scenery animation: named states,
// boolean and trigger parameters, and transitions on them.
//
// A state either plays a skeletal animation on a SkeletonAnimation (this object's
// or a child's, unless one is given), runs enter/update/exit callbacks (game code
// plugs tweens in this way), or is just a name others can ask about.
//
// The machine advances every frame while it is enabled and its object is active.
// Hiding the object keeps its state and parameters unless keepStateOnDisable is
// cleared, in which case it starts over from the default state when shown again.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class SkeletonAnimation;

struct AnimatorState {
    enum class Kind { Flag, Skeletal, Callback };

    std::string name;
    Kind kind = Kind::Flag;
    // Skeletal: what to play, and where.
    std::string animation;
    bool loop = true;
    int track = 0;
    // Callback: any may be empty. update receives the seconds spent in the state.
    std::function<void()> onEnter;
    std::function<void(float stateTime)> onUpdate;
    std::function<void()> onExit;
    // Seconds one play lasts, for exit times; a skeletal state takes its
    // animation's duration when entered. 0: unknown (exit times pass at once).
    float length = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    // (parameter, required value); a trigger is true while set and is used up
    // when the transition is taken.
    std::vector<std::pair<std::string, bool>> conditions;
    // Fraction of the state's length that must have played (1 = its end);
    // negative: no wait.
    float exitTime = -1.0f;

    AnimatorTransition& When(const std::string& parameter, bool value = true) {
        conditions.emplace_back(parameter, value);
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalized) {
        exitTime = normalized;
        return *this;
    }
};

class Animator : public Component {
public:
    // --- Building the machine. The first state added is the default one.
    AnimatorState& AddState(const std::string& name);
    AnimatorState& AddAnimationState(const std::string& name, const std::string& animation, bool loop = true,
                                     int track = 0);
    AnimatorState& AddCallbackState(const std::string& name, std::function<void()> onEnter,
                                    std::function<void(float)> onUpdate = {}, std::function<void()> onExit = {});
    void SetDefaultState(const std::string& name);
    void AddBool(const std::string& name, bool value = false);
    void AddTrigger(const std::string& name);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);

    // --- Parameters. An undeclared name is logged and changes nothing.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // --- Playing.
    // Enters the state from its start (also when it is the current one); false for
    // an unknown name.
    bool Play(const std::string& stateName);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return _current >= 0 && currentStateName() == stateName; }
    float stateTime() const { return _stateTime; }
    // stateTime over the state's length (0 when the length is unknown).
    float normalizedTime() const;

    float speed = 1.0f;
    bool keepStateOnDisable = true;
    // The skeleton skeletal states play on; found on this object or its children
    // when not given.
    Ref<SkeletonAnimation> skeletonAnimation;
    Event<const std::string&> stateEntered;

    // Advances the machine by dt seconds: time, update callback, then at most one
    // transition. The animation system calls it every frame.
    void Step(float dt);

    void Awake() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool value = false;
        bool initial = false;
    };

    int FindState(const std::string& name) const;
    Parameter* FindParameter(const std::string& name, const char* operation);
    const Parameter* FindParameter(const std::string& name) const;
    void Enter(int state);
    bool Ready(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void ResetToDefault();
    SkeletonAnimation* FindSkeleton();

    std::vector<AnimatorState> _states;
    std::vector<Parameter> _parameters;
    std::vector<AnimatorTransition> _transitions;
    int _default = -1;
    int _current = -1;
    float _stateTime = 0.0f;
};

}  // namespace engine
