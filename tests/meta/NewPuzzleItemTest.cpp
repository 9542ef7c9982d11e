// The new-piece announcement: which piece a board offers for the first time,
// shown once per kind over the real levels that bring each one in, gone by
// itself after its hold and fade.
#include "level/LevelTestFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "level/NewPuzzleItemAnnouncer.h"
#include "meta/PopupFixture.h"
#include "meta/PopupNewPuzzleItem.h"

namespace pw::test {
namespace {

using Item = NewPuzzleItem;

std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

// Tests the choice alone, with no scene: the level's flagged piece is tried first, then the
// offered ones in order, and a piece whose name is in the announced list is passed over.
TEST(NewPuzzleItemAnnouncerTest, TheLevelsOwnPieceComesFirstThenTheBoardsAndNothingIsAnnouncedTwice) {
    struct Case {
        const char* name;
        std::vector<Item> offered;
        std::optional<Item> flagged;
        std::vector<std::string> announced;
        std::optional<Item> next;
    };
    // In the fourth row Weight is offered first but already announced, so Balloon is next. In the
    // fifth the flag and the offer are both Balloon, already announced, so there is no next piece.
    const Case cases[] = {
        {"nothing special", {}, std::nullopt, {}, std::nullopt},
        {"the first offered", {Item::Weight, Item::Balloon}, std::nullopt, {}, Item::Weight},
        {"the level's own first", {Item::Weight}, Item::Teleport, {}, Item::Teleport},
        {"past the announced", {Item::Weight, Item::Balloon}, std::nullopt, {"Weight"}, Item::Balloon},
        {"flag already announced", {Item::Balloon}, Item::Balloon, {"Balloon"}, std::nullopt},
        {"all announced", {Item::Teleport}, std::nullopt, {"Balloon", "Weight", "Teleport"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewPuzzleItemAnnouncer::NextToAnnounce(c.offered, c.flagged, c.announced), c.next) << c.name;
    }
}

class NewPuzzleItemTest : public LevelSceneTest {
protected:
    // The base sets up first, then the popups are built. Their root survives scene loads, so the
    // same popup serves each level opened in a test.
    void SetUp() override {
        LevelSceneTest::SetUp();
        world.Build(&sequencer);
    }
    PopupNewPuzzleItem& Popup() { return *world.controller->PopupNewPuzzleItem.Get(); }
    // The level opened at its first board, until play is open there.
    void Open(const std::string& level) {
        // Loads a level and runs it until play opens, for 20 seconds at most. The controller is
        // held through a Ref, so the wait condition reads false, not a dead pointer, if the object
        // is destroyed meanwhile.
        GameController* controller = Load(level);
        ASSERT_NE(controller, nullptr);
        engine::Ref<GameController> ref(controller);
        ASSERT_TRUE(RunUntil([&] { return ref && ref->playOpen(); }, 20.0));
        host.Frame();
    }

    // Declared before the world because the root keeps a plain pointer to it; members are
    // destroyed in reverse, so it outlasts the world.
    StandInSequencer sequencer;
    PopupWorld world;
};

TEST_F(NewPuzzleItemTest, EachPieceKindIsAnnouncedOnceOnTheFirstLevelThatOffersIt) {
    struct Case {
        const char* level;
        Item item;
        const char* name;
        // Names the one icon that should be active; the loop below checks that the other two are
        // off.
        engine::Ref<engine::GameObject> PopupNewPuzzleItem::*icon;
    };
    const Case cases[] = {{"Level5", Item::Weight, "Weight", &PopupNewPuzzleItem::weightIcon},
                          {"Level6", Item::Balloon, "气球", &PopupNewPuzzleItem::balloonIcon},
                          {"Level7", Item::Teleport, "Teleport", &PopupNewPuzzleItem::teleportIcon}};
    Open("Level1");
    EXPECT_FALSE(Popup().isShown()) << "bars and joints need no announcement";
    std::vector<std::string> announced;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        ASSERT_TRUE(Popup().isShown());
        EXPECT_EQ(Popup().item, c.item);
        EXPECT_EQ(TextOf(Popup().itemName), c.name);
        for (auto icon : {&PopupNewPuzzleItem::balloonIcon, &PopupNewPuzzleItem::weightIcon,
                          &PopupNewPuzzleItem::teleportIcon})
            EXPECT_EQ((Popup().*icon)->activeSelf(), icon == c.icon);
        // The expected list grows by one name per level, so the saved list is checked for order
        // and for repeats as well. It uses NewPuzzleItemName, not the text shown on the label.
        announced.emplace_back(NewPuzzleItemName(c.item));
        EXPECT_EQ(Saved().announcedPuzzleItems, announced);

        // It goes by itself: held, faded, hidden, and opaque for its next show.
        auto* layer = Popup().gameObject().GetComponent<engine::CanvasGroup>();
        // Lands halfway through the fade: still shown, already see-through. One more FADE carries
        // it half a fade past the end.
        host.Seconds(PopupNewPuzzleItem::HOLD + PopupNewPuzzleItem::FADE * 0.5);
        EXPECT_TRUE(Popup().isShown());
        EXPECT_LT(layer->alpha, 0.9f);
        host.Seconds(PopupNewPuzzleItem::FADE);
        EXPECT_FALSE(Popup().isShown());
        EXPECT_FLOAT_EQ(layer->alpha, 1.0f);

        // The same level again with the same save: the name stored the first time is what keeps
        // the popup away.
        Open(c.level);
        EXPECT_FALSE(Popup().isShown()) << "announced once, not at every attempt";
    }
}

}  // namespace
}  // namespace pw::test
