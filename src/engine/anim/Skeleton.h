#pragma once
// One posed instance of a SkeletonData: bones with local and world placement,
// slots with their current attachment and colour, and the skin in use.
//
// World placement here is skeleton space (the skeleton's origin, before the
// owning object's transform); SkeletonAnimation maps it into the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local placement relative to the parent bone; animations write these.
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    // Bone space -> skeleton space, valid after Skeleton::UpdateWorldTransform.
    Affine2 world;

    Vector2 worldPosition() const { return {world.tx, world.ty}; }
    float worldRotation() const;  // degrees of the bone's x axis in skeleton space
    void SetToSetupPose();
};

struct SkeletonSlot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    std::string attachmentName;              // "" when showing nothing
    const Attachment* attachment = nullptr;  // resolved through the skin; may be null
};

class Skeleton {
public:
    // A null data pointer makes an empty skeleton.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);
    Skeleton(Skeleton&&) = default;
    Skeleton& operator=(Skeleton&&) = default;
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // --- Pose.
    // Recomputes every bone's world placement from the local ones, parents first.
    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Setup attachments and colours for every slot (through the current skin).
    void SetSlotsToSetupPose();

    // --- Lookups; nullptr when absent.
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    SkeletonSlot* FindSlot(const std::string& name);
    const SkeletonSlot* FindSlot(const std::string& name) const;

    // --- Skins.
    // Wears the named skin ("default" = the base look); false, with the current
    // skin kept, for a name the data lacks. Slots keep their attachment names,
    // which now resolve through the new skin.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return _skinName; }
    // The named attachment for the slot: current skin first, then the default skin.
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    // Shows the named attachment in the slot; "" shows nothing. False (and no
    // change) for an unknown slot or an attachment no skin in use provides.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    // Same, by index, without logging; used by animation timelines.
    bool SetAttachment(int slotIndex, const std::string& attachmentName);

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& dataPointer() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<SkeletonSlot>& slots() { return _slots; }  // in draw order
    const std::vector<SkeletonSlot>& slots() const { return _slots; }

    Color color = Color::white();  // tints every slot
    float scaleX = 1.0f;           // -1 mirrors the skeleton
    float scaleY = 1.0f;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<SkeletonSlot> _slots;
    const Skin* _skin = nullptr;  // null: the default skin alone
    std::string _skinName = SkeletonData::DEFAULT_SKIN;
};

}  // namespace engine
