#pragma once
// A skeleton on a scene object: holds a Skeleton and its AnimationState, advances
// them every frame (after Update and routines, through the AnimationSystem) and
// hands the renderer the posed attachments in world space, in draw order.
//
// An inactive object or a disabled component does not advance.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Attachment.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation();

    // --- Set-up. Fields read when the component wakes (or by LoadSkeleton).
    std::string skeletonPath;     // file to load on Awake when no data was given
    std::string initialSkin;      // "" keeps the default skin
    std::string initialAnimation; // "" starts with nothing playing
    bool loop = true;             // for initialAnimation and SetAnimationName(name)
    bool unscaledTime = false;    // interface skeletons keep moving while the game is paused

    // Reads the file (shared through SkeletonJson::Load) and starts over with it.
    bool LoadSkeleton(const std::string& path);
    // Starts over with this data: fresh skeleton and tracks, initialSkin and
    // initialAnimation applied, posed once.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    Skeleton& skeleton() { return _skeleton; }
    const Skeleton& skeleton() const { return _skeleton; }
    AnimationState& state() { return _state; }
    const AnimationState& state() const { return _state; }
    const SkeletonData& data() const { return _skeleton.data(); }

    // --- Convenience for the common single-track use.
    // Name of track 0's current animation, "" when none.
    std::string animationName() const;
    // Plays `name` on track 0 unless it is already playing there; "" clears track 0.
    void SetAnimationName(const std::string& name) { SetAnimationName(name, loop); }
    void SetAnimationName(const std::string& name, bool looping);

    // --- Frames.
    // Advances by `seconds`, poses the skeleton and updates world transforms.
    void Advance(float seconds);
    // Poses at once without advancing (after changing skin, slots or tracks).
    void RefreshPose() { Advance(0.0f); }
    // Raised after animations are applied and before world transforms: the place to
    // adjust bones by hand.
    Event<Skeleton&> updateLocal;

    // --- Drawing.
    // Appends the visible attachments, in draw order, with their world placement
    // through this object's transform and the skeleton's scale.
    void CollectDrawList(std::vector<PosedAttachment>& out) const;
    std::vector<PosedAttachment> DrawList() const;

    void Awake() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    Skeleton _skeleton;
    AnimationState _state;
};

}  // namespace engine
