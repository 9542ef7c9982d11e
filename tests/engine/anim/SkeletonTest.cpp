// Bones, slots, skins and attachments of a skeleton instance.
#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(SkeletonTest, TwoBoneChainComposesWorldTransformsParentFirst) {
    // The upper arm points up (rotated 90 degrees); the lower arm sits one unit
    // along the upper arm's own x axis, so it lands one unit above the root.
    Skeleton s(animtest::LoadTestSkeleton());
    Bone* upper = s.FindBone("upper");
    Bone* lower = s.FindBone("lower");
    ASSERT_TRUE(upper && lower);
    ExpectPoint(lower->worldPosition(), {0, 1});
    EXPECT_NEAR(lower->worldRotation(), 90, 1e-3f);

    // Bending the elbow turns the lower arm only; the tip of the lower arm moves with it.
    lower->rotation = -90;
    upper->scaleX = 2;  // a stretched upper arm pushes the elbow out
    s.UpdateWorldTransform();
    ExpectPoint(lower->worldPosition(), {0, 2});
    EXPECT_NEAR(lower->worldRotation(), 0, 1e-3f);
    ExpectPoint(lower->world.Apply({1, 0}), {1, 2});

    s.SetBonesToSetupPose();
    s.UpdateWorldTransform();
    ExpectPoint(lower->worldPosition(), {0, 1});
}

TEST(SkeletonTest, UnknownSkinKeepsTheCurrentOne) {
    Skeleton s(animtest::LoadTestSkeleton());
    EXPECT_EQ(s.skinName(), "default");
    EXPECT_EQ(s.FindSlot("hat")->attachment->kind, AttachmentKind::Circle);

    // A named skin overrides the hat and falls back to the default skin elsewhere.
    ASSERT_TRUE(s.SetSkin("baseball"));
    EXPECT_EQ(s.FindSlot("hat")->attachment->kind, AttachmentKind::Box);
    EXPECT_EQ(s.FindSlot("body")->attachment->kind, AttachmentKind::Capsule);

    EXPECT_FALSE(s.SetSkin("astronaut"));
    EXPECT_EQ(s.skinName(), "baseball");
    EXPECT_EQ(s.FindSlot("hat")->attachment->kind, AttachmentKind::Box);

    ASSERT_TRUE(s.SetSkin("default"));
    EXPECT_EQ(s.FindSlot("hat")->attachment->kind, AttachmentKind::Circle);
}

TEST(SkeletonTest, SetAttachmentShowsHidesAndRefusesUnknownNames) {
    Skeleton s(animtest::LoadTestSkeleton());
    SkeletonSlot* hand = s.FindSlot("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->attachment, nullptr);  // no setup attachment

    EXPECT_TRUE(s.SetAttachment("hand", "key"));
    ASSERT_NE(hand->attachment, nullptr);
    EXPECT_EQ(hand->attachment->name, "key");

    LogCapture log;
    EXPECT_FALSE(s.SetAttachment("hand", "sword"));
    EXPECT_EQ(hand->attachmentName, "key");
    EXPECT_FALSE(s.SetAttachment("tail", "key"));
    EXPECT_EQ(log.CountContaining("no attachment 'sword'"), 1);
    EXPECT_EQ(log.CountContaining("no slot 'tail'"), 1);

    EXPECT_TRUE(s.SetAttachment("hand", ""));
    EXPECT_EQ(hand->attachment, nullptr);

    s.SetAttachment("hand", "key");
    s.SetSlotsToSetupPose();
    EXPECT_EQ(hand->attachment, nullptr);
}

TEST(SkeletonTest, DrawListPlacesAttachmentsInWorldSpaceInDrawOrder) {
    Runtime rt;
    GameObject* go = GameObject::Create("arm");
    go->transform().SetLocalPosition({10, 5, 0});
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(animtest::LoadTestSkeleton());
    anim->skeleton().SetAttachment("hand", "fist");
    anim->RefreshPose();

    auto list = anim->DrawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].attachment->name, "torso");
    EXPECT_EQ(list[1].attachment->name, "fist");
    EXPECT_EQ(list[2].attachment->name, "cap");
    // The torso is offset half a unit along the upper arm, which points up.
    ExpectPoint(list[0].world.Apply({0, 0}), {10, 5.5f});
    ExpectPoint(list[1].world.Apply({0, 0}), {10, 6});
    // Slot colour (half alpha) times attachment colour (red).
    EXPECT_FLOAT_EQ(list[2].color.r, 1.0f);
    EXPECT_FLOAT_EQ(list[2].color.g, 0.0f);
    EXPECT_NEAR(list[2].color.a, 128.0f / 255.0f, 1e-6f);

    // Mirroring the skeleton flips attachments about the object's origin.
    anim->skeleton().scaleX = -1;
    anim->skeleton().SetAttachment("body", "");
    anim->updateLocal += [](Skeleton& s) { s.FindBone("upper")->rotation = 0; };  // arm points along +x
    anim->RefreshPose();
    list = anim->DrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].attachment->name, "fist");
    ExpectPoint(list[0].world.Apply({0, 0}), {9, 5});
}

}  // namespace
