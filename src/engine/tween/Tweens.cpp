/*
 * Builds ready-made tweens for transforms, values, counters and delays, and registers them with
 * the TweenManager. Simple moves, scales and rotations pass a getter, a setter and an end value to
 * Tweens::To. Jumps, paths, punches and shakes use a FunctionTween whose begin function records
 * the start in shared storage that its apply function reads each frame. Transform tweens finally
 * go through Targeted, which ties their raw Transform pointer to the life of the game object.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The getter is only stored here; ValueTween calls it when the tween begins, so changes made
// before then count towards the start value.
template <class T>
TweenPtr MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                   typename ValueTween<T>::Lerp lerp) {
    return Tweens::Play(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration, std::move(lerp)));
}

// Unclamped, so back and elastic eases overshoot as they should.
Vector3 LerpV3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector2 LerpV2(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
float LerpF(const float& a, const float& b, float t) { return a + (b - a) * t; }
// Alpha is blended like the other channels. An overshooting ease can push a channel past its end
// value, as nothing is clamped here.
Color LerpC(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target is the game object, not the transform, so KillTweensOf must be given the game object
// to find these tweens.
TweenPtr Targeted(TweenPtr tw, Transform& t) {
    tw->SetTarget(&t.gameObject());
    return tw;
}

// Moves one axis (0 = x, 1 = y) of the world or local position, leaving the others alone.
TweenPtr AxisMove(Transform& t, int axis, float end, float duration, bool local) {
    Transform* tr = &t;
    auto get = [tr, local] { return local ? tr->localPosition() : tr->position(); };
    auto tw = Tweens::To([get, axis] { return axis == 0 ? get().x : get().y; },
                         [tr, get, axis, local](float v) {
                             // The whole position is read afresh each frame and just one axis
                             // replaced, so an x tween and a y tween can run on the same transform
                             // together.
                             Vector3 p = get();
                             (axis == 0 ? p.x : p.y) = v;
                             local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
                         },
                         end, duration);
    return Targeted(tw, t);
}

// Travel follows the eased value while height follows raw progress, so a different ease changes
// the speed along the line but not the timing of the hops. With 2 jumps and power 1, the height is
// 1 at raw 0.25, 0 at 0.5 and 1 again at 0.75.
TweenPtr Jump(Transform& t, Vector3 end, float power, int jumps, float duration, bool local) {
    // Shared because each lambda holds its own copy of what it captures; begin writes the start
    // through this pointer and apply reads it.
    auto start = std::make_shared<Vector3>();
    Transform* tr = &t;
    jumps = std::max(1, jumps);
    auto tw = std::make_shared<FunctionTween>(
        duration, [=] { *start = local ? tr->localPosition() : tr->position(); },
        [=](float eased, float raw) {
            Vector3 p = LerpV3(*start, end, eased);
            p.y += power * std::fabs(std::sin(Mathf::PI * static_cast<float>(jumps) * raw));
            local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
        });
    tw->SetEase(Ease::Linear);
    return Targeted(Tweens::Play(tw), t);
}

// Moves at constant speed along straight segments under the linear ease, whatever their lengths,
// by looking up distance travelled instead of point index.
TweenPtr Path(Transform& t, std::vector<Vector3> points, float duration, bool local) {
    Transform* tr = &t;
    auto pts = std::make_shared<std::vector<Vector3>>(std::move(points));
    auto lengths = std::make_shared<std::vector<float>>();
    auto tw = std::make_shared<FunctionTween>(
        duration,
        [=] {
            // The path starts where the object is when the tween begins.
            pts->insert(pts->begin(), local ? tr->localPosition() : tr->position());
            // Entry i is the distance from the start to point i: points at x = 0, 3 and 4 give 0,
            // 3 and 4.
            lengths->assign(1, 0.0f);
            for (std::size_t i = 1; i < pts->size(); ++i)
                lengths->push_back(lengths->back() + Vector3::Distance((*pts)[i - 1], (*pts)[i]));
        },
        [=](float eased, float) {
            if (pts->empty()) return;
            float total = lengths->back();
            Vector3 p = pts->back();
            // A path without length, or an eased value of 1 or more, rests on the last point, so
            // overshooting eases do not run past it.
            if (total > 0.0f && eased < 1.0f) {
                float d = std::max(0.0f, eased) * total;
                // Finds the first point farther along than d. For lengths 0, 3, 4 and eased 0.5, d
                // is 2, which gives i = 1 and f = 2/3, so x = 2.
                auto it = std::upper_bound(lengths->begin(), lengths->end(), d);
                std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths->begin()));
                // Rounding can bring d up to the total, where the search returns the end of the
                // list; this keeps i on the last segment.
                i = std::min(i, pts->size() - 1);
                float seg = (*lengths)[i] - (*lengths)[i - 1];
                // Coinciding points make a segment of zero length, which must not be divided by.
                float f = seg > 0.0f ? (d - (*lengths)[i - 1]) / seg : 1.0f;
                p = LerpV3((*pts)[i - 1], (*pts)[i], f);
            }
            local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
        });
    tw->SetEase(Ease::Linear);
    return Targeted(Tweens::Play(tw), t);
}

// Adds a swinging offset to the value held when the tween begins. The eased argument is ignored,
// so SetEase has no effect, and the curve's 0 at the end restores the recorded value.
TweenPtr Punch(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity, bool scale) {
    Transform* tr = &t;
    auto start = std::make_shared<Vector3>();
    auto tw = std::make_shared<FunctionTween>(
        duration, [=] { *start = scale ? tr->localScale() : tr->localPosition(); },
        [=](float, float raw) {
            Vector3 v = *start + punch * PunchCurve(raw, vibrato, elasticity);
            scale ? tr->SetLocalScale(v) : tr->SetLocalPosition(v);
        });
    tw->SetEase(Ease::Linear);
    return Targeted(Tweens::Play(tw), t);
}

}  // namespace

// A sine of `vibrato` half waves under a falling line. Negative swings are scaled by elasticity,
// so 0 removes the backward motion. With vibrato 2 and elasticity 0.5, t = 0.25 gives 0.75 and t =
// 0.75 gives -1 * 0.5 * 0.25 = -0.125.
float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float swings = static_cast<float>(std::max(1, vibrato));
    float s = std::sin(t * swings * Mathf::PI);
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1.0f - t);
}

namespace Tweens {

// The manager keeps its own shared pointer, so the caller may discard the result. Settings chained
// on it in the same frame still apply before the first advance.
TweenPtr Play(TweenPtr tween) {
    Runtime::Current().System<TweenManager>().Add(tween);
    return tween;
}

TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, LerpF);
}
TweenPtr To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, LerpV2);
}
TweenPtr To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, LerpV3);
}
TweenPtr To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, LerpC);
}

// Reports `from` when the tween begins, then calls `set` just when the rounded number changes.
// From 0 to 10, an eased value of 0.26 gives 2.6 and reports 3.
TweenPtr Counter(int from, int to, float duration, std::function<void(int)> set) {
    auto last = std::make_shared<int>(from);
    auto tw = std::make_shared<FunctionTween>(
        duration, [=] { set(from); },
        [=](float eased, float) {
            int v = static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * eased));
            if (v != *last) {
                *last = v;
                set(v);
            }
        });
    tw->SetEase(Ease::Linear);
    return Play(tw);
}

// An empty tween serves as a timer. Even with zero seconds the callback waits for a later frame's
// pass, and killing the tween without completing it skips the callback.
TweenPtr Delay(float seconds, std::function<void()> onComplete) {
    auto tw = std::make_shared<FunctionTween>(seconds, nullptr, nullptr);
    tw->OnComplete(std::move(onComplete));
    return Play(tw);
}

// Without `complete`, matching tweens stop where they are and their values stay as last set.
int KillTweensOf(const Object* target, bool complete) {
    return Runtime::Current().System<TweenManager>().KillTweensOf(target, complete);
}

void KillAll(bool complete) { Runtime::Current().System<TweenManager>().KillAll(complete); }

}  // namespace Tweens

TweenPtr DOMove(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Targeted(Tweens::To([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, end, duration), t);
}
TweenPtr DOMoveX(Transform& t, float x, float duration) { return AxisMove(t, 0, x, duration, false); }
TweenPtr DOMoveY(Transform& t, float y, float duration) { return AxisMove(t, 1, y, duration, false); }
TweenPtr DOLocalMove(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Targeted(
        Tweens::To([tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, end, duration), t);
}
TweenPtr DOLocalMoveX(Transform& t, float x, float duration) { return AxisMove(t, 0, x, duration, true); }
TweenPtr DOLocalMoveY(Transform& t, float y, float duration) { return AxisMove(t, 1, y, duration, true); }
TweenPtr DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(t, end, jumpPower, numJumps, duration, false);
}
TweenPtr DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Jump(t, end, jumpPower, numJumps, duration, true);
}
TweenPtr DOScale(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Targeted(
        Tweens::To([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, end, duration), t);
}
TweenPtr DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }
// Angles are blended as plain numbers with no wrapping: a start of 350 and an end of 10 turn back
// through 340 degrees, not forward through 20.
TweenPtr DORotate(Transform& t, float degrees, float duration) {
    Transform* tr = &t;
    return Targeted(Tweens::To([tr] { return tr->rotation(); }, [tr](float v) { tr->SetRotation(v); }, degrees, duration),
                    t);
}
TweenPtr DOLocalRotate(Transform& t, float degrees, float duration) {
    Transform* tr = &t;
    return Targeted(
        Tweens::To([tr] { return tr->localRotation(); }, [tr](float v) { tr->SetLocalRotation(v); }, degrees, duration),
        t);
}
TweenPtr DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, false);
}
TweenPtr DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, true);
}
TweenPtr DOShakePosition(Transform& t, float duration, float strength, int vibrato) {
    return DOShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato);
}
// Holds one random offset for each step rather than moving smoothly between them. A shake killed
// without completing leaves the last offset in place.
TweenPtr DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato) {
    Transform* tr = &t;
    auto start = std::make_shared<Vector3>();
    auto offset = std::make_shared<Vector3>();
    // Differs from step 0, so the first frame already picks an offset.
    auto lastStep = std::make_shared<int>(-1);
    int steps = std::max(1, vibrato);
    auto tw = std::make_shared<FunctionTween>(
        duration, [=] { *start = tr->localPosition(); },
        [=](float, float raw) {
            // Puts the recorded position back exactly, instead of ending on a leftover offset.
            if (raw >= 1.0f) {
                tr->SetLocalPosition(*start);
                return;
            }
            // A new random direction `vibrato` times over the shake, fading with time.
            int step = static_cast<int>(raw * static_cast<float>(steps));
            // With vibrato 10, raw 0.37 falls in step 3, and the offset is kept until raw reaches
            // 0.4.
            if (step != *lastStep) {
                *lastStep = step;
                // Taken when the offset is picked and kept for the step: at raw 0.5 a strength of
                // 0.2 gives at most 0.1 on an axis.
                float fade = 1.0f - raw;
                *offset = {Random::Range(-1.0f, 1.0f) * strength.x * fade, Random::Range(-1.0f, 1.0f) * strength.y * fade,
                           0.0f};
            }
            // Added to the recorded start, not the current position, so offsets do not pile up.
            tr->SetLocalPosition(*start + *offset);
        });
    tw->SetEase(Ease::Linear);
    return Targeted(Tweens::Play(tw), t);
}
// Give the points to visit after the start; the current position is put in front of them when the
// tween begins.
TweenPtr DOPath(Transform& t, std::vector<Vector3> points, float duration) {
    return Path(t, std::move(points), duration, false);
}
TweenPtr DOLocalPath(Transform& t, std::vector<Vector3> points, float duration) {
    return Path(t, std::move(points), duration, true);
}

}  // namespace engine
