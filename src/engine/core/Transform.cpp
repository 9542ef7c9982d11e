/*
 * Derives world placement from local placement on demand and edits the child order. A setter
 * stores the local value, bumps the counters and marks the subtree stale; the next world read
 * refreshes the chain of stale parents from the top down and caches the result. World setters
 * convert into the parent's space and then go through the local setters, so they share that
 * bookkeeping. Child lists live in GameObject, and their order is the sibling order used here.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

// The right-hand map applies first, hence parent * local. With this = scale 2, shift 10 and o =
// shift 3 along x, tx is 2 * 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on either axis has no inverse; the default Affine2 returned here is the
    // identity, so points pass through unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Chosen so that the original shift maps back to zero: scale 2 with shift 10 gives r.a = 0.5
    // and r.tx = -5, which takes 16 back to 3.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

namespace {
// cos and sin of an angle in radians. Most objects are not turned: for a zero
// angle the answer is known (sin keeps the zero's sign, as std::sin does), and
// the trigonometry is the larger part of refreshing a transform.
void CosSin(float rad, float& cs, float& sn) {
    if (rad == 0.0f) {
        cs = 1.0f;
        sn = rad;
        return;
    }
    cs = std::cos(rad);
    sn = std::sin(rad);
}
}  // namespace

// Scales first, then turns, then shifts: with t (5, 0), 90 degrees and scale (2, 1), the point (1,
// 0) lands on (5, 2).
Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
    float cs, sn;
    CosSin(degrees * Mathf::Deg2Rad, cs, sn);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    // Counts even when p equals the old position, as nothing is compared. Children move too, but
    // their own versions stay put.
    ++_version;
    NoteChange();
    MarkWorldStale();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    ++_version;
    NoteChange();
    MarkWorldStale();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    ++_version;
    NoteChange();
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // Stopping here relies on RefreshWorld bringing the parent up to date before it clears a
    // child's flag. Clearing a child alone would leave it fresh under a stale parent, and later
    // moves would miss it.
    if (_worldStale) return;
    _worldStale = true;
    for (auto& child : _gameObject._children) child->transform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
    // The same arithmetic, in the same order, as walking the chain on every call:
    // physics reads these, and its outcome must not depend on the cache.
    Affine2 local = Affine2::TRS(_localPosition.xy(), _localRotation, {_localScale.x, _localScale.y});
    const Transform* p = parent();
    if (!p) {
        _world = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    } else {
        // This call must come first: it refreshes the parent, and the parent's cached position,
        // rotation and scale are read directly below.
        const Affine2& pw = p->localToWorldRef();
        _world = pw * local;
        Vector2 xy = pw.Apply(_localPosition.xy());
        _worldPosition = {xy.x, xy.y, p->_worldPosition.z + _localPosition.z};
        // Angles add without wrapping, so 350 under a parent at 20 reads 370.
        _worldRotation = p->_worldRotation + _localRotation;
        Vector3 ps = p->_worldScale;
        // A per-axis product that ignores rotation; any shear from a turned child under an
        // unevenly scaled parent shows in _world alone.
        _worldScale = {ps.x * _localScale.x, ps.y * _localScale.y, ps.z * _localScale.z};
    }
    _worldStale = false;
}

const Affine2& Transform::localToWorldRef() const {
    if (_worldStale) RefreshWorld();
    return _world;
}

Affine2 Transform::localToWorld() const { return localToWorldRef(); }

Vector3 Transform::position() const {
    // A root's local placement is its world placement, so the cache is skipped and may stay stale.
    if (!_parent) return _localPosition;
    if (_worldStale) RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // Under an unrotated parent at (10, 0, 2) with scale 2, world (16, 0, 5) becomes local (3, 0,
    // 3): xy goes through the inverse map, while z is only subtracted because it ignores scale.
    Vector2 xy = p->worldToLocal().Apply(world.xy());
    SetLocalPosition({xy.x, xy.y, world.z - p->position().z});
}

float Transform::rotation() const {
    if (!_parent) return _localRotation;
    if (_worldStale) RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    if (_worldStale) RefreshWorld();
    return _worldScale;
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    float cs, sn;
    CosSin(rotation() * Mathf::Deg2Rad, cs, sn);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    _gameObject.SetParentObject(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(_gameObject._children.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &_gameObject._children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _gameObject.SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &_gameObject) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _gameObject.SiblingList();
    int from = GetSiblingIndex();
    if (from < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    index = index < 0 ? 0 : (index > last ? last : index);
    // Ownership is taken out before the erase, which would otherwise destroy the object. The index
    // counts in the final list: moving A to 2 in A, B, C leaves B, C, then A goes to the end.
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_gameObject.SiblingList().size()) - 1); }

// Walks one name per pass and takes the first child that matches, without going back to try a
// later namesake. An empty path returns this transform, and a trailing slash changes nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (int i = 0; i < at->childCount(); ++i) {
            if (at->GetChild(i)->gameObject().name() == head) {
                next = at->GetChild(i);
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
