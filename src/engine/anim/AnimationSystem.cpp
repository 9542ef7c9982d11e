/*
 * Keeps one list of animators and one of skeleton animations, and steps their active, enabled
 * members in registration order. Components join a list at most once, and dead references are
 * swept out at the start of a pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Drops references to destroyed components, keeping the registration order.
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

void AnimationSystem::Register(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Register(SkeletonAnimation& skeleton) {
    if (std::find(_skeletons.begin(), _skeletons.end(), &skeleton) == _skeletons.end()) _skeletons.push_back(&skeleton);
}

void AnimationSystem::OnUpdate() {
    Compact(_animators);
    Compact(_skeletons);
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    // Indices, not iterators: a state's callback may create more of either.
    for (std::size_t i = 0; i < _animators.size(); ++i) {
        // A callback earlier in this pass may have destroyed this component since the sweep, so
        // the reference is resolved and checked again here.
        Animator* a = _animators[i].Get();
        if (a && a->isActiveAndEnabled()) a->Step(scaled);
    }
    for (std::size_t i = 0; i < _skeletons.size(); ++i) {
        SkeletonAnimation* s = _skeletons[i].Get();
        // The clock is chosen per skeleton, so one with unscaledTime set ignores changes to the
        // game's time scale.
        if (s && s->isActiveAndEnabled()) s->Advance(s->unscaledTime ? unscaled : scaled);
    }
}

}  // namespace engine
