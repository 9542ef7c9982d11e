// The prize chest: the free first chest, the advertised ones, the odds, the gem
// prize when nothing of the drawn kind is left, and the decor prize that ends the
// level-won chain in the lobby.
#include "meta/DecorFixture.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "meta/PrizeChest.h"
#include "meta/LobbyLayout.h"
#include "meta/PopupGetPrize.h"
#include "meta/PopupUnlockDecor.h"
#include "meta/UILobbyController.h"

namespace pw::test {
namespace {

// The skin catalogue: a few skins, owned as the saved game record says.
class StandInSkins : public ISkinsManager {
public:
    // The order matters: the lookup below hands out the first skin not yet owned, so tests can
    // expect baseball, knight and ninja02 in turn.
    std::vector<std::string> skins{"baseball", "knight", "ninja02"};
    // Nothing is random here. With baseball owned the answer is knight, and with all three owned
    // it is empty, which is the case where the chest pays gems.
    std::optional<std::string> GetRandomNotOwnedSkin() override {
        const auto& owned = DataManager::Instance().SaveGameData().unlockedSkins;
        for (const std::string& s : skins) {
            if (std::find(owned.begin(), owned.end(), s) == owned.end()) return s;
        }
        return std::nullopt;
    }
    // An id outside the list gives an empty result, which the test with the missing free skin
    // relies on.
    std::optional<std::string> Get(const std::string& id) override {
        if (std::find(skins.begin(), skins.end(), id) == skins.end()) return std::nullopt;
        return id;
    }
};

// The popup controller as the prize chest reaches it through the root, writing
// down the skin-unlocked popups it is asked for (the rest goes to the real one).
class SkinPopupRecorder : public IPopupController {
public:
    // Has to be set before any forwarded call; the fixture's constructor does so before it puts
    // the recorder into the root.
    engine::Ref<PopupController> real;
    std::vector<std::string> unlockedSkins;
    // Kept instead of run, so the chain stands still at the skin popup until the test calls this.
    // A later request replaces it.
    std::function<void()> onSkinHidden;
    void ProcessNext() override { real->ProcessNext(); }
    void HideAll() override { real->HideAll(); }
    void ShowRatePopup() override {}
    void ShowNoInternetPopup() override {}
    void ShowLoadingPopup() override {}
    void HideLoadingPopup() override {}
    // Reports success without showing anything, so the caller goes on as if the popup were up.
    bool ShowUnlockSkin(const std::string& skinId, std::function<void()> onHide) override {
        unlockedSkins.push_back(skinId);
        onSkinHidden = std::move(onHide);
        return true;
    }
    // Decor popups are really shown, since the lobby test presses their continue button.
    bool ShowUnlockDecor(const std::string& id, std::function<void()> onHide) override {
        return real->ShowUnlockDecor(id, std::move(onHide));
    }
};

class PrizeChestTest : public DecorTest {
protected:
    // Runs after the base fixture has built the world, so the root and the controller already
    // exist. From here on the root hands out the recorder in place of the controller.
    PrizeChestTest() {
        engine::GameObject& go = world.root->gameObject();
        world.root->skins = go.AddComponent<StandInSkins>();
        recorder = go.AddComponent<SkinPopupRecorder>();
        recorder->real = world.controller;
        world.root->popups = recorder.Get();
    }
    // The controller's slot has the base popup type; the cast is needed to reach the chest's own
    // buttons and results.
    PopupGetPrize& Prize() const { return *dynamic_cast<PopupGetPrize*>(world.controller->PopupGetPrize.Get()); }
    PopupUnlockDecor& UnlockDecor() const {
        return *dynamic_cast<PopupUnlockDecor*>(world.controller->PopupUnlockDecor.Get());
    }
    static bool Visible(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }

    // A won prize level: the level-complete popup's payout, then the chain.
    void WinPrizeLevel() {
        world.controller->ShowPopupComplete(true);
        host.Frame();
        world.Complete().BtnSkip->onClick.Raise();
        // Allows half a second beyond the configured delay. A failed ASSERT returns only from this
        // helper, not from the test that called it, and it needs the helper to return void.
        ASSERT_TRUE(RunUntil([&] { return Prize().isShown(); }, PopupComplete::NEXT_ACTION_DELAY + 0.5));
        host.Frame();  // the chest's first frame wires its buttons
    }
    // A chest shown on its own, its chain ending in `ended`.
    void ShowChest(int& ended) {
        // The counter is captured by reference, so it must live until the chain has ended. With
        // nothing queued after the chest, moving on goes straight to this action.
        world.controller->FinalAction = [&ended] { ++ended; };
        Prize().Show();
        host.Frame();
    }
    void OwnEverySkin() { Saved().unlockedSkins = {"default_skin", "baseball", "knight", "ninja02"}; }
    void OwnEveryDecor() { Saved().unlockedDecors = Manager().AllDecorIds(); }

    engine::Ref<SkinPopupRecorder> recorder;
};

TEST_F(PrizeChestTest, TheFirstPrizeChestIsFreeAndAlwaysGivesTheConfiguredFreeSkin) {
    // Even odds that never draw a skin leave the first chest's skin alone.
    ConfigGame::GetPrizeConfigs = {0.0f, 1.0f};
    // An advertisement would be granted if asked for, so the zero count below shows that none was
    // requested.
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    WinPrizeLevel();
    PopupGetPrize& prize = Prize();
    EXPECT_TRUE(Visible(prize.BtnOpen));
    EXPECT_FALSE(Visible(prize.BtnSkip)) << "the first chest cannot be skipped";
    EXPECT_FALSE(prize.adsIcon->gameObject().activeSelf()) << "and shows no advertisement mark";

    prize.BtnOpen->onClick.Raise();
    EXPECT_EQ(world.Ads().shown, 0) << "the first chest costs nothing";
    EXPECT_TRUE(User().IsReceiveFreeSkin());
    EXPECT_EQ(Saved().selectedSkin, "baseball");
    EXPECT_NE(std::find(Saved().unlockedSkins.begin(), Saved().unlockedSkins.end(), "baseball"),
              Saved().unlockedSkins.end());
    EXPECT_EQ(recorder->unlockedSkins, std::vector<std::string>{"baseball"});
    EXPECT_FALSE(prize.isShown());
    // The chain waits for the skin popup to be left, although the chest itself is already hidden.
    EXPECT_EQ(sequencer.nextLevels, 0);
    recorder->onSkinHidden();  // the skin-unlocked popup's continue
    EXPECT_EQ(sequencer.nextLevels, 1) << "the chain moves on to the next level";

    // The next prize chest costs an advertisement, or is skipped.
    int ended = 0;
    ShowChest(ended);
    EXPECT_TRUE(Visible(prize.BtnSkip));
    EXPECT_TRUE(prize.adsIcon->gameObject().activeSelf());
    prize.BtnSkip->onClick.Raise();
    EXPECT_EQ(ended, 1);
    // The same popup object was opened earlier in this test, so this speaks for the new showing
    // only.
    EXPECT_FALSE(prize.opened());
}

TEST_F(PrizeChestTest, AFreeSkinMissingFromTheCatalogueMakesTheFirstChestPayGems) {
    ConfigGame::DefaultFreeSkin = "no_such_skin";
    User().SetGem(0);
    WinPrizeLevel();
    // Read after the level's own payout, so the difference below is the chest's payment alone.
    const int afterLevel = User().Gem();
    Prize().BtnOpen->onClick.Raise();
    // The free chest counts as used even though no skin came out of it.
    EXPECT_TRUE(User().IsReceiveFreeSkin());
    EXPECT_TRUE(recorder->unlockedSkins.empty());
    EXPECT_EQ(User().Gem() - afterLevel, Prize().lastGemPrize());
    EXPECT_GE(Prize().lastGemPrize(), 40);
}

TEST_F(PrizeChestTest, APrizeOfAKindWithNothingLeftPaysFortyToOneHundredEightyGemsAndMovesOn2Point5SecondsLater) {
    struct Case {
        const char* name;
        std::vector<float> odds;
        bool ownSkins;
        bool ownDecor;
    };
    const Case cases[] = {
        {"every skin owned, the odds draw skins", {1.0f, 0.0f}, true, false},
        {"every decor item owned, the odds draw decor", {0.0f, 1.0f}, false, true},
        {"everything owned, even odds", {0.5f, 0.5f}, true, true},
    };
    // With the free skin marked as received, the chest goes by the odds; otherwise the first
    // opening would give the configured skin.
    User().SetIsReceiveFreeSkin(true);
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigGame::GetPrizeConfigs = c.odds;
        // Ownership is reset for each case. Skins left over from the first case would otherwise
        // still be owned in the second, which is meant to lack only decor.
        Saved().unlockedSkins = {"default_skin"};
        Saved().unlockedDecors.clear();
        if (c.ownSkins) OwnEverySkin();
        if (c.ownDecor) OwnEveryDecor();
        // Repeated to sample the random amount: 40 to 180 in steps of 20 allows eight different
        // payouts.
        for (int visit = 0; visit < 12; ++visit) {
            int ended = 0;
            ShowChest(ended);
            const int before = User().Gem();
            Prize().BtnOpen->onClick.Raise();
            ASSERT_EQ(Prize().lastPrizeType(), std::nullopt) << "gems, not a prize";
            const int paid = Prize().lastGemPrize();
            EXPECT_EQ(User().Gem() - before, paid);
            EXPECT_GE(paid, 40);
            EXPECT_LE(paid, 180);
            EXPECT_EQ(paid % 20, 0);
            EXPECT_TRUE(Prize().isShown()) << "the chest stays while the gems fly";
            // The condition is never true, so this simply lets the time pass, up to 0.1 seconds
            // before the chain may move on.
            RunUntil([] { return false; }, PopupGetPrize::GEM_NEXT_DELAY - 0.1);
            EXPECT_EQ(ended, 0);
            // The window reaches from 0.1 seconds before the delay to 0.1 after it, so moving on
            // late fails as well as moving on early.
            EXPECT_TRUE(RunUntil([&] { return ended == 1; }, 0.2));
        }
        EXPECT_TRUE(recorder->unlockedSkins.empty());
        EXPECT_FALSE(Saved().lastUnlockDecor);
    }
}

TEST_F(PrizeChestTest, SkinOddsGiveEverySkinLeftThenGems) {
    ConfigGame::GetPrizeConfigs = {1.0f, 0.0f};
    User().SetIsReceiveFreeSkin(true);
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    // One visit more than the catalogue has skins: three give a skin each, the fourth finds none
    // left.
    for (int visit = 0; visit < 4; ++visit) {
        int ended = 0;
        ShowChest(ended);
        Prize().BtnOpen->onClick.Raise();
        if (visit < 3) {
            EXPECT_EQ(Prize().lastPrizeType(), PrizeType::Skin);
            // The chain goes on only through this callback; without the call the counter would
            // stay at 0.
            if (recorder->onSkinHidden) recorder->onSkinHidden();
            EXPECT_EQ(ended, 1);
        } else {
            // The end of the chain is not checked on this visit, because a gem prize moves on only
            // after its delay.
            EXPECT_EQ(Prize().lastPrizeType(), std::nullopt);
        }
    }
    EXPECT_EQ(recorder->unlockedSkins, (std::vector<std::string>{"baseball", "knight", "ninja02"}));
    EXPECT_EQ(Prize().chest->currentAnimation(), PrizeChest::ACTION) << "an advertised opening plays the chest";
}

TEST_F(PrizeChestTest, ADecorPrizeEndsTheChainInTheLobbyWithTheItemInItsPlace) {
    ConfigGame::GetPrizeConfigs = {0.0f, 1.0f};
    User().SetIsReceiveFreeSkin(true);
    world.Ads().mode = StandInAds::Mode::GrantAtOnce;
    // Registered before the chain starts, because the decor popup's continue button leads to this
    // scene.
    engine::SceneManager::Register("Lobby", [](engine::Scene&) { LobbyLayout::Build(); });
    WinPrizeLevel();
    Prize().BtnOpen->onClick.Raise();

    ASSERT_EQ(Prize().lastPrizeType(), PrizeType::Decor);
    // The saved id carries the prize from the chest to the lobby, which clears it once it has put
    // the item in place.
    ASSERT_TRUE(Saved().lastUnlockDecor);
    const std::string id = *Saved().lastUnlockDecor;
    const std::optional<DecorItem> item = Catalogue().Find(id);
    ASSERT_TRUE(item);
    EXPECT_EQ(Saved().unlockedDecors, std::vector<std::string>{id});
    EXPECT_FALSE(Prize().isShown());
    ASSERT_TRUE(UnlockDecor().isShown());
    // The popup shows the item's icon, whereas the room at the end shows its display sprite.
    EXPECT_EQ(UnlockDecor().decorImage->sprite, engine::Sprite::Load(item->icon));

    host.Frame();
    UnlockDecor().BtnContinue->onClick.Raise();
    // Exactly one win is booked, and its flag is false, which goes with no next level being
    // loaded.
    EXPECT_EQ(sequencer.wins, std::vector<bool>{false}) << "the level is booked as won";
    EXPECT_EQ(sequencer.nextLevels, 0) << "and the next level is not loaded";
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "Lobby"; }, 1.0));
    host.Frame();
    auto* lobby = engine::FindFirstObjectOfType<UILobbyController>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(Saved().lastUnlockDecor) << "applied once";
    EXPECT_EQ(Choice(item->category), id);
    DecorImage& place = *lobby->room.at(item->category).Get();
    // Has to be checked before settling, which lets the wipe finish.
    EXPECT_TRUE(place.isRunningEffect()) << "put in with the wipe";
    Settle();
    EXPECT_EQ(place.shownSprite(), engine::Sprite::Load(item->displaySprite));
}

}  // namespace
}  // namespace pw::test
