/*
 * Builds and searches the shared description of a skeleton. Bones, slots and events lie by value
 * in vectors, while skins and animations are held through unique_ptr, so their addresses survive
 * later additions. Adding a bone or slot gives it its index, and name lookups are linear scans
 * that return the first match.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

const Attachment* Skin::Find(int slotIndex, const std::string& attachmentName) const {
    auto slot = _attachments.find(slotIndex);
    if (slot == _attachments.end()) return nullptr;
    auto it = slot->second.find(attachmentName);
    return it == slot->second.end() ? nullptr : &it->second;
}

void Skin::Add(int slotIndex, Attachment attachment) {
    // Copied first, because the attachment that owns the name is moved away in the next statement.
    std::string key = attachment.name;
    _attachments[slotIndex].insert_or_assign(std::move(key), std::move(attachment));
}

// defaultSkin() dereferences the front of _skins without a check, so this skin has to exist from
// the start and stay first.
SkeletonData::SkeletonData() { _skins.push_back(std::make_unique<Skin>(DEFAULT_SKIN)); }

const BoneData* SkeletonData::FindBone(const std::string& name) const {
    int i = FindBoneIndex(name);
    // An index doubles as a position in the vector because AddBone assigns it that way.
    return i < 0 ? nullptr : &_bones[static_cast<std::size_t>(i)];
}

int SkeletonData::FindBoneIndex(const std::string& name) const {
    for (const BoneData& b : _bones) {
        if (b.name == name) return b.index;
    }
    return -1;
}

const SlotData* SkeletonData::FindSlot(const std::string& name) const {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(const std::string& name) const {
    for (const SlotData& s : _slots) {
        if (s.name == name) return s.index;
    }
    return -1;
}

const Skin* SkeletonData::FindSkin(const std::string& name) const {
    for (const auto& s : _skins) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : _animations) {
        if (a->name == name) return a.get();
    }
    return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& name) const {
    for (const EventData& e : _events) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool SkeletonData::AnyAttachmentNamed(int slotIndex, const std::string& attachmentName) const {
    for (const auto& s : _skins) {
        if (s->Find(slotIndex, attachmentName)) return true;
    }
    return false;
}

BoneData& SkeletonData::AddBone(BoneData bone) {
    // Overwrites whatever index the caller set. The returned reference lasts only until the next
    // AddBone, which may reallocate the vector.
    bone.index = static_cast<int>(_bones.size());
    _bones.push_back(std::move(bone));
    return _bones.back();
}

SlotData& SkeletonData::AddSlot(SlotData slot) {
    slot.index = static_cast<int>(_slots.size());
    _slots.push_back(std::move(slot));
    return _slots.back();
}

Skin& SkeletonData::AddSkin(const std::string& name) {
    // Lets a "default" section fill the skin made by the constructor instead of adding a second
    // one that FindSkin would not reach.
    for (auto& s : _skins) {
        if (s->name() == name) return *s;
    }
    _skins.push_back(std::make_unique<Skin>(name));
    return *_skins.back();
}

Animation& SkeletonData::AddAnimation(Animation animation) {
    _animations.push_back(std::make_unique<Animation>(std::move(animation)));
    return *_animations.back();
}

EventData& SkeletonData::AddEvent(EventData event) {
    _events.push_back(std::move(event));
    return _events.back();
}

}  // namespace engine
