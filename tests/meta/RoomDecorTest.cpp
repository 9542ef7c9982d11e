// The room decoration: buying, choosing and clearing per category, and the
// purchases that cannot be paid.
#include "meta/DecorFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/DecorCategoryButton.h"

namespace pw::test {
namespace {

// The tests press the panel's tiles and tabs, then compare three things that must agree: the saved
// choice, the state of the tile and the picture shown in the room.
class RoomDecorTest : public DecorTest {
protected:
    // Opens the panel on `category`.
    void Open(DecorCategory category) {
        // The category is loaded only after the first frame, because the panel opens on the wall
        // by itself. The helper returns void because ASSERT_TRUE needs it.
        ASSERT_TRUE(world.controller->ShowDecorPopup());
        host.Frame();  // its first frame builds the tabs
        Manager().LoadDecorItems(category);
    }
    // Looks the tile up again on each call, so a check made after a purchase reads the panel's
    // current list. An index past the end throws.
    DecorItemButton& Tile(std::size_t i) { return *Manager().tiles().at(i).Get(); }
    // Needs a tile with an action button; the currently chosen tile has none, so it cannot be
    // pressed this way.
    static void Press(DecorItemButton& tile) { tile.button->onClick.Raise(); }
};

TEST_F(RoomDecorTest, ANewRoomShowsOnlyTheDefaultPicturesAndThePanelOpensOnTheWallAtFiveHundredGems) {
    for (DecorCategory category : DECOR_CATEGORIES) {
        SCOPED_TRACE(DecorCategoryName(category));
        // Only the wall and the floor have a picture of their own; an undecorated place of another
        // category shows no sprite.
        const bool hasDefault = category == DecorCategory::Wall || category == DecorCategory::Floor;
        EXPECT_EQ(Shown(category), hasDefault ? Place(category).defaultImage : nullptr);
        // The other tests use the first two items of a category, so they depend on this minimum.
        EXPECT_GE(Catalogue().OfCategory(category).size(), 3u);
    }
    ASSERT_TRUE(world.controller->ShowDecorPopup());
    host.Frame();
    EXPECT_EQ(Manager().shownCategory(), DecorCategory::Wall);
    ASSERT_EQ(Manager().tiles().size(), Catalogue().OfCategory(DecorCategory::Wall).size());
    for (const auto& tile : Manager().tiles()) {
        EXPECT_FALSE(tile->isOwned);
        EXPECT_EQ(tile->unlockType, UnlockType::Gold);
        EXPECT_EQ(TextOf(tile->button->gameObject().GetComponentInChildren<engine::Text>()), "500");
    }
    ASSERT_EQ(Manager().categoryButtons().size(), DECOR_CATEGORIES.size());
    // One tab is fully opaque, the one of the category shown, and the others are dimmed.
    for (const auto& tab : Manager().categoryButtons())
        EXPECT_FLOAT_EQ(tab->iconAlpha(), tab->category == DecorCategory::Wall ? 1.0f : DecorCategoryButton::UNSELECTED_ALPHA);
}

TEST_F(RoomDecorTest, ACategoryClearedWipesBackToItsDefaultAndCanBeChosenAgainForFree) {
    struct Case {
        DecorCategory category;
        bool hasDefault;
    };
    // One category with a default picture and one without, because clearing ends differently for
    // them.
    const Case cases[] = {{DecorCategory::Wall, true}, {DecorCategory::Carpet, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(DecorCategoryName(c.category));
        // Refilled for each case, so the purchase leaves 1200 - 500 = 700 both times.
        User().SetGem(1200);
        Open(c.category);
        DecorItemButton& first = Tile(0);
        // Copied before the press, so the later checks do not depend on the tile staying as it
        // was.
        const std::string id = first.item.id;
        const auto picture = engine::Sprite::Load(first.item.displaySprite);

        Press(first);  // buys it for 500 gems and chooses it
        EXPECT_EQ(User().Gem(), 700);
        EXPECT_TRUE(Tile(0).isOwned && Tile(0).isSelected);
        EXPECT_FALSE(Tile(0).button) << "the choice has no action button";
        EXPECT_EQ(Choice(c.category), id);
        EXPECT_TRUE(Place(c.category).isRunningEffect());
        Settle();
        EXPECT_EQ(Shown(c.category), picture);

        Manager().clearButton()->onClick.Raise();
        EXPECT_EQ(Choice(c.category), std::nullopt);
        EXPECT_TRUE(Tile(0).isOwned) << "ownership is never undone";
        EXPECT_FALSE(Tile(0).isSelected);
        Settle();
        EXPECT_EQ(Shown(c.category), c.hasDefault ? Place(c.category).defaultImage : nullptr);

        Press(Tile(0));  // owned: USE
        EXPECT_EQ(User().Gem(), 700) << "choosing an owned item costs nothing";
        EXPECT_EQ(Choice(c.category), id);
        Settle();
        EXPECT_EQ(Shown(c.category), picture);
        // A single entry shows that choosing the item again did not add it a second time.
        EXPECT_EQ(Saved().unlockedDecors, std::vector<std::string>{id});
        // Emptied so that the next case can again expect exactly one owned item.
        Saved().unlockedDecors.clear();
    }
}

TEST_F(RoomDecorTest, SwitchingBetweenOwnedItemsDuringAWipeEndsTheFirstAtOnceAndWipesToTheSecond) {
    // Pays for exactly two items at 500 each, so the third press has to be free.
    User().SetGem(1000);
    Open(DecorCategory::Sofa);
    Press(Tile(0));
    Settle();
    Press(Tile(1));
    // Stops halfway through the wipe. The mask's fill falls from 1 towards 0, so it must be below
    // 0.6 by now.
    RunUntil([] { return false; }, DecorImage::WIPE_TIME * 0.5);
    ASSERT_TRUE(Place(DecorCategory::Sofa).isRunningEffect());
    ASSERT_LT(Place(DecorCategory::Sofa).maskImage->fillAmount(), 0.6f);
    Press(Tile(0));  // owned already, mid-wipe
    // The new choice counts as the shown picture at once, although its wipe has only begun.
    EXPECT_EQ(Shown(DecorCategory::Sofa), engine::Sprite::Load(Tile(0).item.displaySprite));
    EXPECT_GT(Place(DecorCategory::Sofa).maskImage->fillAmount(), 0.9f) << "a fresh wipe starts";
    Settle();
    EXPECT_FALSE(Place(DecorCategory::Sofa).isRunningEffect());
    EXPECT_FLOAT_EQ(Place(DecorCategory::Sofa).baseImage->fillAmount(), 1.0f);
    EXPECT_EQ(Choice(DecorCategory::Sofa), Tile(0).item.id);
}

TEST_F(RoomDecorTest, APurchaseThatCannotBePaidChangesNothing) {
    struct Case {
        const char* name;
        UnlockRequirement requirement;
        StandInAds::Mode ads;
        int gems;
    };
    // The first two cases lack gems. The last two have 5000, which shows that gems do not stand in
    // for an advertisement; in the final one the reward is never granted.
    const Case cases[] = {
        {"one gem short of the price", {UnlockType::Gold, 500}, StandInAds::Mode::GrantAtOnce, 499},
        {"no gems for a configured price", {UnlockType::Gold, 80}, StandInAds::Mode::GrantAtOnce, 0},
        {"no advertisement to be had", {UnlockType::Video, 0}, StandInAds::Mode::Unavailable, 5000},
        {"the advertisement closed before its reward", {UnlockType::Video, 0}, StandInAds::Mode::GrantLater, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = Catalogue().OfCategory(DecorCategory::Table).at(1).id;
        ConfigGame::DecorConfig.Set(id, c.requirement);
        world.Ads().mode = c.ads;
        User().SetGem(c.gems);
        Open(DecorCategory::Table);
        // A copy, since a reference would compare the saved data with itself after the press.
        const SaveGameData before = Saved();
        const auto shownBefore = Shown(DecorCategory::Table);

        DecorItemButton& tile = Tile(1);
        // The panel must list items in catalogue order, or the configured requirement would belong
        // to another tile.
        ASSERT_EQ(tile.item.id, id);
        Press(tile);
        tile.gameObject().GetComponent<engine::Button>()->onClick.Raise();  // the tile itself
        Settle();

        EXPECT_EQ(User().Gem(), c.gems);
        EXPECT_EQ(Saved().unlockedDecors, before.unlockedDecors);
        EXPECT_EQ(Saved().SelectedDecors, before.SelectedDecors);
        EXPECT_FALSE(Tile(1).isOwned);
        EXPECT_FALSE(Tile(1).isSelected);
        EXPECT_EQ(Shown(DecorCategory::Table), shownBefore);
        // The message is built only when the check fails, so the first event is read only if there
        // is one.
        EXPECT_TRUE(world.Analytics().events.empty()) << world.Analytics().events.front();
        // Drops the withheld reward so it cannot outlast the case that asked for it.
        world.Ads().pending = nullptr;
    }
}

TEST_F(RoomDecorTest, AnAdvertisedItemIsGrantedAndChosenOnlyWhenTheRewardArrives) {
    const std::string id = Catalogue().OfCategory(DecorCategory::Light).at(0).id;
    ConfigGame::DecorConfig.Set(id, {UnlockType::Video, 0});
    world.Ads().mode = StandInAds::Mode::GrantLater;
    Open(DecorCategory::Light);
    Press(Tile(0));
    EXPECT_EQ(world.Analytics().AdVideoPositionName, "UnlockDecor_" + id);
    // At this point the advertisement has only been requested; nothing may be owned before the
    // reward comes.
    EXPECT_TRUE(Saved().unlockedDecors.empty());
    world.Ads().Grant();
    EXPECT_EQ(Saved().unlockedDecors, std::vector<std::string>{id});
    EXPECT_EQ(Choice(DecorCategory::Light), id);
    EXPECT_TRUE(Tile(0).isSelected);
}

TEST_F(RoomDecorTest, BuyingCountsThePanelsGemsDownByThePriceOverASecondAfterHalfASecond) {
    User().SetGem(1200);
    Open(DecorCategory::Floor);
    // Reads the text anew at each call, so it follows the running count.
    const auto shown = [&] { return TextOf(Manager().gemValue); };
    EXPECT_EQ(shown(), "1,200");
    Press(Tile(0));
    // Ends 0.05 seconds before the count begins, when the old amount must still stand.
    RunUntil([] { return false; }, DecorManager::COUNT_DELAY - 0.05);
    EXPECT_EQ(shown(), "1,200") << "the count waits half a second";
    // Reaches a point shortly before the middle of the count, where the amount must lie strictly
    // between 1200 and 700.
    RunUntil([] { return false; }, DecorManager::COUNT_TIME * 0.5);
    std::string digits = shown();
    // The comma has to go because std::stoi stops at it: "1,150" would be read as 1.
    std::erase(digits, ',');
    const int midway = std::stoi(digits);
    EXPECT_GT(midway, 700);
    EXPECT_LT(midway, 1200);
    // Adds up to 0.15 seconds past the end of the count, so the final amount must be exactly 1200
    // - 500.
    RunUntil([] { return false; }, DecorManager::COUNT_TIME * 0.5 + 0.2);
    EXPECT_EQ(shown(), "700");
}

}  // namespace
}  // namespace pw::test
