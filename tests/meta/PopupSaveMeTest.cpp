// The second chance: its countdown, the pause while another popup covers it,
// the rescue for gems or an advertisement, and the restart when time runs out.
#include "meta/PopupFixture.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace pw::test {
namespace {

// These tests show the controller's one second-chance popup, let game time pass through the host,
// and judge the outcome by the saved stage, the sequencer's load and replay counters and what the
// popup displays.
class PopupSaveMeTest : public PopupTest {
protected:
    // Hands back the same popup object on each call, so a reference taken before a second showing
    // still sees the new countdown.
    PopupSaveMe& ShowSaveMe() {
        world.controller->ShowPopupSaveMe();
        host.Frame();  // its first frame wires the buttons
        return world.SaveMe();
    }
    static bool Visible(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(PopupSaveMeTest, TheCountdownShowsFiveForHalfASecondThenCountsDownAndRestartsTheLevel) {
    // A stage other than 0 is needed here: starting from 0, the check at the end would pass even
    // if the stage were not reset.
    Saved().currentStage = 2;
    PopupSaveMe& popup = world.SaveMe();
    world.controller->ShowPopupSaveMe();
    EXPECT_EQ(TextOf(popup.countDownText), "5");
    // Stops 0.05 seconds short of the first wait, where the countdown must still be exactly 5.
    host.Seconds(PopupSaveMe::FIRST_WAIT - 0.05);
    EXPECT_EQ(TextOf(popup.countDownText), "5");
    EXPECT_FLOAT_EQ(popup.countdown(), 5.0f);

    std::vector<std::string> shown;
    float lastFill = 0.0f;
    bool fillGrows = true;
    // The time limit keeps the loop from running on if the popup never closes; the checks after it
    // then fail.
    while (popup.isShown() && engine::Time::time() < 10.0) {
        host.Frame();
        // The frame just run may have closed the popup, and its text and fill are sampled only
        // while it is up.
        if (!popup.isShown()) break;
        // Only changes are written down, so the many frames that read 5 give one entry, and a
        // skipped or returning number would spoil the list.
        if (shown.empty() || shown.back() != TextOf(popup.countDownText)) shown.push_back(TextOf(popup.countDownText));
        const float fill = popup.countdownProgressImage->fillAmount();
        fillGrows = fillGrows && fill >= lastFill;
        lastFill = fill;
    }
    // The list ends at 1, not 0, so the text rounds up: with 0.3 seconds left it still reads 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(fillGrows);
    EXPECT_GT(lastFill, 0.95f);
    // Time out: the level starts again from its first board.
    EXPECT_FALSE(popup.isShown());
    EXPECT_EQ(Saved().currentStage, 0);
    EXPECT_EQ(sequencer.replays, 1);
    EXPECT_EQ(sequencer.loads, 1);
    // This compares the absolute clock, which works because the popup was shown at the very start
    // of the test. The tolerance covers whole-frame steps.
    EXPECT_NEAR(engine::Time::time(), PopupSaveMe::FIRST_WAIT + 5.0, 0.1);
}

TEST_F(PopupSaveMeTest, AnotherPopupOverItPausesTheCountdownUntilTheLastOneCloses) {
    PopupSaveMe& popup = ShowSaveMe();
    // Long enough to get past the first wait, so the countdown is already moving when it is
    // covered.
    host.Seconds(1.5);
    const float left = popup.countdown();
    ASSERT_LT(left, 5.0f);
    PopupFullScreen* message = world.AddPopup("Message");
    PopupFullScreen* another = world.AddPopup("Another");

    message->Show();
    EXPECT_TRUE(popup.stopCountdown);
    // Twice the full countdown, so one that was still running would have closed the popup by now.
    host.Seconds(10.0);
    EXPECT_TRUE(popup.isShown()) << "a covered countdown does not run out";
    EXPECT_FLOAT_EQ(popup.countdown(), left);

    another->Show();
    // The second popup is shown before the first is hidden, so the cover is never lifted in
    // between. Resuming on just any hide would fail here.
    message->Hide();
    EXPECT_TRUE(popup.stopCountdown) << "one popup still covers it";
    host.Seconds(2.0);
    EXPECT_FLOAT_EQ(popup.countdown(), left);

    another->Hide();
    EXPECT_FALSE(popup.stopCountdown);
    host.Seconds(1.0);
    // Nearly the full second must be gone, so resuming does not go through the half-second first
    // wait again.
    EXPECT_LT(popup.countdown(), left - 0.9f);
    EXPECT_EQ(sequencer.loads, 0);
    // And it runs out from there.
    ASSERT_TRUE(RunUntil([&] { return !popup.isShown(); }, left + 0.5));
    EXPECT_EQ(sequencer.loads, 1);
    EXPECT_EQ(Saved().currentStage, 0);
}

TEST_F(PopupSaveMeTest, ShowingItAgainStartsAFreshUnpausedCountdown) {
    PopupSaveMe& popup = ShowSaveMe();
    host.Seconds(2.0);
    world.controller->HideAll();
    // Set by hand to stand for a pause left over from the earlier showing, which the new showing
    // has to clear.
    popup.stopCountdown = true;
    ShowSaveMe();
    EXPECT_FALSE(popup.stopCountdown);
    EXPECT_FLOAT_EQ(popup.countdown(), 5.0f);
    EXPECT_FLOAT_EQ(popup.countdownProgressImage->fillAmount(), 0.0f);
    host.Seconds(1.0);
    EXPECT_LT(popup.countdown(), 5.0f);
}

TEST_F(PopupSaveMeTest, ASecondChanceBoughtWithTooFewGemsSpendsNothingAndTheCountdownGoesOn) {
    ConfigGame::SaveMeByAd = false;
    ConfigGame::SaveMeGoldCost = 500;
    Saved().currentStage = 2;
    // One gem below the price, the closest amount that must still be refused.
    User().SetGem(499);
    PopupSaveMe& popup = ShowSaveMe();
    ASSERT_TRUE(Visible(popup.btnSaveByGold));
    EXPECT_FALSE(Visible(popup.btnSaveByAd));
    EXPECT_TRUE(popup.GemBox->activeSelf()) << "the price is paid from the gems shown";
    EXPECT_EQ(TextOf(popup.saveByGoldAmount), "500");
    host.Seconds(1.0);

    popup.btnSaveByGold->onClick.Raise();
    EXPECT_EQ(User().Gem(), 499);
    EXPECT_TRUE(world.Analytics().events.empty());
    EXPECT_TRUE(popup.isShown());
    const float left = popup.countdown();
    host.Seconds(0.5);
    EXPECT_LT(popup.countdown(), left) << "the countdown goes on";
    EXPECT_EQ(sequencer.loads, 0);

    // With enough gems the same press rescues: the level is loaded again at the lost board.
    User().SetGem(600);
    popup.btnSaveByGold->onClick.Raise();
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(world.Analytics().events, std::vector<std::string>{"spend SaveMe Gem 500"});
    EXPECT_FALSE(popup.isShown());
    EXPECT_EQ(sequencer.replays, 1);
    EXPECT_EQ(sequencer.loads, 1);
    // The rescue keeps the stage, while running out of time sets it to 0.
    EXPECT_EQ(Saved().currentStage, 2);
    // Longer than a full countdown, so one still running would cause a second load.
    host.Seconds(6.0);
    EXPECT_EQ(sequencer.loads, 1) << "the countdown is over";
}

TEST_F(PopupSaveMeTest, TheAdvertisedRescueIsOfferedOnlyWhenAnAdCanBeHad) {
    struct Case {
        StandInAds::Mode ads;
        bool usable;
        const char* caption;
        bool rescued;
    };
    for (const Case& c : {Case{StandInAds::Mode::Unavailable, false, PopupSaveMe::CAPTION_NO_AD, false},
                          Case{StandInAds::Mode::GrantAtOnce, true, PopupSaveMe::CAPTION_AD, true}}) {
        SCOPED_TRACE(c.caption);
        Saved().currentStage = 1;
        sequencer.loads = 0;
        world.Ads().mode = c.ads;
        // Both cases share one popup, and the refused press of the first case leaves it open.
        world.controller->HideAll();
        PopupSaveMe& popup = ShowSaveMe();
        ASSERT_TRUE(Visible(popup.btnSaveByAd));
        EXPECT_FALSE(Visible(popup.btnSaveByGold));
        EXPECT_FALSE(popup.GemBox->activeSelf());
        EXPECT_EQ(popup.btnSaveByAd->interactable, c.usable);
        EXPECT_EQ(TextOf(popup.saveByAdCaption), c.caption);
        popup.btnSaveByAd->onClick.Raise();
        EXPECT_EQ(!popup.isShown(), c.rescued);
        EXPECT_EQ(sequencer.loads, c.rescued ? 1 : 0);
        EXPECT_EQ(Saved().currentStage, 1);
        if (c.rescued) {
            EXPECT_EQ(world.Analytics().AdVideoPositionName, PopupSaveMe::AD_POSITION);
        }
    }
}

TEST_F(PopupSaveMeTest, ARewardThatArrivesAfterTheCountdownRanOutRescuesNothing) {
    Saved().currentStage = 2;
    world.Ads().mode = StandInAds::Mode::GrantLater;
    PopupSaveMe& popup = ShowSaveMe();
    popup.btnSaveByAd->onClick.Raise();
    // The limit lies beyond the first wait plus five seconds, so the countdown has time to run out
    // while the reward is withheld.
    ASSERT_TRUE(RunUntil([&] { return !popup.isShown(); }, 7.0));
    EXPECT_EQ(sequencer.loads, 1);
    world.Ads().Grant();
    EXPECT_EQ(sequencer.loads, 1) << "the level is already starting again from its first board";
    EXPECT_EQ(Saved().currentStage, 0);
}

}  // namespace
}  // namespace pw::test
