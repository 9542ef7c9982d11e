// The gem fly: how many icons a credit flies, the pool they come from, the gem
// box counting up to the true total, and the collect sound.
#include "meta/PopupFixture.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace pw::test {
namespace {

TEST(GemFlyRuleTest, ACreditFliesOneIconPerGemsPerIconAndOneForWhatIsLeft) {
    struct Case {
        int gems, perIcon, icons;
    };
    const Case cases[] = {{0, 5, 0},     {4, 5, 1},      {50, 5, 10},    {100, 5, 20},   {104, 5, 21},
                          {105, 10, 11}, {150, 10, 15},  {300, 20, 15},  {500, 50, 10},  {2000, 100, 20}};
    for (const Case& c : cases) {
        EXPECT_EQ(PopupFullScreen::GemsPerIcon(c.gems), c.perIcon) << c.gems << " gems";
        EXPECT_EQ(PopupFullScreen::IconCount(c.gems), c.icons) << c.gems << " gems";
    }
}

TEST(GemFlyRuleTest, NoCreditFliesMoreThanTwentyOneIconsAndTheIconsCoverIt) {
    for (int gems = 1; gems <= 20000; ++gems) {
        const int step = PopupFullScreen::GemsPerIcon(gems);
        const int icons = PopupFullScreen::IconCount(gems);
        ASSERT_GE(step, 1) << gems;
        ASSERT_LE(icons, 21) << gems;
        // Every icon but the last stands for a whole step, the last for the rest.
        ASSERT_LT(step * (icons - 1), gems) << gems;
        ASSERT_GE(step * icons, gems) << gems;
    }
}

class GemFlyTest : public PopupTest {
protected:
    // The level-complete popup shown, its gem box laid out, nothing credited yet.
    PopupComplete& Shown() {
        PopupComplete& popup = world.Complete();
        popup.Show();
        host.Frame();
        return popup;
    }
    int IconObjects(const PopupFullScreen& popup) const {
        int n = 0;
        engine::Transform& t = popup.transform();
        for (int i = 0; i < t.childCount(); ++i) n += t.GetChild(i)->gameObject().name() == "IconGem" ? 1 : 0;
        return n;
    }
    int Collects() const {
        const auto& shots = world.Sound().oneShots;
        return static_cast<int>(std::count(shots.begin(), shots.end(), PopupFullScreen::COLLECT_SOUND));
    }
};

TEST_F(GemFlyTest, CreditingNothingFliesNoIconButStillPlaysTheCollectSound) {
    PopupComplete& popup = Shown();
    popup.EffCoinFlying(0, {540.0f, 900.0f}, false);
    host.Frame();
    EXPECT_EQ(popup.flyingCoinCount(), 0);
    EXPECT_EQ(IconObjects(popup), 0);
    host.Seconds(PopupFullScreen::COLLECT_SOUND_DELAY - 0.1);
    EXPECT_EQ(Collects(), 0);
    host.Seconds(0.2);
    EXPECT_EQ(Collects(), 1);
}

TEST_F(GemFlyTest, TheGemsAreCreditedSilentlyAtOnceAndTheIconsLandInTheGemBox) {
    User().SetGem(30);
    PopupComplete& popup = Shown();
    popup.EffCoinFlying(50, {540.0f, 900.0f}, false);
    EXPECT_EQ(world.root->silentCredits, std::vector<int>{50});
    EXPECT_EQ(User().Gem(), 80);
    host.Frame();
    EXPECT_EQ(popup.flyingCoinCount(), 10);
    // Mid-flight an icon is on its way; once all have landed none is left in the air.
    ASSERT_TRUE(RunUntil([&] { return popup.flyingCoinCount() == 0; }, 3.0));
    EXPECT_EQ(popup.coinPoolSize(), 10);

    // An icon set off again ends where the gem box is.
    popup.EffCoinFlying(5, {100.0f, 1500.0f}, true);
    engine::GameObject* icon = nullptr;
    for (int i = 0; i < popup.transform().childCount(); ++i) {
        engine::GameObject& child = popup.transform().GetChild(i)->gameObject();
        if (child.name() == "IconGem" && child.activeSelf()) icon = &child;
    }
    ASSERT_NE(icon, nullptr);
    const engine::Vector3 box = popup.GemBox->transform().position();
    RunUntil([&] { return !icon->activeSelf(); }, 3.0);
    EXPECT_NEAR(icon->transform().position().x, box.x, 0.5f);
    EXPECT_NEAR(icon->transform().position().y, box.y, 0.5f);
    EXPECT_EQ(User().Gem(), 80) << "a silent flight credits nothing itself";
}

TEST_F(GemFlyTest, IconsBeyondThePoolAreMadeFreshAndDestroyedOnArrival) {
    PopupComplete& popup = Shown();
    popup.EffCoinFlying(104, {540.0f, 900.0f}, false);  // 21 icons
    host.Frame();
    EXPECT_EQ(popup.flyingCoinCount(), 21);
    EXPECT_EQ(IconObjects(popup), 21);
    ASSERT_TRUE(RunUntil([&] { return popup.flyingCoinCount() == 0; }, 3.0));
    host.Frame();  // destroyed at the end of the frame they land in
    EXPECT_EQ(popup.coinPoolSize(), 20);
    EXPECT_EQ(IconObjects(popup), 20);

    // Two credits at once: the pool's 20, then fresh ones that do not stay.
    popup.EffCoinFlying(104, {540.0f, 900.0f}, false);
    popup.EffCoinFlying(50, {540.0f, 900.0f}, false);
    host.Frame();
    EXPECT_EQ(popup.flyingCoinCount(), 31);
    EXPECT_EQ(IconObjects(popup), 31);
    ASSERT_TRUE(RunUntil([&] { return popup.flyingCoinCount() == 0; }, 3.0));
    host.Frame();
    EXPECT_EQ(popup.coinPoolSize(), 20);
    EXPECT_EQ(IconObjects(popup), 20);
}

TEST_F(GemFlyTest, ASecondCreditRestartsTheCountFromTheFirstsTotalAndEndsAtTheTrueTotal) {
    User().SetGem(100);
    PopupComplete& popup = Shown();
    ASSERT_EQ(TextOf(popup.GemValue), "100");
    std::vector<int> seen;
    auto watch = [&](double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            host.Frame();
            seen.push_back(std::stoi(TextOf(popup.GemValue)));
        }
    };
    popup.EffCoinFlying(50, {540.0f, 900.0f}, false);
    EXPECT_EQ(popup.currentGem(), 150);
    watch(0.5);  // the first count is still waiting to start
    popup.EffCoinFlying(50, {540.0f, 900.0f}, false);
    EXPECT_EQ(popup.currentGem(), 200);
    watch(2.5);
    EXPECT_EQ(seen.back(), 200);
    // The first count never ran: nothing between the old total and the first's.
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](int v) { return v > 100 && v < 150; }));
    // The second counted up from 150, and never went down.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](int v) { return v > 150 && v < 200; }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace
}  // namespace pw::test
