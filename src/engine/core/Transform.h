#pragma once
// Placement of a GameObject: local position (with z for drawing order), rotation
// about z in degrees and scale, relative to its parent; world placement derived.
//
// The hierarchy (parent, ordered children) is kept here too. Children are owned by
// their GameObject parent; reparenting moves that ownership, never copies.
#include <cstdint>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Row-major 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyDirection(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    // --- Local placement, relative to the parent.
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return _localRotation; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    // --- World placement. z adds up along the hierarchy.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;  // degrees about z
    void SetRotation(float degrees);
    Vector3 lossyScale() const;
    Affine2 localToWorld() const;
    const Affine2& localToWorldRef() const;  // valid until this or a parent moves
    Affine2 worldToLocal() const { return localToWorld().Inverse(); }

    Vector2 TransformPoint(Vector2 local) const { return localToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocal().Apply(world); }
    Vector2 TransformDirection(Vector2 local) const;  // rotation only
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    // --- Hierarchy.
    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: a root of its scene), as the last child.
    // With worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names separated by '/'; nullptr if absent.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Bumped by every change to this transform's own local placement.
    std::uint64_t version() const { return _version; }
    // Bumped by every change of any transform's local placement or parent and of any
    // object's layer: while it stands still, nothing anywhere has moved (the physics
    // skips looking for script moves on a board at rest).
    static std::uint64_t changeCount() { return _changeCount; }

private:
    friend class GameObject;
    // The world placement below is cached; a change of local placement or parent
    // marks this transform and everything under it stale. A stale transform's
    // children are all stale too, so marking stops at the first one already stale.
    void MarkWorldStale();
    void RefreshWorld() const;
    static void NoteChange() { ++_changeCount; }
    static inline std::uint64_t _changeCount = 0;

    GameObject& _gameObject;
    // The parent object's Transform, kept by GameObject with its own parent link
    // (asked on every step of every walk up the hierarchy).
    Transform* _parent = nullptr;
    Vector3 _localPosition;
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::one();
    std::uint64_t _version = 0;

    mutable bool _worldStale = true;
    mutable Affine2 _world;
    mutable Vector3 _worldPosition;
    mutable float _worldRotation = 0.0f;
    mutable Vector3 _worldScale;
};

}  // namespace engine
