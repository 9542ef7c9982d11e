/*
 * Builds box objects, runs the simulation in whole fixed steps and records physics callbacks, so a
 * test can set up a scene, step it and compare what happened. The fixture owns the runtime that
 * the scene lives in, and a recorder added to an object collects what that object is told during
 * the steps.
 */
#pragma once
// Small scene-building helpers shared by the physics tests.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// A box object at `position`; with a body type it gets a Rigidbody2D too.
inline GameObject* MakeBox(const std::string& name, Vector2 position, Vector2 size,
                           std::optional<RigidbodyType2D> type = std::nullopt, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    // The body comes before the collider, so the collider finds it when it is added.
    if (type) go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

// Counts the physics callbacks its object receives.
class CallbackRecorder : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        enters.push_back(&other);
        // An empty std::function throws when called, so the hook runs only if a test has set it.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { exits.push_back(&other); }
    void OnJointBreak2D(Joint2D& joint) override {
        breaks.push_back(&joint);
        // Read during the callback, because a broken joint is destroyed and cannot be asked
        // afterwards.
        breakForces.push_back(joint.reactionForce());
    }
    std::vector<Collider2D*> enters;
    std::vector<Collider2D*> exits;
    std::vector<Joint2D*> breaks;
    std::vector<float> breakForces;
    std::function<void(Collider2D&)> onEnter;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Exactly `n` fixed steps, one per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(Time::fixedDeltaTime);
    }
    PhysicsWorld& world() { return PhysicsWorld::Get(); }

    // GoogleTest makes a new fixture for each test, so each starts with its own runtime.
    Runtime rt;
};

}  // namespace physics_test
