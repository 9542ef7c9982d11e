/*
 * Samples keyframed timelines and writes the result into a skeleton's bones and slots. For each
 * timeline that has keys, Apply finds the key before the given time, eases towards the next one
 * and blends the sampled value into what the skeleton holds, weighted by alpha. CollectEvents is
 * separate: it picks the event keys inside a time window and leaves the skeleton alone. The
 * searches rely on keys sorted by time, and the samplers on a list that is not empty, which Apply
 * checks first.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {

const char* AttachmentKindName(AttachmentKind kind) {
    switch (kind) {
        case AttachmentKind::Box: return "box";
        case AttachmentKind::Circle: return "circle";
        case AttachmentKind::Ellipse: return "ellipse";
        case AttachmentKind::Capsule: return "capsule";
        case AttachmentKind::Polygon: return "polygon";
        case AttachmentKind::Polyline: return "polyline";
        case AttachmentKind::Line: return "line";
    }
    return "?";
}

// Smooth at t 0.25 gives 0.0625 x 2.5 = 0.156, a slow start; Stepped stays 0 until t reaches 1.
float ApplyCurve(CurveType curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case CurveType::Linear: return t;
        case CurveType::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case CurveType::Smooth: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

namespace {

// Index of the last key at or before `time`, or -1 when time is before the first.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key later than `time`, so a key exactly at `time` counts as
    // reached, and of several keys at one time the last wins. Keys at 0, 1 and 2 with time 1 give
    // index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// The eased fraction between key i and i + 1 at `time`, with i the key before it.
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
    const Key& a = keys[static_cast<std::size_t>(i)];
    const Key& b = keys[static_cast<std::size_t>(i) + 1];
    float span = b.time - a.time;
    // Two keys at the same time would divide by zero; the later one wins instead.
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return ApplyCurve(a.curve, t);
}

// Keys 10 at 0 s and 30 at 2 s, linear, give 15 at 0.5 s.
float SampleFloat(const std::vector<Animation::FloatKey>& keys, float time) {
    int i = KeyBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    float f = Fraction(keys, i, time);
    return keys[static_cast<std::size_t>(i)].value +
           (keys[static_cast<std::size_t>(i) + 1].value - keys[static_cast<std::size_t>(i)].value) * f;
}

Vector2 SampleVector(const std::vector<Animation::Vector2Key>& keys, float time) {
    int i = KeyBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    return Vector2::Lerp(keys[static_cast<std::size_t>(i)].value, keys[static_cast<std::size_t>(i) + 1].value,
                         Fraction(keys, i, time));
}

Color SampleColor(const std::vector<Animation::ColorKey>& keys, float time) {
    int i = KeyBefore(keys, time);
    if (i < 0) return keys.front().color;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().color;
    return Color::Lerp(keys[static_cast<std::size_t>(i)].color, keys[static_cast<std::size_t>(i) + 1].color,
                       Fraction(keys, i, time));
}

float Blend(float current, float target, float alpha) { return current + (target - current) * alpha; }

// Blends angles the short way round, so a crossfade never spins a limb.
float BlendAngle(float current, float target, float alpha) {
    // Returns the target unwrapped, so a full-weight pose holds exactly the keyed angle. Below
    // that, 350 towards 10 has a remainder of 20, not -340, and half way gives 360.
    if (alpha >= 1.0f) return target;
    float diff = std::remainder(target - current, 360.0f);
    return current + diff * alpha;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (alpha <= 0.0f) return;
    alpha = std::min(alpha, 1.0f);
    auto& boneList = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        // A timeline whose bone index does not exist in this skeleton is skipped; slots below get
        // the same check.
        if (tl.bone < 0 || tl.bone >= static_cast<int>(boneList.size())) continue;
        Bone& bone = boneList[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            bone.rotation = BlendAngle(bone.rotation, setup.rotation + SampleFloat(tl.rotate, time), alpha);
        }
        if (!tl.translate.empty()) {
            Vector2 v = SampleVector(tl.translate, time);
            bone.x = Blend(bone.x, setup.x + v.x, alpha);
            bone.y = Blend(bone.y, setup.y + v.y, alpha);
        }
        if (!tl.scale.empty()) {
            Vector2 v = SampleVector(tl.scale, time);
            bone.scaleX = Blend(bone.scaleX, setup.scaleX * v.x, alpha);
            bone.scaleY = Blend(bone.scaleY, setup.scaleY * v.y, alpha);
        }
    }
    auto& slotList = skeleton.slots();
    for (const SlotTimeline& tl : slots) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slotList.size())) continue;
        SkeletonSlot& slot = slotList[static_cast<std::size_t>(tl.slot)];
        if (!tl.color.empty()) slot.color = Color::Lerp(slot.color, SampleColor(tl.color, time), alpha);
        // A name cannot be blended, so it switches at half weight. Before the first key the slot
        // keeps what it shows.
        if (!tl.attachment.empty() && alpha >= 0.5f) {
            int i = KeyBefore(tl.attachment, time);
            if (i >= 0) skeleton.SetAttachment(tl.slot, tl.attachment[static_cast<std::size_t>(i)].name);
        }
    }
}

// The half-open window lets consecutive frames meet without firing a key twice: with 0 to 0.5 and
// then 0.5 to 1, a key at 0.5 falls in the second only. Results are appended to `out` and point
// into `events`, so that list must not change while they are in use.
void Animation::CollectEvents(float from, float to, bool includeEnd, std::vector<const EventKey*>& out) const {
    for (const EventKey& key : events) {
        if ((key.time >= from && key.time < to) || (includeEnd && key.time == to)) out.push_back(&key);
    }
}

}  // namespace engine
