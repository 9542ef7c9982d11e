// The stickman's animation handle: what plays on which track for each situation,
// timed switches, held items, the saved skin and the per-board names.
#include <memory>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Renderer.h"

using namespace character_test;
using pw::Character;
using pw::CharacterAnimationHandle;
using Walk = pw::Character::WalkingState;

namespace {

bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    for (const auto& n : names) {
        if (n == name) return true;
    }
    return false;
}

class HandleTest : public CharacterTest {
protected:
    CharacterAnimationHandle& H(Character& c) { return *c.animationHandle; }
    // Null when nothing plays on the track, where the fixture's Track() gives an empty string.
    // Tests that follow the pointer therefore need a clip to be playing there.
    engine::TrackEntry* Entry(Character& c, int track) {
        return c.animationHandle->skeletonAnimation->state().GetCurrent(track);
    }
    std::string Tool(Character& c) {
        return c.animationHandle->skeletonAnimation->skeleton().FindSlot("f_tool")->attachmentName;
    }
};

TEST_F(HandleTest, IdleOnTheFirstFrameLoopingOnTrackZero) {
    // Stickman() has already ticked one frame when it returns, so the checks see what the handle
    // starts by itself, before any Play call from the test.
    Character* c = Stickman();
    ASSERT_NE(Entry(*c, 0), nullptr);
    EXPECT_EQ(Entry(*c, 0)->animationName(), "idle");
    EXPECT_TRUE(Entry(*c, 0)->loop);
    EXPECT_EQ(Entry(*c, 1), nullptr);
}

struct WalkCase {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    Walk state;
    bool danger;
    const char* track0;  // nullptr: what played before stays
    const char* track1;
};

class HandleWalkTest : public HandleTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(HandleWalkTest, TheSubStatePicksTheWalkAndDangerAddsTheOverlay) {
    Character* c = Stickman();
    H(*c).PlayWalkingAnimation(Walk::Normal, true);  // an overlay to be cleared
    // A marker on track 0: a state with a walk of its own must replace it, and Walk::Idle, whose
    // track0 is null, must leave it playing.
    H(*c).SetAnimation("win", true, 1.0f, 0);
    H(*c).PlayWalkingAnimation(GetParam().state, GetParam().danger);
    EXPECT_EQ(Track(*c, 0), GetParam().track0 ? GetParam().track0 : "win");
    EXPECT_EQ(Track(*c, 1), GetParam().track1);
    if (GetParam().track0) {
        EXPECT_TRUE(Entry(*c, 0)->loop);
    }
    if (GetParam().danger) {
        EXPECT_TRUE(Entry(*c, 1)->loop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, HandleWalkTest,
    ::testing::Values(WalkCase{"Flat", Walk::Normal, false, "walk", ""},
                      WalkCase{"FlatInDanger", Walk::Normal, true, "walk", "danger"},
                      WalkCase{"Up", Walk::SlopeUp, false, "walk_up", ""},
                      WalkCase{"DownInDanger", Walk::SlopeDown, true, "walk_down", "danger"},
                      WalkCase{"IdlePlaysNothingOnTrackZero", Walk::Idle, false, nullptr, ""}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(HandleTest, IdleWinAndPassClearTheDangerOverlay) {
    Character* c = Stickman();
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three closures would have three different types and the list could not be deduced.
    for (auto play : {+[](CharacterAnimationHandle& h) { h.PlayIdleAnimation(); },
                      +[](CharacterAnimationHandle& h) { h.PlayWinAnimation(); },
                      +[](CharacterAnimationHandle& h) { h.PlayPassAnimation(1.0f); }}) {
        // The overlay is put back on every pass, so each of the three calls has one of its own to
        // clear.
        H(*c).PlayWalkingAnimation(Walk::Normal, true);
        ASSERT_EQ(Track(*c, 1), "danger");
        play(H(*c));
        EXPECT_EQ(Track(*c, 1), "");
    }
}

TEST_F(HandleTest, FallingOnceAndBridgeBreakLooping) {
    Character* c = Stickman();
    H(*c).PlayFailingAnimation();
    EXPECT_EQ(Track(*c, 0), "fall");
    EXPECT_FALSE(Entry(*c, 0)->loop);
    // No frame passes between the two calls, so the looping clip has to take over track 0 from the
    // one-shot fall at once.
    H(*c).PlayBridgeBreakAnimation();
    EXPECT_TRUE(IsOneOf(Track(*c, 0), H(*c).breakAnims));
    EXPECT_TRUE(Entry(*c, 0)->loop);
}

TEST_F(HandleTest, InvalidRoadPlaysOnceThenIdleWhenItEnds) {
    Character* c = Stickman();
    H(*c).PlayInvalidRoadAnimation();
    EXPECT_EQ(Track(*c, 0), "invalid_road");
    EXPECT_FALSE(Entry(*c, 0)->loop);
    // Taken from the entry while the clip still plays. The two checks then fall 0.1 s before its
    // end and 0.1 s after it, a margin wider than the frame rounding in Seconds().
    float length = Entry(*c, 0)->animation().duration;
    Seconds(length - 0.1f);
    EXPECT_EQ(Track(*c, 0), "invalid_road");
    Seconds(0.2f);
    EXPECT_EQ(Track(*c, 0), "idle");
    EXPECT_TRUE(Entry(*c, 0)->loop);
}

TEST_F(HandleTest, RandomIdleIsOneOfTheVariationsThenIdle) {
    Character* c = Stickman();
    H(*c).PlayRandomIdleAnimation();
    ASSERT_TRUE(IsOneOf(Track(*c, 0), H(*c).customIdleAnims));
    // The argument is evaluated before time moves on, so the length is the variation's and not
    // that of the idle which follows it.
    Seconds(Entry(*c, 0)->animation().duration + 0.1f);
    EXPECT_EQ(Track(*c, 0), "idle");
}

TEST_F(HandleTest, PassLoopsForItsDurationThenIdle) {
    Character* c = Stickman();
    // The clip loops, so its own end can't bring the idle back; only the given duration can. The
    // checks at 0.5 s and 0.7 s sit on either side of 0.6 s.
    H(*c).PlayPassAnimation(0.6f);
    ASSERT_TRUE(IsOneOf(Track(*c, 0), H(*c).winAnims));
    EXPECT_TRUE(Entry(*c, 0)->loop);
    Seconds(0.5f);
    EXPECT_TRUE(IsOneOf(Track(*c, 0), H(*c).winAnims));
    Seconds(0.2f);
    EXPECT_EQ(Track(*c, 0), "idle");
}

TEST_F(HandleTest, ClearAllAnimationDelayCancelsTheSwitchBack) {
    Character* c = Stickman();
    H(*c).PlayPassAnimation(0.3f);
    // Which of the winAnims was picked doesn't matter, so the name is kept to compare with later.
    std::string pass = Track(*c, 0);
    H(*c).ClearAllAnimationDelay();
    EXPECT_EQ(H(*c).pendingRoutines(), 0u);
    // Twice the pass duration, so a switch that had survived the cancel would have shown by now.
    Seconds(0.6f);
    EXPECT_EQ(Track(*c, 0), pass);
}

TEST_F(HandleTest, PlayOnceOfAMissingAnimationWarnsAndGoesStraightToTheNext) {
    Character* c = Stickman();
    H(*c).invalidRoadAnimation = "no_such_animation";
    // Track 0 already holds the idle from the first frame. Replacing it makes the last check prove
    // that the call itself went to the idle.
    H(*c).SetAnimation("win", true, 1.0f, 0);
    engine::LogCapture log;
    H(*c).PlayInvalidRoadAnimation();
    EXPECT_EQ(log.CountContaining("no_such_animation"), 1);
    // No frame has run since the call, so the fallback happens inside it and not through a timed
    // switch.
    EXPECT_EQ(Track(*c, 0), "idle");
}

TEST_F(HandleTest, SetAnimationAppliesTheTimeScaleToThePlayingEntry) {
    Character* c = Stickman();
    H(*c).SetAnimation("walk", true, 2.5f, 0);
    EXPECT_FLOAT_EQ(Entry(*c, 0)->timeScale, 2.5f);
}

// Held items appear one frame after an idle, walking or win animation starts, and
// only then: an item added in the middle of an animation waits for the next start.
struct RefreshCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing.
    void (*play)(CharacterAnimationHandle&);
};

class HandleRefreshTest : public HandleTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(HandleRefreshTest, HeldItemsShowAFrameAfterTheAnimationStarts) {
    Character* c = Stickman();
    H(*c).PlayWinAnimation();
    // Lets the win's own one-frame-late refresh go by first. Added any sooner, the trophy could be
    // shown by that refresh and the wait could not be tested.
    Frames(3);
    H(*c).AddAttachment("f_tool", "trophy");
    Seconds(0.5f);
    EXPECT_EQ(Tool(*c), "");  // added during the win: not shown yet
    GetParam().play(H(*c));
    // Still the same frame as the start: the item is put on by the following tick, not by the Play
    // call.
    EXPECT_EQ(Tool(*c), "");
    Frame();
    EXPECT_EQ(Tool(*c), "trophy");
    Seconds(1.0f);
    EXPECT_EQ(Tool(*c), "trophy");  // no animation keys the hand slot
}

// WalkingIdleSubState matters because that state starts nothing on track 0, yet it must still
// bring the held items up.
INSTANTIATE_TEST_SUITE_P(
    Starts, HandleRefreshTest,
    ::testing::Values(RefreshCase{"Idle", [](CharacterAnimationHandle& h) { h.PlayIdleAnimation(); }},
                      RefreshCase{"Walking", [](CharacterAnimationHandle& h) { h.PlayWalkingAnimation(Walk::Normal, false); }},
                      RefreshCase{"WalkingIdleSubState", [](CharacterAnimationHandle& h) { h.PlayWalkingAnimation(Walk::Idle, false); }},
                      RefreshCase{"Win", [](CharacterAnimationHandle& h) { h.PlayWinAnimation(); }}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

TEST_F(HandleTest, AttachmentsShowInListOrderAndClearAtOnce) {
    Character* c = Stickman();
    H(*c).AddAttachment("f_tool", "key");
    H(*c).AddAttachment("f_tool", "flag");  // the later one wins the slot
    // A second item for the same slot is added to the list and does not replace the first one
    // there.
    EXPECT_EQ(H(*c).attachments.size(), 2u);
    H(*c).PlayIdleAnimation();
    Frame();
    EXPECT_EQ(Tool(*c), "flag");
    // Unlike adding, clearing needs no new animation and no frame: the slot is checked straight
    // after the call.
    H(*c).ClearAttachments();
    EXPECT_EQ(Tool(*c), "");
    EXPECT_TRUE(H(*c).attachments.empty());
}

// The skin comes from the saved game record on the handle's first frame.
struct SkinCase {
    const char* name;
    const char* selected;
    const char* worn;
};

class HandleSkinTest : public HandleTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(HandleSkinTest, TheSavedSkinIsWornWhenTheSkeletonHasIt) {
    // Must come before Stickman(), which runs the first frame and with it the reading of the
    // record.
    pw::DataManager::Instance().SaveGameData().selectedSkin = GetParam().selected;
    Character* c = Stickman();
    EXPECT_EQ(c->animationHandle->skeletonAnimation->skeleton().skinName(), GetParam().worn);
}

// An unknown name ends on "default", which is a different skin from the "default_skin" of a new
// record.
INSTANTIATE_TEST_SUITE_P(Skins, HandleSkinTest,
                         ::testing::Values(SkinCase{"NewRecord", "default_skin", "default_skin"},
                                           SkinCase{"Squid", "squid", "squid"}, SkinCase{"Cowboy", "cowboy", "cowboy"},
                                           SkinCase{"Empty", "", "default"}, SkinCase{"Unknown", "spacesuit", "default"}),
                         [](const ::testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });

TEST_F(HandleTest, AnUnknownSavedSkinKeepsTheOneWorn) {
    Character* c = Stickman();
    auto& skeleton = c->animationHandle->skeletonAnimation->skeleton();
    // Set directly on the skeleton, past the saved record. As "devil" is not what an unknown name
    // falls back to at the start, a reset to "default" would be noticed.
    ASSERT_TRUE(skeleton.SetSkin("devil"));
    pw::DataManager::Instance().SaveGameData().selectedSkin = "spacesuit";
    H(*c).UpdateSkin();
    EXPECT_EQ(skeleton.skinName(), "devil");
    pw::DataManager::Instance().SaveGameData().selectedSkin = "pirate";
    H(*c).UpdateSkin();
    EXPECT_EQ(skeleton.skinName(), "pirate");
    // Checks that the new skin's attachment has reached the slot, and not just that the skin's
    // name has changed.
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment->kind, engine::AttachmentKind::Polygon);
}

// Per-board names: <prefix>_<board>_a idle, _c win always; _b walk only when the
// skeleton has it.
struct StageCase {
    const char* name;
    const char* prefix;
    int stage;
    const char* idle;
    const char* walk;
    const char* win;
};

class HandleStageTest : public HandleTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(HandleStageTest, NamesForTheBoard) {
    Character* c = Stickman();
    H(*c).UpdateCustomCharacterAnimation(GetParam().prefix, GetParam().stage);
    EXPECT_EQ(H(*c).defaultIdleAnim, GetParam().idle);
    EXPECT_EQ(H(*c).walkingAnim, GetParam().walk);
    EXPECT_EQ(H(*c).winAnim, GetParam().win);
}

// The last two cases have no _b clip in the skeleton, so their walk stays "walk" while the idle
// and win names still follow the board.
INSTANTIATE_TEST_SUITE_P(
    Boards, HandleStageTest,
    ::testing::Values(StageCase{"DefaultFirst", "default", 1, "default_1_a", "default_1_b", "default_1_c"},
                      StageCase{"DefaultSecond", "default", 2, "default_2_a", "default_2_b", "default_2_c"},
                      StageCase{"DefaultThird", "default", 3, "default_3_a", "default_3_b", "default_3_c"},
                      StageCase{"PrefixWithoutWalk", "forest", 1, "forest_1_a", "walk", "forest_1_c"},
                      StageCase{"BoardTwelve", "default", 12, "default_12_a", "walk", "default_12_c"}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST_F(HandleTest, EveryNameTheGameUsesIsInTheSkeleton) {
    Character* c = Stickman();
    const engine::SkeletonData& data = c->animationHandle->skeletonAnimation->data();
    for (int board = 1; board <= 3; ++board) {
        for (const char* part : {"_a", "_b", "_c"}) {
            EXPECT_NE(data.FindAnimation(engine::Str("default_", board, part)), nullptr) << board << part;
        }
    }
    // And every name the handle is configured with.
    CharacterAnimationHandle& h = H(*c);
    // Read from the handle and not written out again, so a changed default is checked against the
    // skeleton too.
    std::vector<std::string> names = {h.defaultIdleAnim, h.walkingAnim,  h.walkingUpAnim,       h.walkingDownAnim,
                                      h.dangerMixAnim,   h.failingAnim,  h.winAnim,             h.invalidRoadAnimation};
    for (const auto* list : {&h.customIdleAnims, &h.breakAnims, &h.winAnims}) names.insert(names.end(), list->begin(), list->end());
    for (const auto& n : names) EXPECT_NE(data.FindAnimation(n), nullptr) << n;
    for (const char* skin : pw::Stickman::SKINS) EXPECT_NE(data.FindSkin(skin), nullptr) << skin;
    int tool = data.FindSlotIndex(pw::Stickman::TOOL_SLOT);
    // Stops the test here, because the index is used for the item lookups below and a negative one
    // names no slot.
    ASSERT_GE(tool, 0);
    for (const char* item : pw::Stickman::TOOL_ITEMS) EXPECT_NE(data.defaultSkin().Find(tool, item), nullptr) << item;
}

TEST_F(HandleTest, TheSecondBoardOfASkeletonWithoutItsWalkKeepsTheWalk) {
    auto data = std::make_shared<engine::SkeletonData>();
    data->AddBone({"root"});
    // Board 1 has a walk and board 2 has none. A check that looked at the wrong board would find
    // default_1_b and wrongly move the walk to default_2_b.
    for (const char* name : {"walk", "default_1_b", "default_2_a", "default_2_c"}) {
        engine::Animation a;
        a.name = name;
        a.duration = 1.0f;
        data->AddAnimation(std::move(a));
    }
    Character* c = Stickman();
    c->animationHandle->skeletonAnimation->SetSkeletonData(data);
    H(*c).UpdateCustomCharacterAnimation("default", 2);
    EXPECT_EQ(H(*c).defaultIdleAnim, "default_2_a");
    EXPECT_EQ(H(*c).winAnim, "default_2_c");
    EXPECT_EQ(H(*c).walkingAnim, "walk");
    // Playing the clip shows that the new name is really used with the swapped data, beyond being
    // stored in a field.
    H(*c).PlayIdleAnimation();
    EXPECT_EQ(Track(*c, 0), "default_2_a");
}

TEST_F(HandleTest, TheDissolveRisesForHalfASecondAndFallsBackUnclamped) {
    Character* c = Stickman();
    auto* renderer = c->animationHandle->skeletonAnimation->gameObject().GetComponent<engine::Renderer>();
    renderer->SetProperty("_Load", 0.25f);  // other properties of the block survive
    H(*c).PlayTeleportAnimation();
    EXPECT_EQ(H(*c).currentDissolve(), 0.0f);
    float peak = 0.0f;
    int framesToPeak = 0;
    std::vector<float> values;
    // 80 frames of 1/60 s make about 1.33 s, enough for the whole rise and fall of about a second,
    // with some frames left over to show that the value then stays put.
    for (int i = 0; i < 80; ++i) {
        rt.Tick(1.0 / 60.0);
        // A property missing from the block would read -1, which the lower bound on the last value
        // rejects.
        float v = renderer->properties().GetFloat(CharacterAnimationHandle::Level(), -1.0f);
        values.push_back(v);
        // The strict comparison keeps the first frame that reached the peak, which is the one to
        // be timed.
        if (v > peak) {
            peak = v;
            framesToPeak = i + 1;
        }
    }
    EXPECT_GE(peak, 1.0f);
    // Going from 0 to 1 in half a second is 2 per second, or 2/60 a frame. Without a clamp the
    // peak may pass 1 by up to one such step, and the end may pass 0 likewise.
    EXPECT_LT(peak, 1.0f + 2.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(framesToPeak / 60.0f, 0.5f, 2.0f / 60.0f);
    EXPECT_LE(values.back(), 0.0f);
    EXPECT_GT(values.back(), -2.0f / 60.0f - 1e-4f);
    EXPECT_FLOAT_EQ(renderer->properties().GetFloat("_Load"), 0.25f);
    // It ends once back at zero: about a second in all.
    int firstAtZero = 0;
    // The size check ends the search if the level never comes back to zero; the time check below
    // then fails instead of the loop reading past the end.
    while (firstAtZero < static_cast<int>(values.size()) && values[static_cast<std::size_t>(firstAtZero)] > 0.0f) {
        ++firstAtZero;
    }
    // The index counts from zero, so index 59 means 60 frames, or 1.0 s. Three frames of tolerance
    // leave room for the overshoot at the top and the bottom.
    EXPECT_NEAR((firstAtZero + 1) / 60.0f, 1.0f, 3.0f / 60.0f);
    EXPECT_EQ(H(*c).pendingRoutines(), 0u);
}

}  // namespace
