// Trigger contacts: enter and exit reach both objects once per contact, after the step.
#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Adds the water-like zone to the shared physics fixture. The tests drive time with Steps and read
// what CallbackRecorder components heard.
class TriggerTest : public PhysicsTest {
protected:
    // A static trigger zone 4 m wide and 1 m high around the origin (the water).
    GameObject* MakeZone() {
        // Covers x from -2 to 2 and y from -0.5 to 0.5. Boxes made at the origin therefore overlap
        // it from the first step.
        GameObject* zone = MakeBox("zone", {0, 0}, {4, 1});
        zone->GetComponent<Collider2D>()->SetIsTrigger(true);
        return zone;
    }
};

TEST_F(TriggerTest, FallingBoxEntersAndLeavesOnceAndBothObjectsHear) {
    GameObject* zone = MakeZone();
    auto* zoneRec = zone->AddComponent<CallbackRecorder>();
    GameObject* box = MakeBox("box", {0, 2}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* boxRec = box->AddComponent<CallbackRecorder>();

    // 0 means not entered yet, which is why the steps are counted from 1.
    int enteredAt = 0;
    // Long enough to fall through the whole zone. The final check wants the centre below -1, where
    // the box's top is under -0.75 and so clear of the zone's lower edge at -0.5.
    for (int step = 1; step <= 80; ++step) {
        Steps(1);
        if (!enteredAt && !zoneRec->enters.empty()) enteredAt = step;
    }
    ASSERT_GT(enteredAt, 0);
    // Each side is given the other object's collider, not its own.
    EXPECT_EQ(zoneRec->enters, std::vector<Collider2D*>{box->GetComponent<Collider2D>()});
    EXPECT_EQ(boxRec->enters, std::vector<Collider2D*>{zone->GetComponent<Collider2D>()});
    EXPECT_EQ(zoneRec->exits.size(), 1u);
    EXPECT_EQ(boxRec->exits.size(), 1u);
    EXPECT_LT(box->transform().position().y, -1.0f);  // a trigger holds nothing up
}

TEST_F(TriggerTest, EachNewContactStartIsReportedAgain) {
    GameObject* zone = MakeZone();
    auto* rec = zone->AddComponent<CallbackRecorder>();
    GameObject* box = MakeBox("box", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
    Steps(3);  // kinematic against static: Box2D makes no contact
    EXPECT_TRUE(rec->enters.empty());
    // The box is already inside the zone. Becoming dynamic is enough to start the contact, without
    // any movement.
    box->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
    Steps(1);
    EXPECT_EQ(rec->enters.size(), 1u);
    // Out and back in by teleporting: a second contact start.
    box->transform().SetPosition({10, 0});
    // A teleport is noticed by the step that follows it, so each move needs a step before the
    // counts are read.
    Steps(1);
    EXPECT_EQ(rec->exits.size(), 1u);
    box->transform().SetPosition({0, 0});
    Steps(1);
    EXPECT_EQ(rec->enters.size(), 2u);
}

TEST_F(TriggerTest, BodyTypeChangeInsideATriggerIsNotANewContact) {
    GameObject* zone = MakeZone();
    auto* rec = zone->AddComponent<CallbackRecorder>();
    GameObject* box = MakeBox("box", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    // Without gravity the box stays in the zone, so an exit could only come from the changes
    // below.
    box->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    Steps(2);
    ASSERT_EQ(rec->enters.size(), 1u);
    // Box2D drops and re-makes the contact; for the game it never ended.
    box->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    // Material and body type change along with the rotation lock, with no step in between. The two
    // steps afterwards give a false exit or enter the chance to be delivered.
    box->GetComponent<BoxCollider2D>()->SetMaterial({0.9f, 0.0f});
    box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    box->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(2);
    EXPECT_EQ(rec->enters.size(), 1u);
    EXPECT_TRUE(rec->exits.empty());
}

TEST_F(TriggerTest, SwitchingTheTriggerOffEndsItsContacts) {
    GameObject* zone = MakeZone();
    GameObject* box = MakeBox("box", {0, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    box->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    auto* boxRec = box->AddComponent<CallbackRecorder>();
    Steps(1);
    ASSERT_EQ(boxRec->enters.size(), 1u);
    // Nothing moves here: the exit comes from disabling the collider and is read after the next
    // step. Enabling it again counts as a new contact, hence two enters at the end.
    zone->GetComponent<Collider2D>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(boxRec->exits.size(), 1u);
    zone->GetComponent<Collider2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(boxRec->enters.size(), 2u);
}

TEST_F(TriggerTest, ColliderSwitchedOffInACallbackMissesContactsOfTheSameStep) {
    // A key touched by two colliders of the stickman in one step is taken once.
    GameObject* key = MakeBox("key", {0, 0}, {0.5f, 0.5f});
    auto* keyCollider = key->GetComponent<Collider2D>();
    keyCollider->SetIsTrigger(true);
    auto* rec = key->AddComponent<CallbackRecorder>();
    // Runs while the contacts of the step are still being delivered, so the second collider's
    // contact is pending when the key goes off.
    rec->onEnter = [&](Collider2D&) { keyCollider->SetEnabled(false); };

    GameObject* walker = GameObject::Create("walker");
    walker->transform().SetPosition({0, 0});
    auto* rb = walker->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // Neither part gets a body of its own. As children of the walker, both colliders belong to its
    // rigidbody, and both overlap the key, which spans -0.25 to 0.25.
    MakeBox("head", {0, 0.1f}, {0.3f, 0.3f}, std::nullopt, &walker->transform());
    MakeBox("feet", {0, -0.1f}, {0.3f, 0.3f}, std::nullopt, &walker->transform());
    auto* walkerRec = walker->AddComponent<CallbackRecorder>();
    Steps(3);
    // Two colliders touched the key, but the second contact was dropped because the first callback
    // had disabled it.
    EXPECT_EQ(rec->enters.size(), 1u);
    // The body's object heard the one delivered contact too, and its end.
    EXPECT_EQ(walkerRec->enters.size(), 1u);
    EXPECT_EQ(walkerRec->exits.size(), 1u);
}

TEST_F(TriggerTest, CallbackMayDestroyTheOtherObject) {
    GameObject* zone = MakeZone();
    auto* rec = zone->AddComponent<CallbackRecorder>();
    // Destroys the object at once, in the middle of delivery, so the remaining contacts of the
    // step must survive the loss of a body.
    rec->onEnter = [](Collider2D& other) { DestroyImmediate(&other.gameObject()); };
    for (int i = 0; i < 3; ++i) {
        // The centres -1, 0 and 1 with a width of 0.4 keep the boxes apart and inside the zone, so
        // all three contacts start in the same step.
        GameObject* box = MakeBox("box", {static_cast<float>(i) - 1.0f, 0}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
        box->AddComponent<CallbackRecorder>();
    }
    Steps(1);
    EXPECT_EQ(rec->enters.size(), 3u);
    // A destroyed collider sends no exit to the zone.
    EXPECT_TRUE(rec->exits.empty());
    EXPECT_EQ(world().bodyCount(), 1);  // only the zone's
    // Steps on after the destruction, where a leftover reference to a removed body or contact
    // would be used.
    Steps(3);
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
    GameObject* zone = MakeZone();
    auto* rec = zone->AddComponent<CallbackRecorder>();
    // Only the recorder is disabled. The zone's collider stays active, so the contact itself still
    // happens.
    rec->SetEnabled(false);
    MakeBox("box", {0, 0}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
    Steps(2);
    EXPECT_TRUE(rec->enters.empty());
}

TEST_F(TriggerTest, TriggerLayersFollowTheMatrix) {
    GameObject* zone = MakeZone();
    zone->SetLayer(4);
    auto* rec = zone->AddComponent<CallbackRecorder>();
    // Only the pair 4 and 7 is ignored. The bar keeps its default layer and serves as the control
    // that the zone still reports others.
    Physics2D::IgnoreLayerCollision(4, 7);
    GameObject* ghost = MakeBox("ghost", {0, 0}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
    // The layer is set after the collider was made but before the first step, so the matrix must
    // be applied to the new layer.
    ghost->SetLayer(7);
    MakeBox("bar", {1, 0}, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
    Steps(2);
    ASSERT_EQ(rec->enters.size(), 1u);
    EXPECT_EQ(rec->enters[0]->gameObject().name(), "bar");
}

}  // namespace
