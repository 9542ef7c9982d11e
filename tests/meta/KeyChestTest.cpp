// The key chests: a key a chest, the grand prize once a visit and by the ninth
// chest at the latest, its chance growing with every advertisement for more keys,
// the gem pile when every obtainable skin is owned, and the visit in the level-won chain.
#include "meta/SkinsFixture.h"

#include "common/ButtonAd.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "meta/Chest.h"
#include "meta/KeyBox.h"

namespace pw::test {
namespace {

class KeyChestTest : public SkinsPopupTest {
protected:
    // Hiding everything first lets a looping test start a new visit while the last one is still
    // open. The keys are saved before Show, since the visit takes its keys from them.
    PopupOpenChest& Visit(int keys) {
        User().SetKey(keys);
        world.controller->HideAll();
        Chests().Show();
        host.Frame();  // the buttons are wired on the first frame
        return Chests();
    }
    static void Press(Chest& chest) { chest.gameObject().GetComponent<engine::Button>()->onClick.Raise(); }
    // Counts from zero in grid order, while OpenAll reports places from one.
    static Chest& ChestAt(PopupOpenChest& p, int i) { return *p.chests()[static_cast<std::size_t>(i)].Get(); }
    // Opens every chest in grid order, watching for more keys whenever they run out;
    // the place (1 to 9) of the chest that held the grand prize, 0 if none did.
    int OpenAll(PopupOpenChest& p) {
        int at = 0;
        for (int i = 0; i < PopupOpenChest::NUMBER_CHEST; ++i) {
            // With three keys at the start, this refills before the fourth and the seventh chest.
            // It needs ads that grant at once; otherwise the remaining presses open nothing.
            if (p.currentKeys() == 0) p.getMoreKeysButton->onClick.Raise();
            Press(ChestAt(p, i));
            if (UnlockSkin().isShown()) UnlockSkin().Hide();
            // Only the first sighting is recorded, because the flag stays set for the rest of the
            // visit.
            if (at == 0 && p.alreadyGetSpecial()) at = i + 1;
        }
        return at;
    }
    std::string GroupState() const { return Chests().buttonGroupAnimator->currentStateName(); }
};

TEST_F(KeyChestTest, TheGrandPrizeTurnsUpOnceAVisitAndByTheNinthChestAtTheLatest) {
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    struct Case {
        const char* name;
        int percent, increase;
        bool alwaysNinth;
    };
    // With both numbers at zero the chance never grows, so only the ninth-chest guarantee can
    // produce the prize.
    for (const Case& c : {Case{"the shipped odds", 1, 30, false}, Case{"no chance at all before the ninth", 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        ConfigGame::GrandPrizePercent = c.percent;
        ConfigGame::GrandPrizePercentIncreasePerAds = c.increase;
        int early = 0;
        for (std::uint64_t seed = 1; seed <= 80; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            // Seeding comes before the visit starts, so its random draws repeat from run to run.
            engine::Random::Seed(seed);
            // Without this reset the skins won under earlier seeds would pile up until none was
            // left to win, and the prize would turn into gems.
            Saved().unlockedSkins = {SkinCatalogue::DEFAULT_SKIN};
            PopupOpenChest& p = Visit(3);
            ASSERT_EQ(p.grandPrizeType(), GrandPrizeType::Skin);
            // Read before any chest is opened, to be compared with what is unlocked afterwards.
            const std::string prize = p.specialSkin();
            const int at = OpenAll(p);
            ASSERT_GE(at, 1);
            EXPECT_LE(at, PopupOpenChest::NUMBER_CHEST);
            if (at < PopupOpenChest::NUMBER_CHEST) ++early;
            if (c.alwaysNinth) {
                EXPECT_EQ(at, PopupOpenChest::NUMBER_CHEST);
            }
            EXPECT_EQ(std::count(Saved().unlockedSkins.begin(), Saved().unlockedSkins.end(), prize), 1)
                << "one grand prize a visit";
            EXPECT_EQ(Saved().selectedSkin, prize);
            EXPECT_EQ(GroupState(), PopupOpenChest::POC_DONE) << "the last key on the ninth chest";
        }
        // With 1 % then 31 % then 61 % a chest, most visits find it before the ninth.
        if (!c.alwaysNinth) {
            // The chance of missing in the first eight chests is 0.99^3 x 0.69^3 x 0.39^2, about
            // 0.05, so about 76 of the 80 visits should find the prize early; 60 leaves a wide
            // margin.
            EXPECT_GT(early, 60);
        }
    }
}

TEST_F(KeyChestTest, ASkinGrandPrizeIsWornAtOnceAndCelebrated) {
    // A certain prize makes the first chest pressed the winning one, wherever it is in the grid.
    ConfigGame::GrandPrizePercent = 100;
    PopupOpenChest& p = Visit(3);
    const std::string prize = p.specialSkin();
    ASSERT_FALSE(prize.empty());
    EXPECT_FALSE(SkinsManager::IsOwned(prize));
    Press(ChestAt(p, 4));
    EXPECT_EQ(Saved().selectedSkin, prize);
    EXPECT_EQ(Saved().unlockedSkins.back(), prize);
    EXPECT_TRUE(UnlockSkin().isShown());
    EXPECT_EQ(UnlockSkin().skin(), prize);
    EXPECT_TRUE(p.isShown()) << "the chests stay under the celebration";
    EXPECT_EQ(p.specialChest(), &ChestAt(p, 4));
    EXPECT_TRUE(ChestAt(p, 4).skinIcon->gameObject().activeSelf());
    // The chance is still 100 percent here, so only the once-a-visit rule keeps this chest from
    // paying the prize again.
    Press(ChestAt(p, 5));
    EXPECT_EQ(std::count(Saved().unlockedSkins.begin(), Saved().unlockedSkins.end(), prize), 1)
        << "every further chest of the visit is a normal one";
}

TEST_F(KeyChestTest, WithEveryObtainableSkinOwnedTheGrandPrizeIsTheGemPile) {
    OwnEverySkin();
    // Kept to show at the end of each visit that the gem pile leaves the skin list untouched.
    const std::vector<std::string> owned = Saved().unlockedSkins;
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::Seed(seed);
        // Starting from zero makes the final balance equal to what this visit paid.
        User().SetGem(0);
        PopupOpenChest& p = Visit(3);
        ASSERT_EQ(p.grandPrizeType(), GrandPrizeType::Coin);
        EXPECT_TRUE(p.specialCoin->activeSelf());
        EXPECT_FALSE(p.specialSkinImage->gameObject().activeSelf());
        // The pile is a multiple of 50 from 100 to 500, both ends allowed.
        EXPECT_EQ(p.specialPrize() % 50, 0);
        EXPECT_GE(p.specialPrize(), 100);
        EXPECT_LE(p.specialPrize(), 500);
        int paid = 0;
        OpenAll(p);
        // The winning chest's coin holds the pile by now, so summing all nine covers the prize
        // without adding it separately.
        for (const auto& chest : p.chests()) paid += chest->coin;
        EXPECT_EQ(User().Gem(), paid) << "the nine chests' gems, the pile among them";
        EXPECT_EQ(p.specialChest()->coin, p.specialPrize());
        EXPECT_FALSE(UnlockSkin().isShown());
        EXPECT_EQ(Saved().unlockedSkins, owned);
    }
}

TEST_F(KeyChestTest, EachKeyOpensOneChestAndKeysNotUsedStaySaved) {
    PopupOpenChest& p = Visit(5);
    // A visit takes at most three keys: of the five saved, three are spent here and two remain.
    EXPECT_EQ(p.currentKeys(), 3);
    EXPECT_EQ(GroupState(), PopupOpenChest::POC_SHOW_KEY_BOX);
    for (int i = 0; i < 3; ++i) Press(ChestAt(p, i));
    EXPECT_EQ(User().Key(), 2);
    EXPECT_EQ(p.chestOpened(), 3);
    EXPECT_EQ(GroupState(), PopupOpenChest::POC_OUT_OF_KEY);
    EXPECT_TRUE(p.continueButton->gameObject().activeSelf());
    EXPECT_TRUE(p.getMoreKeysButton->gameObject().activeSelf());

    // Without keys: a closed chest stays closed and pays nothing; an open one ignores the press.
    const int gems = User().Gem();
    // Chest 3 is still closed and chest 0 already open, which covers both ways a press can be
    // refused.
    Press(ChestAt(p, 3));
    Press(ChestAt(p, 0));
    EXPECT_FALSE(ChestAt(p, 3).IsOpen());
    EXPECT_EQ(p.chestOpened(), 3);
    EXPECT_EQ(User().Key(), 2);
    // Leaves time for a late payment to show. The balance was read with no frame run since the
    // presses, so this also shows that the three opened chests had paid at once.
    host.Seconds(3.0);
    EXPECT_EQ(User().Gem(), gems);
}

TEST_F(KeyChestTest, MoreKeysThatCannotBeHadChangeNothing) {
    // GrantLater leaves the reward waiting in `pending`, and it is never run here, which stands
    // for a video closed too early.
    for (StandInAds::Mode mode : {StandInAds::Mode::Unavailable, StandInAds::Mode::GrantLater}) {
        SCOPED_TRACE(mode == StandInAds::Mode::Unavailable ? "no advertisement" : "closed before its reward");
        world.Ads().mode = mode;
        PopupOpenChest& p = Visit(3);
        for (int i = 0; i < 3; ++i) Press(ChestAt(p, i));
        const float chance = p.percentSpecial();
        p.getMoreKeysButton->onClick.Raise();
        EXPECT_EQ(p.currentKeys(), 0);
        EXPECT_EQ(User().Key(), 0);
        EXPECT_FLOAT_EQ(p.percentSpecial(), chance);
        EXPECT_EQ(GroupState(), PopupOpenChest::POC_OUT_OF_KEY);
        EXPECT_EQ(p.getMoreKeysButton->interactable, mode != StandInAds::Mode::Unavailable)
            << "the button says so while no ad service is ready";
        EXPECT_EQ(std::count(world.Analytics().events.begin(), world.Analytics().events.end(), "watched Key MoreKeys"), 0)
            << "no reward, no watched video";
        // Drops the waiting reward so that it cannot carry over beyond this case.
        world.Ads().pending = nullptr;
    }
}

TEST_F(KeyChestTest, EveryAdvertisementRefillsTheKeysAndRaisesTheChanceByItsStep) {
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    ConfigGame::GrandPrizePercent = 0;  // the prize waits for the ninth chest, so the keys can be counted
    PopupOpenChest& p = Visit(3);
    EXPECT_FLOAT_EQ(p.percentSpecial(), 0.0f);
    for (int ad = 1; ad <= 2; ++ad) {
        // The first round opens chests 0 to 2 and the second 3 to 5, so no press lands on an open
        // chest.
        for (int i = 0; i < 3; ++i) Press(ChestAt(p, (ad - 1) * 3 + i));
        // Cleared after the chests are opened, so the list compared below holds only what the
        // advertisement logged.
        world.Analytics().events.clear();
        world.Hud().adsTrigger = nullptr;
        p.getMoreKeysButton->onClick.Raise();
        EXPECT_EQ(world.Analytics().events, (std::vector<std::string>{"watched Key MoreKeys", "earn AddKeys Key 3"}));
        EXPECT_EQ(world.Hud().adsTrigger.Get(), p.getMoreKeysButton.Get()) << "the HUD shows this button loading";
        EXPECT_NE(ButtonAd::On(p.getMoreKeysButton.Get()), nullptr) << "which knows how to wait";
        // The step is set in percent but the chance is a fraction: from 0, a step of 30 gives 0.3
        // after one advertisement and 0.6 after two.
        EXPECT_FLOAT_EQ(p.percentSpecial(), 0.3f * static_cast<float>(ad));
        EXPECT_EQ(p.currentKeys(), 3);
        EXPECT_EQ(User().Key(), 3);
        EXPECT_EQ(GroupState(), PopupOpenChest::POC_SHOW_KEY_BOX);
        host.Seconds(0.5);
        EXPECT_EQ(p.keyBox->visibleKeys(), 3);
    }
    EXPECT_EQ(world.Analytics().AdVideoPositionName, PopupOpenChest::AD_POSITION);
}

TEST_F(KeyChestTest, ChestGemsFollowTheConfiguredBounds) {
    struct Case {
        int min, max;
    };
    // The upper bound is exclusive and gems come in fives, possibly rounded below the minimum by
    // less than 5. For 25 to 26 the only value that passes is 25; for 100 to 300 the largest is
    // 295.
    for (const Case& c : {Case{10, 50}, Case{25, 26}, Case{100, 300}}) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        ConfigGame::MinCoin = c.min;
        ConfigGame::MaxCoin = c.max;
        // Ten visits of nine chests give 90 amounts for each pair of bounds.
        for (int visit = 0; visit < 10; ++visit) {
            PopupOpenChest& p = Visit(3);
            ASSERT_EQ(p.chests().size(), 9u);
            for (const auto& chest : p.chests()) {
                EXPECT_EQ(chest->coin % 5, 0);
                EXPECT_LE(chest->coin, c.max - 1);
                EXPECT_GT(chest->coin, c.min - 5);
            }
        }
    }
}

TEST_F(KeyChestTest, EnoughKeysPutTheChestsIntoTheLevelWonChainAndContinueGoesOn) {
    User().SetKey(3);
    world.controller->ShowPopupComplete(false);
    host.Frame();
    world.Complete().BtnSkip->onClick.Raise();
    // The chests follow the level-complete popup only after its delay, so they are looked for once
    // it has passed.
    host.Seconds(PopupComplete::NEXT_ACTION_DELAY + 0.1);
    PopupOpenChest& p = Chests();
    ASSERT_TRUE(p.isShown());
    for (int i = 0; i < 3; ++i) Press(ChestAt(p, i));
    // The odds are the defaults and no seed is set, so a skin may or may not turn up; its
    // celebration is closed only if it did.
    if (UnlockSkin().isShown()) UnlockSkin().Hide();
    EXPECT_EQ(sequencer.nextLevels, 0);
    p.continueButton->onClick.Raise();
    // The next level is requested at the press itself, while the popup stays until its leave delay
    // has run.
    EXPECT_EQ(sequencer.nextLevels, 1);
    host.Seconds(PopupOpenChest::LEAVE_DELAY + 0.1);
    EXPECT_FALSE(p.isShown());
    EXPECT_EQ(p.chestOpened(), 0) << "a fresh grid for the next visit";
}

}  // namespace
}  // namespace pw::test
