#pragma once
// The base of every 2D collider: the shape an object has for the physics world.
//
// A collider moves with the nearest Rigidbody2D on its object or above it, at its
// offset relative to that body; without one it is a static body of its own that
// follows its Transform (at each physics step). When its body leaves the world
// while the collider stays, it finds its new place at the next step. It is in the world while enabled on an active object;
// switching it off removes it (contacts end), switching it on brings it back.
// Sizes and offsets are in the object's local units, scaled by its world scale.
//
// Its GameObject's layer (0..31) decides, through the layer collision matrix
// (Physics2D::IgnoreLayerCollision), what it touches and what queries see it.
// A trigger touches nothing: it reports OnTriggerEnter2D / OnTriggerExit2D instead.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    const PhysicsMaterial2D& material() const { return _material; }
    void SetMaterial(const PhysicsMaterial2D& material);
    float friction() const { return _material.friction; }
    float bounciness() const { return _material.bounciness; }

    // The body it moves with; nullptr when it stands alone or is out of the world.
    Rigidbody2D* attachedRigidbody() const { return _attached; }
    // True while its shapes are in the physics world.
    bool isInWorld() const { return !_fixtures.empty(); }

    // --- Geometry as its Transform places it now (in or out of the world).
    // World-space box around the shape; empty (zero size at the object) for a
    // degenerate shape.
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Closed outline in world space where the physics world holds it now (for debug
    // drawing); empty when out of the world.
    std::vector<Vector2> WorldOutline() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // One primitive of a collider, in the object's frame, already scaled.
    struct Shape {
        enum class Kind { Box, Circle } kind = Kind::Box;
        Vector2 center;
        Vector2 halfSize;    // box
        float radius = 0.0f;  // circle
    };
    // Appends the collider's primitives for an object of world scale `scale`.
    virtual void BuildShapes(Vector2 scale, std::vector<Shape>& out) const = 0;
    // Appends a closed outline in the object's frame (scaled), for debug drawing.
    virtual void BuildOutline(Vector2 scale, std::vector<Vector2>& out) const = 0;
    // Subclasses call this after a change of their geometry.
    void OnShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // The nearest live body on this object or above it.
    Rigidbody2D* FindBody() const;
    void Attach();
    void Detach();
    // Forgets fixtures that Box2D destroyed together with their body.
    void ForgetFixtures();
    // Placement of this object relative to `frame`, and its world scale.
    struct Placement {
        Vector2 position;
        float radians = 0.0f;
        Vector2 scale;
        bool operator==(const Placement&) const = default;
    };
    Placement PlacementIn(const Transform* frame) const;
    // Before a step: follows layer, hierarchy and Transform changes.
    void SyncBeforeStep();
    // Rebuilds or moves the shapes if the object now sits elsewhere on its body.
    void RefreshPlacement();
    int CurrentLayer() const;
    std::uint64_t ChainSignature() const;
    void WakeTouchingBodies();

    bool _isTrigger = false;
    Vector2 _offset;
    PhysicsMaterial2D _material;

    PhysicsWorld* _world = nullptr;
    Rigidbody2D* _attached = nullptr;
    b2Body* _ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> _fixtures;
    std::size_t _registryIndex = 0;
    bool _registered = false;
    bool _attachedToWorld = false;  // Attach ran (even if the shape was too small)
    int _layer = 0;
    Placement _placement;  // as the fixtures were built
    std::uint64_t _chainSignature = 0;
};

}  // namespace engine
