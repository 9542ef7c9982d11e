/*
 * Builds a poseable copy of shared skeleton data and resolves which attachment each slot shows.
 * Bones and slots hold their own changeable values beside pointers into the data, which the
 * skeleton's shared pointer keeps alive. Local bone values are written first, and
 * UpdateWorldTransform must follow before world placements are read. Slots keep an attachment name
 * along with the resolved pointer, so a skin change can look the name up again.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

// (a, c) is the direction of the bone's x axis, so a = 0, c = 1 gives 90 degrees. The result lies
// between -180 and 180: a bone turned by 270 reads as -90.
float Bone::worldRotation() const { return std::atan2(world.c, world.a) * Mathf::Rad2Deg; }

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : _data(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
    _bones.reserve(_data->bones().size());
    for (const BoneData& bd : _data->bones()) {
        Bone b;
        b.data = &bd;
        b.parent = bd.parent;
        b.SetToSetupPose();
        _bones.push_back(b);
    }
    _slots.reserve(_data->slots().size());
    for (const SlotData& sd : _data->slots()) {
        SkeletonSlot s;
        s.data = &sd;
        s.bone = sd.bone;
        _slots.push_back(s);
    }
    // No skin has been chosen yet, so setup attachments resolve through the default skin.
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : _bones) {
        Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // A single forward pass works because a parent comes before its children in the list;
        // otherwise a child would use the parent's placement from the previous call. With no
        // rotation or scaling, a parent at x 10 and a child at x 5 put the child at 15. The
        // skeleton's own scaleX and scaleY are not applied here.
        b.world = b.parent >= 0 ? _bones[static_cast<std::size_t>(b.parent)].world * local : local;
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        SkeletonSlot& s = _slots[i];
        s.color = s.data->color;
        s.attachmentName = s.data->attachmentName;
        s.attachment = s.attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.attachmentName);
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = _data->FindBoneIndex(name);
    return i < 0 ? nullptr : &_bones[static_cast<std::size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

SkeletonSlot* Skeleton::FindSlot(const std::string& name) {
    int i = _data->FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

const SkeletonSlot* Skeleton::FindSlot(const std::string& name) const {
    return const_cast<Skeleton*>(this)->FindSlot(name);
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* skin = _data->FindSkin(name);
    if (!skin) return false;
    // The default skin is stored as null because GetAttachment falls back to it anyway.
    _skin = name == SkeletonData::DEFAULT_SKIN ? nullptr : skin;
    _skinName = name;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        SkeletonSlot& s = _slots[i];
        // Without this the slots would go on showing the old skin's attachments. A name that
        // neither skin provides leaves the slot empty but is kept, so a later skin can fill it.
        // Slot colours are untouched.
        s.attachment = s.attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.attachmentName);
    }
    return true;
}

// The fallback lets a skin list just the attachments it changes.
const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    if (_skin) {
        if (const Attachment* a = _skin->Find(slotIndex, attachmentName)) return a;
    }
    return _data->defaultSkin().Find(slotIndex, attachmentName);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = _data->FindSlotIndex(slotName);
    if (index < 0) {
        Log::Warning(Str("Skeleton '", _data->label(), "': no slot '", slotName, "'"));
        return false;
    }
    if (!SetAttachment(index, attachmentName)) {
        Log::Warning(Str("Skeleton '", _data->label(), "': no attachment '", attachmentName, "' for slot '",
                         slotName, "' in skin '", _skinName, "'"));
        return false;
    }
    return true;
}

bool Skeleton::SetAttachment(int slotIndex, const std::string& attachmentName) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_slots.size())) return false;
    SkeletonSlot& s = _slots[static_cast<std::size_t>(slotIndex)];
    if (attachmentName.empty()) {
        s.attachmentName.clear();
        s.attachment = nullptr;
        return true;
    }
    const Attachment* a = GetAttachment(slotIndex, attachmentName);
    // Returning before either field is written keeps the name and the pointer in agreement, and
    // the slot goes on showing what it had.
    if (!a) return false;
    s.attachmentName = attachmentName;
    s.attachment = a;
    return true;
}

}  // namespace engine
