#pragma once
// A skeleton as its file describes it, parsed once and shared by every instance
// (std::shared_ptr<const SkeletonData>): bones in parent-first order with their
// setup pose, slots in draw order, skins of attachments, animations and events.
//
// An empty SkeletonData (no bones, no slots) is a valid, harmless skeleton: it is
// what a malformed file loads as.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Attachment.h"
#include "engine/core/Color.h"

namespace engine {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always lower than index
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;  // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    float length = 0.0f;  // for tools and debug drawing
};

struct SlotData {
    std::string name;
    int index = 0;  // draw order: lower draws first
    int bone = 0;
    std::string attachmentName;  // setup attachment; "" shows nothing
    Color color = Color::white();
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// Attachments by slot and name. The "default" skin holds the base look; a named
// skin overrides some of those names and may add its own.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    // nullptr when this skin has no such attachment for the slot.
    const Attachment* Find(int slotIndex, const std::string& attachmentName) const;
    // Adds or replaces.
    void Add(int slotIndex, Attachment attachment);
    // slotIndex -> (name -> attachment), for tools and tests.
    const std::map<int, std::map<std::string, Attachment>>& attachments() const { return _attachments; }

private:
    std::string _name;
    std::map<int, std::map<std::string, Attachment>> _attachments;
};

class SkeletonData {
public:
    static constexpr const char* DEFAULT_SKIN = "default";

    // --- Lookups; nullptr / -1 when absent.
    const BoneData* FindBone(const std::string& name) const;
    int FindBoneIndex(const std::string& name) const;
    const SlotData* FindSlot(const std::string& name) const;
    int FindSlotIndex(const std::string& name) const;
    const Skin* FindSkin(const std::string& name) const;
    const Skin& defaultSkin() const { return *_skins.front(); }
    const Animation* FindAnimation(const std::string& name) const;
    const EventData* FindEvent(const std::string& name) const;
    // An attachment of this name for the slot in any skin (what a file may name).
    bool AnyAttachmentNamed(int slotIndex, const std::string& attachmentName) const;

    const std::string& name() const { return _name; }
    // The file it was read from ("" when built in code).
    const std::string& source() const { return _source; }
    // What messages call it: its name, else its file.
    const std::string& label() const { return _name.empty() ? _source : _name; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return _skins; }  // "default" first
    const std::vector<std::unique_ptr<Animation>>& animations() const { return _animations; }
    const std::vector<EventData>& events() const { return _events; }
    bool empty() const { return _bones.empty() && _slots.empty(); }

    // --- Building (the file reader and tests). Names must be new; parents first.
    SkeletonData();
    void SetName(std::string name) { _name = std::move(name); }
    void SetSource(std::string source) { _source = std::move(source); }
    BoneData& AddBone(BoneData bone);
    SlotData& AddSlot(SlotData slot);
    Skin& AddSkin(const std::string& name);  // the existing one for "default"
    Skin& mutableDefaultSkin() { return *_skins.front(); }
    Animation& AddAnimation(Animation animation);
    EventData& AddEvent(EventData event);

private:
    std::string _name;
    std::string _source;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    std::vector<std::unique_ptr<Animation>> _animations;
    std::vector<EventData> _events;
};

}  // namespace engine
