/*
 * Runs a state machine whose states, parameters and transitions sit in vectors and are found by
 * name with linear searches. Step moves the state's clock, calls the update callback and tests
 * transitions through Ready; Take uses up triggers and hands over to Enter, which Play also calls
 * directly. The current state is held as an index, where -1 means not started, and the next Step
 * then enters the default state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Animator::Awake() { Runtime::Current().System<AnimationSystem>().Register(*this); }

void Animator::OnDisable() {
    if (!keepStateOnDisable) ResetToDefault();
}

AnimatorState& Animator::AddState(const std::string& name) {
    int existing = FindState(name);
    // A repeated name hands back the existing state, so the caller's settings overwrite it in
    // place and the indices in _default and _current keep their meaning.
    if (existing >= 0) {
        Log::Warning(Str("Animator on '", gameObject().name(), "': state '", name, "' is defined twice"));
        return _states[static_cast<std::size_t>(existing)];
    }
    AnimatorState state;
    state.name = name;
    _states.push_back(std::move(state));
    if (_default < 0) _default = 0;
    // The reference points into the vector, so use it before adding another state, which may move
    // the storage.
    return _states.back();
}

AnimatorState& Animator::AddAnimationState(const std::string& name, const std::string& animation, bool loop,
                                           int track) {
    AnimatorState& s = AddState(name);
    s.kind = AnimatorState::Kind::Skeletal;
    s.animation = animation;
    s.loop = loop;
    s.track = track;
    return s;
}

AnimatorState& Animator::AddCallbackState(const std::string& name, std::function<void()> onEnter,
                                          std::function<void(float)> onUpdate, std::function<void()> onExit) {
    AnimatorState& s = AddState(name);
    s.kind = AnimatorState::Kind::Callback;
    s.onEnter = std::move(onEnter);
    s.onUpdate = std::move(onUpdate);
    s.onExit = std::move(onExit);
    return s;
}

// Changes where the machine starts, not where it is: a running machine stays in its state until it
// is reset.
void Animator::SetDefaultState(const std::string& name) {
    int i = FindState(name);
    if (i < 0) {
        Log::Warning(Str("Animator on '", gameObject().name(), "': no state '", name, "'"));
        return;
    }
    _default = i;
}

void Animator::AddBool(const std::string& name, bool value) {
    // Bools and triggers share one list, so a name already taken by either kind keeps its first
    // declaration and value.
    if (FindParameter(name)) return;
    _parameters.push_back({name, false, value, value});
}

void Animator::AddTrigger(const std::string& name) {
    if (FindParameter(name)) return;
    _parameters.push_back({name, true, false, false});
}

AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to) {
    if ((!from.empty() && FindState(from) < 0) || FindState(to) < 0) {
        // The transition is stored even after this warning. Names are looked up again when Ready
        // runs, so it can start to work once the states exist.
        Log::Warning(Str("Animator on '", gameObject().name(), "': transition '", from, "' -> '", to,
                         "' names an unknown state; add states first"));
    }
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    _transitions.push_back(std::move(t));
    return _transitions.back();
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    for (const Parameter& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(const std::string& name, const char* operation) {
    auto* p = const_cast<Parameter*>(static_cast<const Animator*>(this)->FindParameter(name));
    if (!p) Log::Warning(Str("Animator on '", gameObject().name(), "': ", operation, " of unknown parameter '", name, "'"));
    return p;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParameter(name, "SetBool")) p->value = value;
}

// Reads a trigger's value as well; an undeclared name gives false without a log entry.
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p && p->value;
}

// The trigger stays set from step to step until something clears it, such as taking a transition
// that lists it.
void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, "SetTrigger")) p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, "ResetTrigger")) p->value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p && p->trigger && p->value;
}

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Animator::currentStateName() const {
    // Gives the returned reference something that outlives the call when no state is current.
    static const std::string none;
    return _current >= 0 ? _states[static_cast<std::size_t>(_current)].name : none;
}

float Animator::normalizedTime() const {
    if (_current < 0) return 0.0f;
    float length = _states[static_cast<std::size_t>(_current)].length;
    // The clock is not wrapped, so a looping state goes past 1: 3 seconds in a state of length 2
    // gives 1.5.
    return length > 0.0f ? _stateTime / length : 0.0f;
}

bool Animator::Play(const std::string& stateName) {
    int i = FindState(stateName);
    if (i < 0) {
        Log::Warning(Str("Animator on '", gameObject().name(), "': no state '", stateName, "'"));
        return false;
    }
    Enter(i);
    return true;
}

SkeletonAnimation* Animator::FindSkeleton() {
    // The result is cached, and the search runs again when the reference is empty.
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    return skeletonAnimation.Get();
}

void Animator::Enter(int index) {
    if (_current >= 0) {
        const AnimatorState& old = _states[static_cast<std::size_t>(_current)];
        // This runs while _current still names the old state, so a query from the callback gives
        // the state being left. Entering the current state again also comes through here.
        if (old.onExit) old.onExit();
    }
    _current = index;
    _stateTime = 0.0f;
    AnimatorState& s = _states[static_cast<std::size_t>(index)];
    if (s.kind == AnimatorState::Kind::Skeletal) {
        if (SkeletonAnimation* skeleton = FindSkeleton()) {
            // Taking the length from the entry keeps exit times in step with what plays. If no
            // entry comes back, the state keeps the length it had.
            if (TrackEntry* e = skeleton->state().SetAnimation(s.track, s.animation, s.loop)) s.length = e->animationEnd;
        } else {
            Log::Warning(Str("Animator on '", gameObject().name(), "': state '", s.name, "' has no skeleton to play on"));
        }
    }
    std::string name = s.name;  // a callback may add states and move this one
    if (s.onEnter) s.onEnter();
    stateEntered.Raise(name);
}

bool Animator::Ready(const AnimatorTransition& t) const {
    if (!t.from.empty() && t.from != currentStateName()) return false;
    bool usesTrigger = false;
    for (const auto& [name, wanted] : t.conditions) {
        const Parameter* p = FindParameter(name);
        // An undeclared parameter blocks the transition, even when the wanted value is false.
        if (!p || p->value != wanted) return false;
        usesTrigger = usesTrigger || p->trigger;
    }
    // From "any state", a plain condition that stays true must not restart the state every frame.
    if (t.from.empty() && t.to == currentStateName() && !usesTrigger) return false;
    if (t.exitTime >= 0.0f) {
        // With exitTime 1.5 and length 2 the wait ends at 3 seconds, halfway through the second
        // loop, because _stateTime keeps growing across loops.
        float length = _states[static_cast<std::size_t>(_current)].length;
        if (length > 0.0f && _stateTime < t.exitTime * length) return false;
    }
    // Take passes the target's index straight to Enter, so an unknown target has to be stopped
    // here.
    return FindState(t.to) >= 0;
}

void Animator::Take(const AnimatorTransition& t) {
    // Triggers are cleared before Enter, so one that an exit or enter callback sets again survives
    // for the next step. Bools keep their value.
    for (const auto& condition : t.conditions) {
        for (Parameter& p : _parameters) {
            if (p.name == condition.first && p.trigger) p.value = false;
        }
    }
    Enter(FindState(t.to));
}

void Animator::Step(float dt) {
    if (_current < 0) {
        if (_default < 0) return;
        // There is no return after this: the default state receives this step's dt at once, and a
        // transition may leave it within the same step.
        Enter(_default);
    }
    // speed scales this clock, and with it exit times, but is not passed on to the skeleton's
    // playback.
    _stateTime += dt * speed;
    {
        const AnimatorState& s = _states[static_cast<std::size_t>(_current)];
        if (s.onUpdate) {
            auto update = s.onUpdate;  // may replace the machine's states
            update(_stateTime);
        }
    }
    // "Any state" transitions come first, then the current state's own, each in
    // the order added; one transition per step.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < _transitions.size(); ++i) {
            const AnimatorTransition& t = _transitions[i];
            // Pass 0 keeps the transitions with an empty from, pass 1 the others.
            if (t.from.empty() != (pass == 0)) continue;
            if (!Ready(t)) continue;
            AnimatorTransition taken = t;  // Enter may add transitions
            Take(taken);
            return;
        }
    }
}

// Leaves the machine stopped with parameters at their declared values; the default state's enter
// callback waits for the next Step. An animation already started on the skeleton is not stopped
// here.
void Animator::ResetToDefault() {
    if (_current >= 0) {
        const AnimatorState& old = _states[static_cast<std::size_t>(_current)];
        if (old.onExit) old.onExit();
    }
    _current = -1;
    _stateTime = 0.0f;
    for (Parameter& p : _parameters) p.value = p.initial;
}

}  // namespace engine
