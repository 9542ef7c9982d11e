#pragma once
// One named animation of a skeleton: keyframed timelines over `duration` seconds.
//
// Bone keys are relative to the setup pose, so one animation serves every skin:
// a rotate key adds degrees to the setup rotation, a translate key adds to the
// setup position, a scale key multiplies the setup scale. Slot keys set the
// attachment shown (stepped) and the slot colour. Before a timeline's first key
// the first key's value holds; after its last key the last value holds.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Skeleton;

// How a value travels from one key to the next.
enum class CurveType {
    Linear,
    Stepped,  // holds until the next key
    Smooth,   // eases in and out (smoothstep), no control points
};

class Animation {
public:
    struct FloatKey {
        float time = 0.0f;
        float value = 0.0f;
        CurveType curve = CurveType::Linear;
    };
    struct Vector2Key {
        float time = 0.0f;
        Vector2 value;
        CurveType curve = CurveType::Linear;
    };
    struct ColorKey {
        float time = 0.0f;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    struct AttachmentKey {
        float time = 0.0f;
        std::string name;  // "" shows nothing
    };
    struct EventKey {
        float time = 0.0f;
        std::string name;  // one of the skeleton's events
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    struct BoneTimeline {
        int bone = -1;
        std::vector<FloatKey> rotate;       // degrees added to the setup rotation
        std::vector<Vector2Key> translate;  // added to the setup position
        std::vector<Vector2Key> scale;      // multiplies the setup scale
    };
    struct SlotTimeline {
        int slot = -1;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };

    // Poses `skeleton` at `time` seconds into the animation (already wrapped for loops).
    // alpha 1 replaces what the skeleton holds; below 1 blends towards this pose
    // (attachments switch from alpha 0.5 on).
    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Event keys with from <= time < to, in time order; with includeEnd also those at
    // exactly `to` (an animation reaching its end).
    void CollectEvents(float from, float to, bool includeEnd, std::vector<const EventKey*>& out) const;

    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time
};

// Eased fraction 0..1 for a key's curve.
float ApplyCurve(CurveType curve, float t);

}  // namespace engine
