/*
 * Keeps one skeleton instance moving and turns it into drawable pieces. New data replaces the pose
 * and the tracks together, because _data, _skeleton and _state must all refer to the same
 * SkeletonData. Each advance moves the tracks, writes them into the skeleton, lets listeners
 * adjust it and then updates world transforms. The draw list reads those transforms, so it shows
 * the pose of the latest advance.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Relies on _data being declared before the other two, since both are built from it.
SkeletonAnimation::SkeletonAnimation() : _data(std::make_shared<const SkeletonData>()), _skeleton(_data), _state(_data) {}

void SkeletonAnimation::Awake() {
    Runtime::Current().System<AnimationSystem>().Register(*this);
    // Data set before waking wins over skeletonPath, unless that data is empty.
    if (_data->empty() && !skeletonPath.empty()) LoadSkeleton(skeletonPath);
}

bool SkeletonAnimation::LoadSkeleton(const std::string& path) {
    skeletonPath = path;
    auto data = SkeletonJson::Load(path);
    SetSkeletonData(data);
    return !data->empty();
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) data = std::make_shared<const SkeletonData>();
    // Must come before the move below, which leaves data null.
    _state.SetData(data);
    _data = std::move(data);
    _skeleton = Skeleton(_data);
    if (!initialSkin.empty() && !_skeleton.SetSkin(initialSkin)) {
        Log::Warning(Str("Skeleton '", _data->label(), "' on '", gameObject().name(), "': no skin '", initialSkin, "'"));
    }
    _skeleton.SetSlotsToSetupPose();
    if (!initialAnimation.empty()) _state.SetAnimation(0, initialAnimation, loop);
    RefreshPose();
}

std::string SkeletonAnimation::animationName() const {
    TrackEntry* e = _state.GetCurrent(0);
    return e ? e->animationName() : std::string();
}

void SkeletonAnimation::SetAnimationName(const std::string& name, bool looping) {
    if (name.empty()) {
        _state.ClearTrack(0);
        return;
    }
    TrackEntry* e = _state.GetCurrent(0);
    // Repeating the same call each frame therefore does not restart the animation, but a changed
    // loop flag does set it again.
    if (e && e->animationName() == name && e->loop == looping) return;
    _state.SetAnimation(0, name, looping);
}

void SkeletonAnimation::Advance(float seconds) {
    _state.Update(seconds);
    _state.Apply(_skeleton);
    updateLocal.Raise(_skeleton);
    _skeleton.UpdateWorldTransform();
}

void SkeletonAnimation::CollectDrawList(std::vector<PosedAttachment>& out) const {
    // The skeleton's scale sits between object and bones: with scaleX -1, a bone at x 10 lands at
    // -10 before the object's transform applies.
    Affine2 toWorld = transform().localToWorld() * Affine2::TRS({}, 0.0f, {_skeleton.scaleX, _skeleton.scaleY});
    const auto& slots = _skeleton.slots();
    const auto& bones = _skeleton.bones();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SkeletonSlot& s = slots[i];
        if (!s.attachment) continue;
        PosedAttachment p;
        p.attachment = s.attachment;
        p.world = toWorld * bones[static_cast<std::size_t>(s.bone)].world * s.attachment->LocalTransform();
        p.color = _skeleton.color * s.color * s.attachment->color;
        // The slot's own index, not the position in out, as slots without an attachment are
        // skipped.
        p.slotIndex = static_cast<int>(i);
        out.push_back(p);
    }
}

std::vector<PosedAttachment> SkeletonAnimation::DrawList() const {
    std::vector<PosedAttachment> out;
    CollectDrawList(out);
    return out;
}

}  // namespace engine
