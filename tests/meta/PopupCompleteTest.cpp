// The level-complete popup: one payout, the level's gems or the advertised
// reward instead, and the level-won chain after it.
#include "meta/PopupFixture.h"

#include "common/MyFunc.h"
#include "world/scenery/ConfettiRain.h"

namespace pw::test {
namespace {

class PopupCompleteTest : public PopupTest {
protected:
    // Returns the same popup object at each call, so a test that shows it repeatedly also checks
    // that a new show resets what the last one left.
    PopupComplete& ShowComplete(bool isGetReward = false) {
        world.controller->ShowPopupComplete(isGetReward);
        host.Frame();  // its first frame wires the buttons
        return world.Complete();
    }
    // Looks at the button's own active flag, not its parents', and counts an unset reference as
    // not visible.
    static bool Visible(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(PopupCompleteTest, ThePayoutIsTheLevelsGemsOrTheAdvertisedRewardInstead) {
    struct Case {
        const char* name;
        StandInAds::Mode ads;
        bool pressMoreGem;
        bool moreGemUsable;
        int paid;
        const char* caption;
    };
    // The advertised reward replaces the level's: from 10 gems the totals are 60 or 160, never
    // 210. In the second row the ad service refuses, nothing is paid and the total stays 10.
    const Case cases[] = {
        {"no ad service ready, the level's reward", StandInAds::Mode::Unavailable, false, false, 50,
         PopupComplete::CAPTION_NO_AD},
        {"no ad ready, the ad button does nothing", StandInAds::Mode::Unavailable, true, false, 0,
         PopupComplete::CAPTION_NO_AD},
        {"ads ready, the level's reward", StandInAds::Mode::GrantAtOnce, false, true, 50, PopupComplete::CAPTION_AD},
        {"ads ready, the advertised reward", StandInAds::Mode::GrantAtOnce, true, true, 150, PopupComplete::CAPTION_AD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().SetGem(10);
        // Set before the popup shows, since the button's state and caption are checked right after
        // the show, before any click.
        world.Ads().mode = c.ads;
        world.Analytics().events.clear();
        world.controller->HideAll();
        // The sequencer's counter runs on through all the cases, so each one compares with the
        // value it started from.
        const int nextLevels = sequencer.nextLevels;
        PopupComplete& popup = ShowComplete();
        ASSERT_TRUE(Visible(popup.BtnMoreGem));
        ASSERT_TRUE(Visible(popup.BtnSkip));
        EXPECT_EQ(popup.BtnMoreGem->interactable, c.moreGemUsable);
        EXPECT_EQ(TextOf(popup.moreGemCaption), c.caption);
        EXPECT_EQ(TextOf(popup.defaultReceiveGemText), "50");
        EXPECT_EQ(TextOf(popup.moreGemText), "150");

        (c.pressMoreGem ? popup.BtnMoreGem : popup.BtnSkip)->onClick.Raise();
        // The click was raised on the event itself and not by a touch, so the handler ran even
        // where the button is not interactable; the second row relies on that.
        EXPECT_EQ(User().Gem(), 10 + c.paid);
        if (c.paid == 0) {
            EXPECT_TRUE(Visible(popup.BtnSkip)) << "the player can still take the level's reward";
            EXPECT_FALSE(popup.paid());
            // Without a payout no chain starts, so there is no next level to wait for.
            continue;
        }
        EXPECT_TRUE(popup.paid());
        EXPECT_FALSE(Visible(popup.BtnMoreGem));
        EXPECT_FALSE(Visible(popup.BtnSkip));
        // The label that offered 50 now shows what was really paid, 150 after an advertisement.
        EXPECT_EQ(TextOf(popup.defaultReceiveGemText), std::to_string(c.paid));
        EXPECT_EQ(world.Analytics().events.back(), "earn WinLevel Gem " + std::to_string(c.paid));
        if (c.pressMoreGem) {
            EXPECT_EQ(world.Analytics().AdVideoPositionName, PopupComplete::AD_POSITION);
        }
        // Nothing else queued: the next level follows 2.5 s after the payout.
        host.Seconds(PopupComplete::NEXT_ACTION_DELAY - 0.1);
        EXPECT_EQ(sequencer.nextLevels, nextLevels);
        // The two checks stand 0.1 s before and 0.1 s after the delay, which catches a chain that
        // starts too early as well as one that never starts.
        host.Seconds(0.2);
        EXPECT_EQ(sequencer.nextLevels, nextLevels + 1);
        EXPECT_EQ(TextOf(popup.GemValue), MyFunc::FormatMoney(10 + c.paid)) << "the gem box shows the true total";
    }
}

TEST_F(PopupCompleteTest, ARewardThatArrivesAfterTheLevelsOwnPayoutIsNotPaidAgain) {
    User().SetGem(0);
    world.Ads().mode = StandInAds::Mode::GrantLater;
    PopupComplete& popup = ShowComplete();
    popup.BtnMoreGem->onClick.Raise();  // the advertisement is still playing...
    EXPECT_EQ(User().Gem(), 0);
    popup.BtnSkip->onClick.Raise();     // ...when the level's own reward is taken
    EXPECT_EQ(User().Gem(), 50);
    world.Ads().Grant();
    EXPECT_EQ(User().Gem(), 50) << "a level pays either reward, never both";
    host.Seconds(PopupComplete::NEXT_ACTION_DELAY + 0.5);
    // Exactly one: the late reward must not start a second chain either.
    EXPECT_EQ(sequencer.nextLevels, 1);
}

TEST_F(PopupCompleteTest, ShowingReportsTheLevelsEnd) {
    User().SetCurrentLevel(6);
    ShowComplete();
    ASSERT_FALSE(world.Analytics().events.empty());
    // The record holds 6, counted from 0, and the event reports 7. It has to be the first event of
    // the show.
    EXPECT_EQ(world.Analytics().events.front(), "level_end 7 1");
}

TEST_F(PopupCompleteTest, TheChainAfterThePayoutIsTheChestsThenThePrizeThenTheNextLevel) {
    // The chest and prize screens are other popups' work; plain ones stand in.
    world.controller->PopupOpenChest = world.AddPopup("PopupOpenChest");
    // AddPopup only creates the object; the controller knows it once its slot is assigned, as
    // here.
    world.controller->PopupGetPrize = world.AddPopup("PopupGetPrize");
    struct Case {
        int keys;
        bool isGetReward;
        bool chest, prize;
    };
    // Three keys are enough for the chests and two are not. With 3 keys on a prize level the order
    // is chests, prize, next level; with 2 keys on a plain level the next level follows at once.
    for (const Case& c : {Case{3, true, true, true}, Case{5, false, true, false}, Case{2, true, false, true},
                          Case{2, false, false, false}}) {
        SCOPED_TRACE("keys " + std::to_string(c.keys) + (c.isGetReward ? ", prize level" : ""));
        world.controller->HideAll();
        // Popups, queue and counter are shared by the cases, so an entry left waiting would come
        // up in the next one.
        world.controller->PopupQueue.clear();
        sequencer.nextLevels = 0;
        User().SetKey(c.keys);
        PopupComplete& popup = ShowComplete(c.isGetReward);
        // The key test is made now: keys spent before the chain gets there change nothing.
        User().SetKey(0);
        popup.BtnSkip->onClick.Raise();
        host.Seconds(PopupComplete::NEXT_ACTION_DELAY + 0.1);

        PopupFullScreen* chest = world.controller->PopupOpenChest.Get();
        PopupFullScreen* prize = world.controller->PopupGetPrize.Get();
        EXPECT_EQ(chest->isShown(), c.chest);
        EXPECT_EQ(prize->isShown(), c.prize && !c.chest) << "the prize waits behind the chests";
        if (c.chest) {
            // Leaving a screen is played by taking the next entry of the queue. When nothing is
            // left in it, the same call leads to the next level.
            world.controller->ProcessNext();  // the player leaves the chests
            EXPECT_EQ(prize->isShown(), c.prize);
        }
        if (c.prize) {
            // The next level must not start while the prize is still on screen.
            EXPECT_EQ(sequencer.nextLevels, 0);
            world.controller->ProcessNext();  // and the prize
        }
        EXPECT_EQ(sequencer.nextLevels, 1);
        EXPECT_TRUE(popup.isShown()) << "the chain does not hide the level-complete popup";
    }
}

TEST_F(PopupCompleteTest, TheWinConfettiRainsWhileThePopupIsUp) {
    PopupComplete& popup = ShowComplete();
    ASSERT_EQ(popup.winConffettiList.size(), 1u);
    auto* rain = popup.gameObject().GetComponentInChildren<ConfettiRain>();
    ASSERT_NE(rain, nullptr);
    // Looping, so the rain goes on for as long as the popup stays; the piece count after a second
    // shows that it really emits.
    EXPECT_TRUE(rain->isLooping());
    host.Seconds(1.0);
    EXPECT_GT(rain->pieceCount(), 0);
}

}  // namespace
}  // namespace pw::test
