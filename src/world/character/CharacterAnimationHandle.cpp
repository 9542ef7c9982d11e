/*
 * Turns the stickman's situations into animation calls on one skeleton, with the main motion on
 * track 0 and the danger layer on track 1. The play operations go through SetAnimation, which does
 * nothing without a skeleton. Whatever has to happen later (a switch to another animation,
 * redrawing held items, the dissolve) is a routine started on this component, so one stop call
 * ends it all. Awake must run before the rest, because it finds the skeleton and the renderer that
 * the dissolve writes to.
 */
#include "world/character/CharacterAnimationHandle.h"

#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "world/character/StickmanSkins.h"

namespace pw {

// Built on first use and returned by reference, so the dissolve does not construct a new string
// each frame.
const std::string& CharacterAnimationHandle::Level() {
    static const std::string id(engine::PROPERTY_LEVEL);
    return id;
}

void CharacterAnimationHandle::Awake() {
    // A skeleton assigned beforehand is kept; the search among the children is the fallback.
    if (!skeletonAnimation) skeletonAnimation = gameObject().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (auto* skeleton = skeletonAnimation.Get()) _renderer = skeleton->gameObject().GetComponent<engine::Renderer>();
    _propBlock.Clear();
}

void CharacterAnimationHandle::Start() { UpdateSkin(); }

engine::SkeletonAnimation* CharacterAnimationHandle::Skeleton() const { return skeletonAnimation.Get(); }

std::size_t CharacterAnimationHandle::pendingRoutines() const {
    if (!engine::Runtime::Exists()) return 0;
    return engine::Runtime::Current().routines().CountOwnedBy(this);
}

// ---- internal steps

void CharacterAnimationHandle::SetAnimation(const std::string& name, bool loop, float timeScale, int track) {
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    // The entry is null when nothing was started, and then there is no time scale to set.
    if (engine::TrackEntry* entry = skeleton->state().SetAnimation(track, name, loop)) entry->timeScale = timeScale;
}

void CharacterAnimationHandle::ClearTrack(int track) {
    if (engine::SkeletonAnimation* skeleton = Skeleton()) skeleton->state().ClearTrack(track);
}

std::string CharacterAnimationHandle::RandomAnimation(const std::vector<std::string>& names) {
    if (names.empty()) return {};
    // The index relies on Range leaving out its upper bound: three names give 0, 1 or 2.
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

void CharacterAnimationHandle::PlayAnimationThen(const std::string& playAnimation, const std::string& nextAnimation) {
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    const engine::Animation* once = skeleton->data().FindAnimation(playAnimation);
    if (!once) {
        // Its length is what times the switch; without it go straight to the next one.
        engine::Log::Warning(engine::Str("Stickman '", gameObject().name(), "': no animation '", playAnimation,
                                         "' to play once before '", nextAnimation, "'"));
        SetAnimation(nextAnimation, true, 1.0f, MAIN_TRACK);
        return;
    }
    SetAnimation(playAnimation, false, 1.0f, MAIN_TRACK);
    // The clip runs at time scale 1, so its duration is also the real waiting time: a 2 s clip
    // switches after 2 s. Another time scale would need the duration divided by it. The switch is
    // a routine, not a queued track entry, so a later SetAnimation does not cancel it;
    // ClearAllAnimationDelay does.
    StartRoutine(PlayAfter(nextAnimation, once->duration));
}

void CharacterAnimationHandle::PlayAnimationDelayed(const std::string& animationName, float time) {
    StartRoutine(PlayAfter(animationName, time));
}

// The name is taken by value because the routine outlives its caller: a reference could dangle
// during the wait. The copy also means that changing defaultIdleAnim later does not alter a switch
// already pending.
engine::Routine CharacterAnimationHandle::PlayAfter(std::string animationName, float time) {
    co_await engine::WaitForSeconds(time);
    SetAnimation(animationName, true, 1.0f, MAIN_TRACK);
}

void CharacterAnimationHandle::StartAttachmentRefresh() { StartRoutine(RefreshAttachments()); }

engine::Routine CharacterAnimationHandle::RefreshAttachments() {
    // A frame later, so the animation just started has keyed its slots first and the
    // held items are drawn over whatever it set.
    co_await engine::NextFrame();
    // Skeleton and list are read after the wait, so an item added in the same frame as the request
    // is still shown. If a slot is listed twice, the later entry wins.
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) co_return;
    for (const ItemAttachment& item : attachments) skeleton->skeleton().SetAttachment(item.slot, item.attachment);
}

// ---- operations

void CharacterAnimationHandle::PlayIdleAnimation() {
    ClearTrack(DANGER_TRACK);
    SetAnimation(defaultIdleAnim, true, 1.0f, MAIN_TRACK);
    StartAttachmentRefresh();
}

void CharacterAnimationHandle::PlayWalkingAnimation(Character::WalkingState walkingState, bool isDanger) {
    // The danger layer is dropped on every call and added again below if still wanted, so a call
    // with isDanger false is what ends it during a walk.
    ClearTrack(DANGER_TRACK);
    switch (walkingState) {
    case Character::WalkingState::SlopeDown:
        SetAnimation(walkingDownAnim, true, 1.0f, MAIN_TRACK);
        break;
    case Character::WalkingState::SlopeUp:
        SetAnimation(walkingUpAnim, true, 1.0f, MAIN_TRACK);
        break;
    case Character::WalkingState::Normal:
        SetAnimation(walkingAnim, true, 1.0f, MAIN_TRACK);
        break;
    case Character::WalkingState::Idle:
        break;
    }
    if (isDanger) SetAnimation(dangerMixAnim, true, 1.0f, DANGER_TRACK);
    StartAttachmentRefresh();
}

// Track 1 is left alone, so a danger layer started by the walk stays on over the fall.
void CharacterAnimationHandle::PlayFailingAnimation() { SetAnimation(failingAnim, false, 1.0f, MAIN_TRACK); }

void CharacterAnimationHandle::PlayBridgeBreakAnimation() {
    SetAnimation(RandomAnimation(breakAnims), true, 1.0f, MAIN_TRACK);
}

void CharacterAnimationHandle::PlayWinAnimation() {
    ClearTrack(DANGER_TRACK);
    SetAnimation(winAnim, true, 1.0f, MAIN_TRACK);
    StartAttachmentRefresh();
}

void CharacterAnimationHandle::PlayPassAnimation(float duration) {
    ClearTrack(DANGER_TRACK);
    SetAnimation(RandomAnimation(winAnims), true, 1.0f, MAIN_TRACK);
    // The pass animation loops and has no end of its own, so this timed switch is what returns the
    // stickman to idle. `duration` should therefore match the time of the move.
    PlayAnimationDelayed(defaultIdleAnim, duration);
}

void CharacterAnimationHandle::PlayRandomIdleAnimation() {
    PlayAnimationThen(RandomAnimation(customIdleAnims), defaultIdleAnim);
}

void CharacterAnimationHandle::PlayInvalidRoadAnimation() { PlayAnimationThen(invalidRoadAnimation, defaultIdleAnim); }

void CharacterAnimationHandle::PlayTeleportAnimation() {
    // Starts from the renderer's present properties, because ApplyDissolve hands the whole block
    // back and should change only the dissolve value.
    if (auto* renderer = _renderer.Get()) renderer->GetPropertyBlock(_propBlock);
    _currentDissolve = 0.0f;
    StartRoutine(Dissolve(TELEPORT_TIME));
}

// Each frame moves the level by deltaTime * 2 / time, so `time` must not be zero. With time = 1
// and frames of 0.02 s the step is 0.04: about 25 frames up and 25 down, half a second each way.
engine::Routine CharacterAnimationHandle::Dissolve(float time) {
    // Each phase takes half of `time`. Not clamped: the last frame may overshoot a little.
    while (_currentDissolve < 1.0f) {
        co_await engine::NextFrame();
        _currentDissolve += engine::Time::deltaTime() * 2.0f / time;
        ApplyDissolve();
    }
    while (_currentDissolve > 0.0f) {
        co_await engine::NextFrame();
        _currentDissolve -= engine::Time::deltaTime() * 2.0f / time;
        ApplyDissolve();
    }
}

void CharacterAnimationHandle::ApplyDissolve() {
    _propBlock.SetFloat(Level(), _currentDissolve);
    if (auto* renderer = _renderer.Get()) renderer->SetPropertyBlock(_propBlock);
}

void CharacterAnimationHandle::ClearAllAnimationDelay() { StopAllRoutines(); }

void CharacterAnimationHandle::AddAttachment(const std::string& slot, const std::string& attachment) {
    attachments.push_back({slot, attachment});
}

void CharacterAnimationHandle::ClearAttachments() {
    if (engine::SkeletonAnimation* skeleton = Skeleton()) {
        // The slots are emptied before the list is cleared, since the list is the record of which
        // slots hold an item.
        for (const ItemAttachment& item : attachments) skeleton->skeleton().SetAttachment(item.slot, "");
    }
    attachments.clear();
}

void CharacterAnimationHandle::UpdateSkin() {
    const std::string& selected = DataManager::Instance().SaveGameData().selectedSkin;
    if (selected.empty()) return;
    engine::SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton) return;
    // Checked before Wear, so that an id the skeleton lacks leaves the present skin untouched.
    if (!skeleton->data().FindSkin(selected)) {
        // Whatever it wears stays on: on its first frame that is the base look.
        engine::Log::Warning("Stickman: no skin \"" + selected + "\", keeping " + skeleton->skeleton().skinName());
        return;
    }
    StickmanSkins::Wear(*skeleton, selected);
}

// With prefix "default" and stage 2, idle becomes "default_2_a" and win "default_2_c" without a
// check, while "default_2_b" replaces the walk only if the skeleton has it. Otherwise walkingAnim
// keeps its value, which may come from an earlier board. The slope walks are not changed, and new
// names show only at the next play call.
void CharacterAnimationHandle::UpdateCustomCharacterAnimation(const std::string& animationPrefix, int stage) {
    std::string stem = engine::Str(animationPrefix, "_", stage);
    defaultIdleAnim = stem + "_a";
    winAnim = stem + "_c";
    std::string walk = stem + "_b";
    if (engine::SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->data().FindAnimation(walk)) {
        walkingAnim = walk;
    }
}

}  // namespace pw
