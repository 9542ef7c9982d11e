// The skins: the catalogue and its rules, the player's skins on the saved record,
// the collection's slots and every way of buying, watching for and wearing one.
#include "meta/SkinsFixture.h"

#include <algorithm>
#include <set>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "meta/SkinAvatar.h"
#include "meta/SkinPreview.h"

namespace pw::test {
namespace {

class SkinsTest : public SkinsPopupTest {
protected:
    PopupSkins& ShowSkins() {
        EXPECT_TRUE(world.controller->ShowSkinsPopup());
        host.Frame();  // the slots' first frame wires them
        return Skins();
    }
    // Fails with the id in the message when the collection has no such slot. An ASSERT macro
    // cannot be used here, since it returns without a value, so callers must pass an id the
    // catalogue holds.
    SkinSlot& SlotOf(const std::string& id) {
        SkinSlot* slot = Skins().Slot(id);
        EXPECT_NE(slot, nullptr) << id;
        return *slot;
    }
};

TEST_F(SkinsTest, ANewPlayerOwnsAndWearsTheStartingSkinAndTheCatalogueHoldsEveryRuledSkin) {
    EXPECT_EQ(SkinsManager::Worn(), SkinCatalogue::DEFAULT_SKIN);
    EXPECT_EQ(Saved().unlockedSkins, std::vector<std::string>{SkinCatalogue::DEFAULT_SKIN});
    std::set<std::string> ids;
    for (const CharacterSkin& skin : manager->skins()) ids.insert(skin.skin);
    // Together with the loop below, this says that exactly one skin of the catalogue has no rule
    // in the default configuration.
    EXPECT_EQ(ids.size(), ConfigGame::DefaultSkinConfig().size() + 1);
    for (const auto& [id, rule] : ConfigGame::DefaultSkinConfig()) EXPECT_TRUE(ids.count(id)) << id;
    // The set drops duplicates, so an id recorded twice would give more slots than ids and fail
    // here.
    EXPECT_EQ(ShowSkins().slots().size(), ids.size()) << "the collection has a slot per record";
}

TEST_F(SkinsTest, GetFindsAKnownIdAndWarnsOfAnUnknownOne) {
    auto warnings = [] {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : engine::Log::Recent())
            if (e.level == engine::LogLevel::Warning) out.push_back(e.text);
        return out;
    };
    // Whatever the fixture logged while it was built must not count as a warning of the lookup.
    engine::Log::ClearRecent();
    EXPECT_EQ(manager->Get("cowboy"), std::optional<std::string>("cowboy"));
    EXPECT_TRUE(warnings().empty());
    // Besides a plainly unknown id, the empty id and a different capital letter are tried: ids
    // match exactly, so "Cowboy" is not "cowboy".
    for (const char* unknown : {"viking", "", "Cowboy"}) {
        SCOPED_TRACE(unknown);
        engine::Log::ClearRecent();
        EXPECT_EQ(manager->Get(unknown), std::nullopt);
        EXPECT_EQ(manager->GetSkin(unknown), nullptr);
        // Two equal warnings, because Get and GetSkin were each called once and each reports the
        // miss. The log is cleared for every id, so the count does not add up over the loop.
        EXPECT_EQ(warnings(), std::vector<std::string>(2, std::string("No character skin found for skin ") + unknown));
    }
}

TEST_F(SkinsTest, ARandomSkinNotOwnedIsNeverAnOwnedOneAndNoneWhenEveryObtainableSkinIsOwned) {
    Saved().unlockedSkins = {SkinCatalogue::DEFAULT_SKIN, "squid", "cowboy"};
    std::set<std::string> drawn;
    // The draw is random, so it is repeated until a missing skin would be very unlikely. With
    // twenty skins left and equal odds, a given one would be missed with a chance of 0.95^400,
    // about one in a billion.
    for (int i = 0; i < 400; ++i) {
        const std::optional<std::string> id = manager->GetRandomNotOwnedSkin();
        ASSERT_TRUE(id);
        EXPECT_FALSE(SkinsManager::IsOwned(*id)) << *id;
        drawn.insert(*id);
    }
    EXPECT_EQ(drawn.size(), manager->skins().size() - 3) << "every skin not owned can be drawn";
    // This appends to the list, so the three ids owned already now stand in it twice. The draw
    // must still find nothing left.
    OwnEverySkin();
    EXPECT_EQ(manager->GetRandomNotOwnedSkin(), std::nullopt);
    EXPECT_EQ(manager->GetRandomNotOwned(), nullptr);
}

TEST_F(SkinsTest, EachSlotShowsItsSkinsStateAndTheRuleInForceWhenTheCollectionOpens) {
    // Rules arrive from the remote configuration after the catalogue is made; they apply.
    ConfigGame::SkinConfig["cowboy"] = {UnlockType::Gold, 750};
    ConfigGame::SkinConfig["squid"] = {UnlockType::Video, 0};
    ConfigGame::SkinConfig.Erase("devil");
    // The record is set before the collection opens, because the slots are expected to show the
    // state found at that moment.
    Saved().unlockedSkins = {SkinCatalogue::DEFAULT_SKIN, "pirate", "ninja01"};
    Saved().selectedSkin = "pirate";
    struct Case {
        const char* id;
        SkinSlot::ButtonKind button;
        const char* label;
        bool lock, worn, highlighted;
    };
    // One case for each kind of button. The cowboy's 750 differs from its usual price of 500, so a
    // slot that kept the rule from before the change would fail.
    const Case cases[] = {
        {"cowboy", SkinSlot::ButtonKind::Gold, "750", true, false, false},
        {"devil", SkinSlot::ButtonKind::Gold, "500", true, false, false},  // no rule: 500 gems
        {"squid", SkinSlot::ButtonKind::Ads, SkinSlot::ADS_PROGRESS, true, false, false},
        {"ninja01", SkinSlot::ButtonKind::Use, SkinSlot::USE_LABEL, false, false, false},
        {"pirate", SkinSlot::ButtonKind::None, "", false, true, true},
    };
    ShowSkins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SkinSlot& slot = SlotOf(c.id);
        EXPECT_EQ(slot.buttonKind(), c.button);
        EXPECT_EQ(slot.buttonLabel(), c.label);
        EXPECT_EQ(slot.lockIcon->activeSelf(), c.lock);
        EXPECT_EQ(slot.selectedStatus->activeSelf(), c.worn);
        EXPECT_EQ(slot.highlighted(), c.highlighted);
        // The slot of the worn skin has no button at all, rather than a disabled one, so its
        // reference is null and must be checked before it is pressed.
        EXPECT_EQ(bool(slot.button), c.button != SkinSlot::ButtonKind::None);
    }
    // The collection opens with the worn skin previewed, so the stickman and the highlight both
    // start on the pirate.
    EXPECT_EQ(Skins().previewed(), "pirate");
    EXPECT_EQ(Skins().character->skeleton().skinName(), "pirate");
    EXPECT_EQ(Skins().character->animationName(), SkinPreview::IDLE);
}

TEST_F(SkinsTest, APurchaseThatCannotBePaidChangesNothing) {
    struct Case {
        const char* name;
        const char* id;
        int gems;
        StandInAds::Mode ads;
    };
    // The cowboy costs 500, so 499 is the nearest amount that must fail. The advertisement cases
    // hold 5000 gems, which shows that a skin unlocked by video does not fall back on gems.
    const Case cases[] = {
        {"gems one short of the price", "cowboy", 499, StandInAds::Mode::GrantAtOnce},
        {"no gems at all", "baseball", 0, StandInAds::Mode::GrantAtOnce},
        {"no advertisement to be had", "squid", 5000, StandInAds::Mode::Unavailable},
        {"an advertisement closed before its reward", "knight", 5000, StandInAds::Mode::GrantLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed purchase leaves the collection open, so each case closes it first and opens it
        // anew.
        world.controller->HideAll();
        User().SetGem(c.gems);
        world.Ads().mode = c.ads;
        // A copy, not a reference: otherwise the comparison below would hold the record against
        // itself and could not fail.
        const SaveGameData before = Saved();
        PopupSkins& popup = ShowSkins();
        SlotOf(c.id).button->onClick.Raise();
        // Time passes so that a change made late, after the press itself, would be seen as well.
        host.Seconds(1.0);
        EXPECT_EQ(User().Gem(), c.gems);
        EXPECT_EQ(Saved().unlockedSkins, before.unlockedSkins);
        EXPECT_EQ(Saved().selectedSkin, before.selectedSkin);
        EXPECT_TRUE(popup.isShown()) << "the collection stays open";
        EXPECT_FALSE(UnlockSkin().isShown());
        EXPECT_FALSE(SlotOf(c.id).isOwned);
        world.Ads().pending = nullptr;  // that advertisement never pays
    }
}

TEST_F(SkinsTest, BuyingOrWatchingForASkinWearsItClosesTheCollectionAndCelebratesIt) {
    struct Case {
        const char* id;
        int gems;
        int gemsAfter;
    };
    // The cowboy is paid with gems, 620 - 500 = 120. The knight is paid with an advertisement, so
    // the 30 gems stay as they are.
    for (const Case& c : {Case{"cowboy", 620, 120}, Case{"knight", 30, 30}}) {
        SCOPED_TRACE(c.id);
        world.controller->HideAll();
        User().SetGem(c.gems);
        // The reward comes during the press itself, so the results can be read right after it
        // without running a frame.
        world.Ads().mode = StandInAds::Mode::GrantAtOnce;
        bool lobbyRefreshed = false;
        PopupSkins& popup = ShowSkins();
        // Stands in for the lobby, which wants to know when the collection closes. It refers to a
        // local of this loop pass.
        popup.HideCallback = [&] { lobbyRefreshed = true; };
        SlotOf(c.id).button->onClick.Raise();
        EXPECT_EQ(User().Gem(), c.gemsAfter);
        EXPECT_EQ(Saved().selectedSkin, c.id);
        EXPECT_EQ(Saved().unlockedSkins.back(), c.id);
        EXPECT_FALSE(popup.isShown());
        EXPECT_TRUE(lobbyRefreshed);
        EXPECT_TRUE(UnlockSkin().isShown());
        EXPECT_EQ(UnlockSkin().skin(), c.id);
        EXPECT_EQ(UnlockSkin().character->skeleton().skinName(), c.id) << "the stickman wears the new skin";
        EXPECT_EQ(UnlockSkin().character->animationName(), SkinPreview::IDLE);
        EXPECT_EQ(world.Sound().oneShots.back(), PopupUnlockSkin::FANFARE);

        // The callback must be dropped before the pass ends: the next HideAll would otherwise run
        // it on a variable that no longer exists.
        popup.HideCallback = nullptr;
        ShowSkins();
        EXPECT_TRUE(SlotOf(c.id).selectedStatus->activeSelf()) << "opened again, the new skin is worn";
        EXPECT_TRUE(SlotOf(c.id).highlighted());
        EXPECT_EQ(Skins().currentSelected(), &SlotOf(c.id));
    }
    // Still the first event after both purchases, so nothing was reported ahead of the cowboy's
    // payment.
    EXPECT_EQ(world.Analytics().events.front(), "spend UnlockSkin_Cowboy Gem 500");
    EXPECT_EQ(world.Analytics().AdVideoPositionName, "UnlockSkin_Knight");
}

TEST_F(SkinsTest, PressingASlotPreviewsItAndOnlyItsUseButtonWearsIt) {
    // Owned but not worn gives the devil's slot a Use button, while "angle" stays locked.
    Saved().unlockedSkins.push_back("devil");
    PopupSkins& popup = ShowSkins();
    SkinSlot& worn = SlotOf(SkinCatalogue::DEFAULT_SKIN);
    SkinSlot& devil = SlotOf("devil");
    SkinSlot& locked = SlotOf("angle");
    // The locked skin goes first, so that pressing the devil afterwards has a highlight to take
    // away from it.
    for (SkinSlot* pressed : {&locked, &devil}) {
        // This is the button on the slot's own object, which previews. The slot's button field is
        // a different one, for buying or using the skin.
        pressed->gameObject().GetComponent<engine::Button>()->onClick.Raise();
        EXPECT_EQ(popup.previewed(), pressed->skin.skin);
        EXPECT_EQ(popup.character->skeleton().skinName(), pressed->skin.skin) << "the stickman wears the preview";
        EXPECT_TRUE(pressed->highlighted());
        EXPECT_EQ(popup.currentSelected(), pressed);
        EXPECT_TRUE(worn.selectedStatus->activeSelf()) << "the worn skin keeps its mark";
        EXPECT_EQ(Saved().selectedSkin, SkinCatalogue::DEFAULT_SKIN);
    }
    EXPECT_FALSE(locked.highlighted()) << "one highlight at a time";

    devil.button->onClick.Raise();  // Use
    EXPECT_EQ(Saved().selectedSkin, "devil");
    EXPECT_TRUE(popup.isShown()) << "wearing keeps the collection open";
    EXPECT_TRUE(devil.selectedStatus->activeSelf());
    EXPECT_EQ(devil.buttonKind(), SkinSlot::ButtonKind::None);
    EXPECT_FALSE(worn.selectedStatus->activeSelf());
    // Wearing another skin swaps the two slots: the new one loses its button and the old one gets
    // Use back, since its skin is still owned.
    EXPECT_EQ(worn.buttonKind(), SkinSlot::ButtonKind::Use);
    EXPECT_EQ(popup.lastSlot(), &devil);
}

TEST_F(SkinsTest, TheSkinUnlockedPopupsHideActionRunsOnceWhenThePlayerGoesOn) {
    int runs = 0;
    ASSERT_TRUE(world.controller->ShowUnlockSkin("ninja02", [&] { ++runs; }));
    host.Frame();
    EXPECT_EQ(UnlockSkin().skin(), "ninja02");
    // The popup shows the name from the skin's record, not the id it was opened with.
    EXPECT_EQ(TextOf(UnlockSkin().characterName), "Blossom");
    EXPECT_EQ(runs, 0);
    UnlockSkin().BtnContinue->onClick.Raise();
    EXPECT_FALSE(UnlockSkin().isShown());
    EXPECT_EQ(runs, 1);
    UnlockSkin().Show();  // shown again by whoever, with no action of its own
    UnlockSkin().BtnContinue->onClick.Raise();
    EXPECT_EQ(runs, 1) << "a later show does not run the earlier action again";
}

TEST_F(SkinsTest, ASkinWithoutItsPictureShowsThePlainStickman) {
    // The record is made here by hand and is not in the catalogue, so the fallback depends on the
    // picture path alone.
    const CharacterSkin missing{"Nobody", "nobody", "Avatars/no_such_picture"};
    EXPECT_FALSE(SkinAvatar::Exists(missing.avatar));
    EXPECT_EQ(SkinAvatar::SpriteFor(&missing)->name(), SkinAvatar::FALLBACK);
    EXPECT_EQ(SkinAvatar::SpriteFor(nullptr)->name(), SkinAvatar::FALLBACK);
    // A path with a picture behind it gives that picture, which shows that the plain stickman is
    // not simply returned for every record made by hand.
    const CharacterSkin drawn{"Gem", "gem", "Shapes/Gem"};
    EXPECT_EQ(SkinAvatar::SpriteFor(&drawn)->name(), "Shapes/Gem");
}

}  // namespace
}  // namespace pw::test
