// Balloons, weights and portals: their templates, what they do when the board is
// set up and run, and the portal's one-way teleport of the stickman.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Balloon.h"
#include "puzzle/Portal.h"
#include "puzzle/Weight.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;
using engine::Vector3;

namespace {

using SpecialJointsTest = RunTest;

// Takes the special joints through set-up and Go and checks what changes: a balloon's gravity,
// push, string and picture, a weight's mass, and a portal pair's triggers, looks and single
// teleport. Two helpers reach the components on a balloon's flying part. Most portal tests start
// from a shared pair on a running board, and some send a gliding body across the entry. Whether a
// piece arrives before or after the board's first frame matters, since the two orders are expected
// to end differently.
engine::Rigidbody2D* BalloonBody(Balloon& balloon) {
    return balloon.flyingPart ? balloon.flyingPart->GetComponent<engine::Rigidbody2D>() : nullptr;
}

engine::ConstantForce2D* BalloonPush(Balloon& balloon) {
    return balloon.flyingPart ? balloon.flyingPart->GetComponent<engine::ConstantForce2D>() : nullptr;
}

TEST_F(SpecialJointsTest, AuthoredBalloonFloatsWithoutGravityUntilGoThenPullsUp) {
    Board(1, 1);
    auto* balloon = Pin<Balloon>("balloon", 0, 1);
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(BalloonBody(*balloon), nullptr);
    // 0.7 is neither the 0 expected after set-up nor the -1 expected after Go, so each check
    // proves that the value was written.
    BalloonBody(*balloon)->SetGravityScale(0.7f);  // whatever the template said
    FirstFrame();
    EXPECT_FLOAT_EQ(BalloonBody(*balloon)->gravityScale(), 0.0f) << "Prepare on the board's first frame";
    EXPECT_TRUE(balloon->rigidBody->isKinematic());
    EXPECT_TRUE(BalloonPush(*balloon)->enabled());

    board->Run();
    // Go swaps the two sources of lift: the constant push is switched off and a negative gravity
    // scale, which pulls against world gravity, takes over.
    EXPECT_FLOAT_EQ(BalloonBody(*balloon)->gravityScale(), balloon->gravityScale);
    EXPECT_FLOAT_EQ(balloon->gravityScale, -1.0f);
    EXPECT_FALSE(BalloonPush(*balloon)->enabled());
    EXPECT_EQ(balloon->rigidBody->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(SpecialJointsTest, BalloonFromTheTrayKeepsItsTemplatesGravityUntilGo) {
    Board(1, 1);
    // The board's set-up frame passes before the balloon exists, so nothing zeroes its gravity:
    // 0.3 must still stand after 0.1 s.
    FirstFrame();
    auto* balloon = Piece<Balloon>("balloon");  // taken from the tray after the first frame
    BalloonBody(*balloon)->SetGravityScale(0.3f);
    board->AddJoint(board->GetAnchor(0, 1), balloon);
    rt.Advance(0.1);
    EXPECT_FLOAT_EQ(BalloonBody(*balloon)->gravityScale(), 0.3f);
    EXPECT_TRUE(BalloonPush(*balloon)->enabled());
    balloon->Run();
    EXPECT_FLOAT_EQ(BalloonBody(*balloon)->gravityScale(), -1.0f);
    EXPECT_FALSE(BalloonPush(*balloon)->enabled());
}

TEST_F(SpecialJointsTest, BalloonLiftsTheFreeEndOfABarHingedOnIt) {
    // A support bar from a fixed pin at (0,0) to a balloon at (1,0).
    Board(1, 1);
    Bar* bar = Lay("support", "Hoz-0-0");
    Pin("pin", 0, 0);
    auto* balloon = Pin<Balloon>("balloon", 1, 0);
    FirstFrame();
    float y0 = balloon->transform().position().y;
    board->Run();
    rt.Advance(1.0);
    EXPECT_GT(balloon->transform().position().y, y0 + 0.3f) << "lifted";
    EXPECT_TRUE(bar->endJoint) << "the hinge holds";
    // On a bar 1 long, a rise of 0.3 means about 17.5 degrees, so 20 degrees asks slightly more; a
    // positive angle is the right end going up about the pin on the left.
    EXPECT_GT(bar->transform().rotation(), 20.0f) << "the bar swung up about its pin";
}

TEST_F(SpecialJointsTest, BalloonStringRunsFromTheKnotToTheBalloon) {
    Board(1, 1);
    auto* balloon = Pin<Balloon>("balloon", 0, 1);
    FirstFrame();
    board->Run();
    rt.Advance(0.5);
    engine::LineRenderer* line = balloon->lineRenderer();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth, balloon->lineWidth);
    // The line's points are in the joint's own space, so the tie's world position is brought into
    // it before comparing. Point 0 is the balloon's end and point 1 the knot's.
    Vector2 tie = balloon->transform().InverseTransformPoint(balloon->flyingPartAnchor->transform().position().xy());
    EXPECT_NEAR(line->GetPosition(0).x, tie.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, tie.y, 1e-4f);
    EXPECT_EQ(line->GetPosition(1), balloon->knot->transform().localPosition());
}

TEST_F(SpecialJointsTest, ABalloonPieceDrawsOneBalloonWhereItsStringEnds) {
    // The joint is a pin on its anchor; the balloon is drawn once, on the flying
    // part, with its knot on the string's far end, before Go and while it swings
    // up after Go.
    Board(1, 1);
    auto* balloon = Pin<Balloon>("balloon", 0, 0);
    FirstFrame();
    engine::LineRenderer* line = balloon->lineRenderer();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(balloon->flyingPart);
    // Runs the same checks before and after Go. A failed ASSERT leaves only this lambda, not the
    // test, and the trace says which call it was.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<engine::SpriteRenderer*> balloons;
        for (auto* art : balloon->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (art->sprite && art->sprite->name().starts_with("Shapes/Balloon")) balloons.push_back(art);
        }
        ASSERT_EQ(balloons.size(), 1u);
        engine::SpriteRenderer* drawn = balloons.front();
        EXPECT_TRUE(drawn->transform().IsChildOf(balloon->flyingPart->transform()));
        // The knot: the middle of the bottom of the picture's box, wherever it has swung.
        Vector2 knot = drawn->transform().TransformPoint(Vector2{0.0f, -drawn->drawnSize().y * 0.5f});
        Vector2 stringEnd = balloon->transform().TransformPoint(line->GetPosition(0).xy());
        EXPECT_NEAR(Vector2::Distance(knot, stringEnd), 0.0f, 0.01f);
        // The other end is on the joint itself.
        Vector2 stringStart = balloon->transform().TransformPoint(line->GetPosition(1).xy());
        EXPECT_LT(Vector2::Distance(stringStart, balloon->transform().position().xy()), 0.1f);
        // The catalogue's stringLength is 1; 0.9 leaves some slack.
        EXPECT_GT(Vector2::Distance(stringStart, stringEnd), 0.9f) << "the string keeps its length";
    };
    rt.Advance(0.3);
    check("before Go");
    board->Run();
    rt.Advance(0.7);
    check("lifting after Go");

    // The joint's own picture must be the pin, or the piece would show a balloon on its anchor as
    // well.
    auto* pin = balloon->transform().Find("Art")->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(pin->sprite);
    EXPECT_EQ(pin->sprite->name(), "Shapes/Pin");
}

TEST_F(SpecialJointsTest, WeightIsAJointOfItsTemplatesMass) {
    auto* weight = Piece<Weight>("weight");
    ASSERT_NE(weight, nullptr);
    EXPECT_FLOAT_EQ(weight->rigidBody->mass(), 4.0f);
    EXPECT_EQ(weight->type, ConstructionType::Joint);
}

// Shares a running board with an entry and an exit portal, and a body to send through them.
class PortalTest : public RunTest {
protected:
    // Entry on (0, 0), exit on (2, 1) of a 2 x 1 board, both held still.
    void Pair() {
        Board(2, 1);
        entry = Pin<Portal>("portal", 0, 0);
        exit = Pin<Portal>("portal", 2, 1);
        // Each portal is told its role and its partner, and both are placed before the first frame
        // so that the board's set-up meets them.
        entry->Configure(Portal::PortalType::In, exit);
        exit->Configure(Portal::PortalType::Out, entry);
        for (Portal* p : {entry, exit}) {
            // Held static before Go; left dynamic, the portals would fall and the positions
            // measured against them would move.
            p->isFixed = true;
            p->rigidBody->SetBodyType(engine::RigidbodyType2D::Static);
        }
        FirstFrame();
        board->Run();
    }

    // A body of the stickman's size gliding right at 1 m/s, its middle `lift` above
    // the entry, from 0.6 m before it.
    engine::GameObject* Walker(const std::string& tag, float lift) {
        auto* go = engine::GameObject::Create("Walker");
        go->SetTag(tag);
        Vector3 at = entry->transform().position();
        // The capsule is 0.36 wide, so its front starts 0.42 m short of the entry's middle and
        // takes about 0.4 s to get there at 1 m/s.
        go->transform().SetPosition({at.x - 0.6f, at.y + lift, 0.0f});
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({1.0f, 0.0f});
        go->AddComponent<engine::CapsuleCollider2D>()->SetSize({0.36f, 1.16f});
        // Added whatever the tag, so that the tag alone tells the stickman from another body.
        auto* man = go->AddComponent<Character>();
        man->rigidBody = body;
        return go;
    }

    Portal* entry = nullptr;
    Portal* exit = nullptr;
};

TEST_F(PortalTest, EntryTriggerIsLiveAndTheExitsIsOff) {
    Pair();
    ASSERT_TRUE(entry->boxCollider);
    EXPECT_TRUE(entry->boxCollider->isTrigger());
    EXPECT_TRUE(entry->boxCollider->enabled());
    EXPECT_TRUE(exit->boxCollider->isTrigger());
    EXPECT_FALSE(exit->boxCollider->enabled()) << "an exit never teleports";
    EXPECT_EQ(entry->connected.Get(), exit);
    EXPECT_EQ(exit->connected.Get(), entry);
}

TEST_F(PortalTest, LooksFollowTheRoadAndPlay) {
    Pair();
    auto look = [](Portal* p, const char* name) { return p->transform().Find(name)->gameObject().activeSelf(); };
    EXPECT_TRUE(look(entry, "Idle"));
    EXPECT_FALSE(look(entry, "In"));
    // No road is laid here, so the flag is set by hand and UpdatePortal applies it to the looks.
    entry->isValidRoad = true;
    exit->isValidRoad = true;
    entry->UpdatePortal();
    exit->UpdatePortal();
    EXPECT_FALSE(look(entry, "Idle"));
    EXPECT_TRUE(look(entry, "In"));
    EXPECT_FALSE(look(entry, "Out"));
    EXPECT_TRUE(look(exit, "Out"));
    EXPECT_FALSE(look(exit, "In"));
    rt.Advance(0.2);
    auto* glow = exit->transform().Find("Out")->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isPlaying());
}

TEST_F(PortalTest, StickmanIsCarriedToTheExitOnceStandingAsHighAboveIt) {
    Pair();
    // More than half the capsule's 1.16 height (0.58), so its lower end passes 0.06 above the
    // entry's middle.
    const float lift = 0.64f;
    engine::GameObject* walker = Walker(Character::TAG, lift);
    engine::LogCapture log;
    // -1 marks not yet entered; the loop gives up at 3 s, and the ASSERT then fails instead of the
    // test hanging.
    double entered = -1;
    while (engine::Time::time() < 3.0 && entered < 0) {
        rt.Tick(0.01);
        if (log.Has("Character move to portal")) entered = engine::Time::time();
    }
    ASSERT_GT(entered, 0) << "the stickman reached the entry";
    EXPECT_FALSE(entry->boxCollider->enabled());
    while (engine::Time::time() < entered + Character::TELEPORT_TIME * 0.5 + 0.02) rt.Tick(0.01);
    Vector3 exitAt = exit->transform().position();
    Vector3 at = walker->transform().position();
    // Position is read just after half of TELEPORT_TIME, when the jump is done. The 0.02 s of
    // extra glide at 1 m/s moves it about 0.02 m, within the 0.05 allowed in x.
    EXPECT_NEAR(at.y, exitAt.y + lift, 0.01f);
    EXPECT_NEAR(at.x, exitAt.x, 0.05f) << "the glide goes on from the exit";

    // Walking into the same entry again carries it nowhere.
    walker->GetComponent<engine::Rigidbody2D>()->SetPosition(
        {entry->transform().position().x - 0.6f, entry->transform().position().y + lift});
    // 2 s at 1 m/s from 0.6 before the entry ends about 1.4 past it, clear of the 1.0 asked for.
    rt.Advance(2.0);
    EXPECT_EQ(log.Count("Character move to portal"), 1);
    EXPECT_GT(walker->transform().position().x, entry->transform().position().x + 1.0f) << "it walked on through";
}

TEST_F(SpecialJointsTest, PortalsMadeAfterTheFirstFrameTakeNoPartInTheRoad) {
    // The road of RoadTest's portal case: (0,0) -> (1,0), jump to (2,1), (2,1) -> (3,1);
    // this time the pair arrives after the board's first frame.
    Board(3, 1);
    board->SetStart(board->GetAnchor(0, 0));
    board->SetEnd(board->GetAnchor(3, 1));
    Lay("road", "Hoz-0-0");
    Lay("road", "Hoz-2-1");
    FirstFrame();
    // The two roads stop at (1,0) and start again at (2,1), so only the portals could join them;
    // created after the set-up frame, they are not used.
    auto* entry = Pin<Portal>("portal", 1, 0);
    auto* exit = Pin<Portal>("portal", 2, 1);
    entry->Configure(Portal::PortalType::In, exit);
    exit->Configure(Portal::PortalType::Out, entry);
    board->Init();
    for (int i = 0; i < 20; ++i) rt.Tick(1.0 / 60);
    EXPECT_EQ(board->MPathFinder()->Status(), PathFinderStatus::FAILURE);
    EXPECT_FALSE(board->canGo());
    EXPECT_FALSE(entry->isValidRoad);
}

TEST_F(PortalTest, OnlyThePlayerIsCarried) {
    Pair();
    // Same body, speed and height as the stickman, with only the tag changed. Passing straight
    // through must also leave the entry's trigger on.
    engine::GameObject* other = Walker("Bar", 0.64f);
    engine::LogCapture log;
    rt.Advance(2.0);
    EXPECT_FALSE(log.Has("Character move to portal"));
    EXPECT_TRUE(entry->boxCollider->enabled());
    EXPECT_GT(other->transform().position().x, entry->transform().position().x + 1.0f);
}

}  // namespace
