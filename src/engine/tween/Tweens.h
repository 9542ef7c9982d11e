#pragma once
// Making tweens: generic value tweens, counters, and the Transform shortcuts
// (moves, jumps, scales, rotations, punches, shakes, paths). Every function returns
// a playing tween; Transform tweens target the transform's GameObject.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class Object;

namespace Tweens {

// Registers a tween made by hand with the manager and returns it.
TweenPtr Play(TweenPtr tween);

TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenPtr To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
TweenPtr To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
TweenPtr To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Integer counter from `from` to `to`: the setter sees each whole value on the way.
TweenPtr Counter(int from, int to, float duration, std::function<void(int)> set);
// A tween that only waits and calls back (a timer that tweens' Kill can stop).
TweenPtr Delay(float seconds, std::function<void()> onComplete);

int KillTweensOf(const Object* target, bool complete = false);
void KillAll(bool complete = false);

}  // namespace Tweens

// --- Transform shortcuts.
TweenPtr DOMove(Transform& t, Vector3 end, float duration);
TweenPtr DOMoveX(Transform& t, float x, float duration);
TweenPtr DOMoveY(Transform& t, float y, float duration);
TweenPtr DOLocalMove(Transform& t, Vector3 end, float duration);
TweenPtr DOLocalMoveX(Transform& t, float x, float duration);
TweenPtr DOLocalMoveY(Transform& t, float y, float duration);
// Arcs `numJumps` times of height `jumpPower` on the way to `end` (world space).
TweenPtr DOJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
TweenPtr DOLocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
TweenPtr DOScale(Transform& t, Vector3 end, float duration);
TweenPtr DOScale(Transform& t, float end, float duration);
TweenPtr DORotate(Transform& t, float degrees, float duration);  // world rotation about z
TweenPtr DOLocalRotate(Transform& t, float degrees, float duration);
// Swings the local position by `punch` and back, `vibrato` times, ending where it
// began; elasticity 0..1 is how far it swings past the start on the way back.
TweenPtr DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenPtr DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Random jitters of the local position that fade out, ending where it began.
TweenPtr DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10);
TweenPtr DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10);
// Moves through `points` (world space) at constant speed along the polyline.
TweenPtr DOPath(Transform& t, std::vector<Vector3> points, float duration);
TweenPtr DOLocalPath(Transform& t, std::vector<Vector3> points, float duration);

// The punch curve itself: 0 at 0 and 1, swinging in between (exposed for tests and fades).
float PunchCurve(float t, int vibrato, float elasticity);

}  // namespace engine
