// The level's stickman wears the skin the saved game record names, whichever board
// it resumes at; an id the skeleton does not draw leaves it in the base look.
#include "level/LevelTestFixture.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "support/CaseNames.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"

namespace {

struct WornCase {
    const char* name;
    const char* selected;
    int stage;
    const char* worn;
    bool ownShirt;
};

class LevelSkinTest : public LevelSceneTest, public ::testing::WithParamInterface<WornCase> {};

TEST_P(LevelSkinTest, TheStickmanWearsTheSavedSkin) {
    Saved().selectedSkin = GetParam().selected;
    Saved().currentStage = GetParam().stage;
    ASSERT_NE(Load("Level1"), nullptr);
    host.Frame();
    auto* stickman = engine::FindFirstObjectOfType<pw::Character>();
    ASSERT_NE(stickman, nullptr);
    ASSERT_NE(stickman->animationHandle.Get(), nullptr);
    const engine::Skeleton& skeleton = stickman->animationHandle->skeletonAnimation->skeleton();
    EXPECT_EQ(skeleton.skinName(), GetParam().worn);
    // The skin shows: every one of these draws its own shirt over the base look's line.
    const int torso = skeleton.data().FindSlotIndex("torso");
    const engine::Attachment* baseShirt = skeleton.data().defaultSkin().Find(torso, "torso");
    const bool ownShirt = skeleton.FindSlot("torso")->attachment != baseShirt;
    EXPECT_EQ(ownShirt, GetParam().ownShirt);
}

INSTANTIATE_TEST_SUITE_P(Saved, LevelSkinTest,
                         ::testing::Values(WornCase{"NewPlayer", "default_skin", 0, "default_skin", false},
                                           WornCase{"Knight", "knight", 0, "knight", true},
                                           WornCase{"NumberJerseyOnTheThirdBoard", "688", 2, "688", true},
                                           WornCase{"WebSlinger", "spidey", 1, "spidey", true},
                                           WornCase{"Unknown", "spacesuit", 0, "default", false}),
                         case_names::ByField<&WornCase::name>{});

}  // namespace
