// The item tray on a board, played headless with scripted touches: buttons made
// from the board's stock, pieces pressed out of them and carried onto the board,
// counts that follow placements and returns, the group that shrinks away when
// nothing is left, and the row scrolled by its step buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "TrayFixture.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Joint.h"
#include "puzzle/tray/ScrollButton.h"
#include "puzzle/tray/TrayIcons.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;

namespace {

json Stock(std::initializer_list<std::pair<const char*, int>> lines) {
    json items = json::array();
    for (const auto& [id, amount] : lines) items.push_back({{"piece", id}, {"amount", amount}});
    return items;
}

std::string CounterText(const CreateButton* button) {
    return button && button->counterText ? button->counterText->text : std::string("?");
}

bool Shown(const CreateButton* button) { return button && button->gameObject().activeSelf(); }

float ScaleOf(const engine::Component* c) { return c->transform().localScale().x; }

TEST_F(TrayTest, OneButtonPerLineOfTheStockInOrder) {
    Build(Stock({{"road_horizontal", 3}, {"support_diag_right", 2}, {"joint", 4}, {"balloon", 0}}));
    std::vector<CreateButton*> buttons = tray->buttons();
    ASSERT_EQ(buttons.size(), 4u);
    const char* ids[] = {"road_horizontal", "support_diag_right", "joint", "balloon"};
    const int counts[] = {3, 2, 4, 0};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->createdId, ids[i]);
        EXPECT_EQ(buttons[i]->created, PieceCatalogue::TemplatePath(ids[i]));
        EXPECT_EQ(buttons[i]->count, counts[i]);
        EXPECT_EQ(CounterText(buttons[i]), std::to_string(counts[i]));
        EXPECT_EQ(buttons[i]->currentPuzzle.Get(), board);
        // The picture is the kind's icon, drawn as shape art.
        ASSERT_TRUE(buttons[i]->icon);
        ASSERT_NE(buttons[i]->icon->sprite, nullptr) << ids[i];
        EXPECT_EQ(buttons[i]->icon->sprite->name(), "Icons/" + std::string(ids[i]));
        EXPECT_TRUE(buttons[i]->icon->sprite->isShape());
    }
    EXPECT_EQ(buttons[2]->createdType, ConstructionType::Joint);
    EXPECT_EQ(buttons[0]->createdType, ConstructionType::Bar);
    EXPECT_EQ(parts.group->itemCount, 9);
    EXPECT_TRUE(hasJoint);
    // A line with nothing in it starts hidden at scale zero.
    EXPECT_FALSE(Shown(buttons[3]));
    EXPECT_EQ(buttons[3]->transform().localScale(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Shown(buttons[0]));
}

TEST_F(TrayTest, AStockWithoutJointKindsNeedsNoJointMarkers) {
    Build(Stock({{"road_horizontal", 3}, {"support_vertical", 1}}));
    EXPECT_FALSE(hasJoint);
}

// Amount 0 still counts as offering the kind.
TEST_F(TrayTest, AJointKindOfAmountZeroStillNeedsTheMarkers) {
    Build(Stock({{"road_horizontal", 3}, {"weight", 0}}));
    EXPECT_TRUE(hasJoint);
}

TEST_F(TrayTest, PressingAButtonAndDraggingOntoTheBoardPlacesAPieceAndCountsItOff) {
    Build(Stock({{"road_horizontal", 3}, {"joint", 2}}));
    CreateButton* road = Button("road_horizontal");
    Block* slot = Slot("Hoz-1-2");
    ASSERT_NE(slot, nullptr);

    // The press alone makes the piece and puts it in the hand; nothing is counted yet.
    host.TouchDown(CentreOf(road));
    host.Frame();
    Construction* held = board->currentPlaceObj();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->id, "road_horizontal");
    EXPECT_TRUE(held->isClickable);
    EXPECT_TRUE(held->rigidBody->isKinematic());
    EXPECT_FALSE(held->boxCollider->gameObject().activeSelf());
    EXPECT_EQ(held->transform().parent(), &board->transform());
    EXPECT_EQ(road->count, 3);
    // The tray does not scroll under a finger that carries a piece.
    EXPECT_FALSE(parts.scroll->enabled());

    host.TouchMoveWorld(FingerFor(slot->transform().position().xy()));
    host.Frame();
    EXPECT_TRUE(slot->isHighlighted());
    host.TouchUpWorld(FingerFor(slot->transform().position().xy()));
    host.Frame();

    ASSERT_TRUE(slot->bar);
    EXPECT_EQ(slot->bar.Get(), held);
    EXPECT_FALSE(board->currentPlaceObj());
    EXPECT_EQ(road->count, 2);
    EXPECT_EQ(CounterText(road), "2");
    EXPECT_EQ(parts.group->itemCount, 4);
    EXPECT_TRUE(parts.scroll->enabled());
}

TEST_F(TrayTest, APortalInTheHandStaysShownWithOnlyItsTriggerOff) {
    // A portal's trigger sits on the portal's own object, unlike a bar's collider:
    // switching the collider's object off would take the whole portal out of sight.
    Build(Stock({{"road_horizontal", 1}, {"portal", 1}}));
    DragFromTray("road_horizontal", "Hoz-0-2");
    host.TouchDown(CentreOf(Button("portal")));
    host.Frame();
    engine::Ref<Construction> held = board->currentPlaceObj();
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->boxCollider);
    EXPECT_EQ(&held->boxCollider->gameObject(), &held->gameObject());
    EXPECT_TRUE(held->gameObject().activeInHierarchy());
    EXPECT_FALSE(held->boxCollider->enabled()) << "touches go through the piece in the hand";

    Anchor* anchor = board->GetAnchor(1, 2);
    host.TouchMoveWorld(FingerFor(anchor->transform().position().xy()));
    host.Frame();
    host.TouchUpWorld(FingerFor(anchor->transform().position().xy()));
    host.Frame();
    ASSERT_TRUE(held);
    ASSERT_EQ(anchor->joints.size(), 1u);
    EXPECT_EQ(anchor->joints.front().Get(), held->joint.Get());
    EXPECT_TRUE(held->gameObject().activeInHierarchy());
    EXPECT_EQ(Button("portal")->count, 0);
}

TEST_F(TrayTest, APieceDroppedOffTheBoardFromTheTrayIsNotCounted) {
    Build(Stock({{"road_horizontal", 3}}));
    CreateButton* road = Button("road_horizontal");
    host.TouchDown(CentreOf(road));
    host.Frame();
    engine::Ref<Construction> held = board->currentPlaceObj();
    ASSERT_TRUE(held);
    host.TouchMoveWorld({1.0f, -6.0f});
    host.Frame();
    host.TouchUpWorld({1.0f, -6.0f});
    host.Frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(road->count, 3);
    EXPECT_EQ(parts.group->itemCount, 3);
}

TEST_F(TrayTest, ThePressThatCarriesAPieceDoesNotScrollTheRow) {
    // Twelve kinds: more than the row shows, so it could scroll.
    Build(Stock({{"road_horizontal", 3}, {"road_vertical", 1}, {"road_diag_left", 1}, {"road_diag_right", 1},
                 {"support_horizontal", 1}, {"support_vertical", 1}, {"support_diag_left", 1},
                 {"support_diag_right", 1}, {"joint", 1}, {"balloon", 1}, {"weight", 1}, {"portal", 1}}));
    const Vector2 before = parts.group->content->anchoredPosition();
    Vector2 from = CentreOf(Button("road_diag_right"));
    host.TouchDown(from);
    host.Frame();
    // Sideways along the row first, as a scroll would start, then up to the board.
    host.TouchMove({from.x - 200.0f, from.y});
    host.Frame();
    host.TouchMoveWorld(FingerFor(Slot("Hoz-0-2")->transform().position().xy()));
    host.Frame();
    EXPECT_EQ(parts.group->content->anchoredPosition(), before);
    host.TouchUpWorld(FingerFor(Slot("Hoz-0-2")->transform().position().xy()));
    host.Frame();
    EXPECT_TRUE(parts.scroll->enabled());
}

TEST_F(TrayTest, CountsFollowPlacementsAndReturns) {
    Build(Stock({{"road_horizontal", 2}, {"joint", 3}}));
    CreateButton* road = Button("road_horizontal");
    CreateButton* joint = Button("joint");

    DragFromTray("road_horizontal", "Hoz-0-2");
    host.Frames(10);  // the road search of the first bar ends
    DragFromTray("road_horizontal", "Hoz-1-2");
    EXPECT_EQ(road->count, 0);
    EXPECT_EQ(parts.group->itemCount, 3);
    DragFromTray("joint", board->GetAnchor(1, 2)->transform().position().xy());
    EXPECT_EQ(joint->count, 2);
    EXPECT_EQ(CounterText(joint), "2");
    EXPECT_EQ(parts.group->itemCount, 2);

    // A placed piece moved to another place keeps the counts.
    Bar* placed = Slot("Hoz-1-2")->bar.Get();
    ASSERT_NE(placed, nullptr);
    DragPiece(*placed, Slot("Hoz-3-2")->transform().position().xy());
    EXPECT_TRUE(Slot("Hoz-3-2")->isOccupied);
    EXPECT_EQ(road->count, 0);
    EXPECT_EQ(parts.group->itemCount, 2);

    // Dropped where it cannot go, it goes back to its button.
    DragPiece(*placed, {1.0f, -6.0f});
    EXPECT_FALSE(Slot("Hoz-3-2")->isOccupied);
    EXPECT_EQ(road->count, 1);
    EXPECT_EQ(CounterText(road), "1");
    EXPECT_EQ(parts.group->itemCount, 3);
}

TEST_F(TrayTest, TheLastPieceShrinksItsButtonAwayThenHidesIt) {
    Build(Stock({{"road_horizontal", 1}, {"joint", 2}}));
    CreateButton* road = Button("road_horizontal");
    DragFromTray("road_horizontal", "Hoz-0-2");
    EXPECT_EQ(road->count, 0);
    EXPECT_EQ(CounterText(road), "0");
    EXPECT_TRUE(Shown(road));  // shrinking first
    host.Seconds(0.1);
    EXPECT_GT(ScaleOf(road), 0.0f);
    EXPECT_LT(ScaleOf(road), 1.0f);
    host.Seconds(0.15);
    EXPECT_FALSE(Shown(road));
    EXPECT_FLOAT_EQ(ScaleOf(road), 0.0f);
    // The other button now leads the row, centred.
    EXPECT_EQ(tray->buttons(false).size(), 1u);
}

TEST_F(TrayTest, AButtonWithNothingLeftMakesNoPieceWhileItShrinks) {
    Build(Stock({{"road_horizontal", 1}, {"joint", 2}}));
    CreateButton* road = Button("road_horizontal");
    DragFromTray("road_horizontal", "Hoz-0-2");
    ASSERT_TRUE(Shown(road));
    EXPECT_EQ(road->CreatePiece(), nullptr);
    EXPECT_FALSE(board->currentPlaceObj());
}

TEST_F(TrayTest, AButtonOfAmountZeroReappearsWithCountOneWhenSuchAPieceIsReturned) {
    // The level placed a clickable road bar; the stock has none of that kind left.
    Build(Stock({{"road_horizontal", 0}, {"joint", 1}}),
          json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-1-2"}, {"isClickable", true}}}));
    CreateButton* road = Button("road_horizontal");
    ASSERT_FALSE(Shown(road));
    EXPECT_EQ(parts.group->itemCount, 1);
    Bar* authored = Slot("Hoz-1-2")->bar.Get();
    ASSERT_NE(authored, nullptr);

    DragPiece(*authored, {1.0f, -6.0f});
    EXPECT_TRUE(Shown(road));
    EXPECT_EQ(road->count, 1);
    EXPECT_EQ(CounterText(road), "1");
    EXPECT_EQ(parts.group->itemCount, 2);
    // It grows back to full size.
    host.Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(road), 1.0f);

    // And the piece it gives is a real one.
    DragFromTray("road_horizontal", "Hoz-2-2");
    EXPECT_TRUE(Slot("Hoz-2-2")->isOccupied);
    EXPECT_EQ(road->count, 0);
}

TEST_F(TrayTest, APieceReturnedWhileItsButtonShrinksKeepsTheButton) {
    Build(Stock({{"road_horizontal", 1}, {"joint", 1}}));
    CreateButton* road = Button("road_horizontal");
    DragFromTray("road_horizontal", "Hoz-0-2");
    Bar* placed = Slot("Hoz-0-2")->bar.Get();
    ASSERT_NE(placed, nullptr);
    // Picked up and thrown away within the button's shrink.
    DragPiece(*placed, {1.0f, -6.0f});
    host.Seconds(0.5);
    EXPECT_TRUE(Shown(road));
    EXPECT_EQ(road->count, 1);
    EXPECT_FLOAT_EQ(ScaleOf(road), 1.0f);
}

TEST_F(TrayTest, TheGroupShrinksToNothingWhenTheLastPieceIsPlacedAndComesBackForAPieceInHand) {
    Build(Stock({{"road_horizontal", 1}}));
    CreateButtonGroup* group = parts.group;
    ASSERT_FLOAT_EQ(ScaleOf(group), 1.0f);
    DragFromTray("road_horizontal", "Hoz-0-2");
    EXPECT_EQ(group->itemCount, 0);
    host.Seconds(0.1);
    EXPECT_GT(ScaleOf(group), 0.0f);
    EXPECT_LT(ScaleOf(group), 1.0f);
    host.Seconds(0.12);
    EXPECT_FLOAT_EQ(ScaleOf(group), 0.0f);

    // Picking the bar up shows the tray again; dropping it back hides it again.
    Bar* placed = Slot("Hoz-0-2")->bar.Get();
    ASSERT_NE(placed, nullptr);
    DragPiece(*placed, Slot("Hoz-2-2")->transform().position().xy());
    host.Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(group), 0.0f);
    EXPECT_TRUE(Slot("Hoz-2-2")->isOccupied);

    // Thrown off the board, it comes back and so does the tray.
    DragPiece(*placed, {1.0f, -6.0f});
    host.Seconds(0.3);
    EXPECT_EQ(group->itemCount, 1);
    EXPECT_FLOAT_EQ(ScaleOf(group), 1.0f);
}

TEST_F(TrayTest, ClearEmptiesTheGroupAndShowsIt) {
    Build(Stock({{"road_horizontal", 1}, {"joint", 1}}));
    parts.group->Hide();
    host.Seconds(0.3);
    parts.group->Clear();
    EXPECT_EQ(parts.group->itemCount, 0);
    EXPECT_TRUE(tray->buttons().empty());
    host.Seconds(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(parts.group), 1.0f);
}

TEST_F(TrayTest, NoSecondPieceComesOutWhileTheHandIsFull) {
    Build(Stock({{"road_horizontal", 3}, {"joint", 3}}));
    CreateButton* road = Button("road_horizontal");
    Construction* first = road->CreatePiece();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(road->CreatePiece(), nullptr);
    EXPECT_EQ(board->currentPlaceObj(), first);
}

TEST_F(TrayTest, ShortRowsAreCentredAndLongOnesStartAtTheLeft) {
    Build(Stock({{"road_horizontal", 3}, {"joint", 2}}));
    engine::RectTransform* content = parts.group->content.Get();
    EXPECT_EQ(content->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_LT(content->sizeDelta().x, 0.0f);
    // Both step buttons are off: everything is in view.
    EXPECT_FALSE(parts.left->gameObject().GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(parts.right->gameObject().GetComponent<engine::Button>()->interactable);
    const engine::Rect view = parts.scroll->viewBounds();
    const engine::Rect row = parts.scroll->contentBounds();
    EXPECT_NEAR(row.center().x, view.center().x, 0.5f);
}

class LongTrayTest : public TrayTest {
protected:
    void SetUp() override {
        Build(Stock({{"road_horizontal", 3}, {"road_vertical", 1}, {"road_diag_left", 1}, {"road_diag_right", 1},
                     {"support_horizontal", 1}, {"support_vertical", 1}, {"support_diag_left", 1},
                     {"support_diag_right", 1}, {"joint", 1}, {"balloon", 1}, {"weight", 1}, {"portal", 1}}));
    }
    bool Enabled(ScrollButton* b) const { return b->gameObject().GetComponent<engine::Button>()->interactable; }
    void Press(ScrollButton* b) {
        host.TouchDown(CentreOf(b));
        host.Frame();
        host.TouchUp(CentreOf(b));
        host.Frame();
    }
    // Screen x of a button's left edge less the view's left edge, in canvas units.
    float LeftOfButtonInView(int index) {
        engine::RectTransform* button = RectOf(tray->buttons()[static_cast<std::size_t>(index)]);
        engine::RectTransform* view = RectOf(parts.scroll);
        float unitsPerPixel = 1.0f / canvas->scaleFactor();
        return (button->screenRect().x - view->screenRect().x) * unitsPerPixel;
    }
};

TEST_F(LongTrayTest, TheRowStartsAtItsLeftEndWithOnlyTheRightStepOn) {
    engine::RectTransform* content = parts.group->content.Get();
    EXPECT_EQ(content->pivot(), Vector2(0.0f, 0.5f));
    EXPECT_GT(content->sizeDelta().x, 0.0f);
    EXPECT_NEAR(parts.scrollbar->value(), 0.0f, 1e-4f);
    EXPECT_FALSE(Enabled(parts.left));
    EXPECT_TRUE(Enabled(parts.right));
    EXPECT_NEAR(LeftOfButtonInView(0), TrayBuilder::BUTTON_SPACING * 0.5f, 0.5f);
}

TEST_F(LongTrayTest, StepsPageByWholeButtons) {
    const float pitch = TrayBuilder::BUTTON_SIZE + TrayBuilder::BUTTON_SPACING;
    const float half = TrayBuilder::BUTTON_SPACING * 0.5f;
    Press(parts.right);
    host.Seconds(1.0);
    // The sixth button now leads the view, where the first was.
    EXPECT_NEAR(LeftOfButtonInView(5), half, 1.0f);
    EXPECT_TRUE(Enabled(parts.left));
    EXPECT_TRUE(Enabled(parts.right));

    // Twelve buttons, five in view: the second page stops at the row's end.
    Press(parts.right);
    host.Seconds(1.0);
    EXPECT_NEAR(parts.scrollbar->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(LeftOfButtonInView(11) + pitch, pitch * TrayBuilder::BUTTONS_IN_VIEW + half, 1.0f);
    EXPECT_FALSE(Enabled(parts.right));
    EXPECT_TRUE(Enabled(parts.left));

    Press(parts.left);
    host.Seconds(1.0);
    Press(parts.left);
    host.Seconds(1.0);
    EXPECT_NEAR(parts.scrollbar->value(), 0.0f, 1e-4f);
    EXPECT_NEAR(LeftOfButtonInView(0), half, 1.0f);
    EXPECT_FALSE(Enabled(parts.left));
}

TEST_F(LongTrayTest, AButtonScrolledIntoViewGivesItsPiece) {
    Press(parts.right);
    host.Seconds(1.0);
    Block* slot = Slot("DiagRight-1-0");
    ASSERT_NE(slot, nullptr);
    DragFromTray("support_diag_right", slot->transform().position().xy());
    ASSERT_TRUE(slot->bar);
    EXPECT_EQ(slot->bar->id, "support_diag_right");
    EXPECT_EQ(Button("support_diag_right")->count, 0);
}

TEST_F(LongTrayTest, HidingButtonsUntilTheRowFitsTurnsBothStepsOff) {
    // Seven of the twelve kinds run out: five buttons fit the view exactly.
    for (const char* id : {"road_vertical", "road_diag_left", "road_diag_right", "support_horizontal",
                           "support_vertical", "support_diag_left", "support_diag_right"}) {
        Construction* piece = Button(id)->CreatePiece();
        ASSERT_NE(piece, nullptr) << id;
        tray->PlaceSuccessHandle(*piece);
        board->HandlePlaceConstruction();
    }
    host.Seconds(0.5);
    EXPECT_EQ(tray->buttons(false).size(), 5u);
    EXPECT_FALSE(Enabled(parts.left));
    EXPECT_FALSE(Enabled(parts.right));
}

TEST_F(TrayTest, EveryKindHasAPictureThatFitsItsButton) {
    ASSERT_TRUE(Catalogue());
    for (const PieceKind& kind : Catalogue()->pieces()) {
        engine::ShapeArt art = TrayIcons::Art(kind);
        EXPECT_FALSE(art.layers.empty()) << kind.id;
        EXPECT_GT(art.size.x, 0.0f) << kind.id;
        // Bars share one box, so their lengths compare as on the board.
        if (kind.kind == PieceKind::Kind::Bar) {
            EXPECT_FLOAT_EQ(art.size.x, TrayIcons::BAR_BOX) << kind.id;
        }
    }
}

TEST_F(TrayTest, DrawsOffscreen) {
    // The picture is kept for looking at (PLANKWALK_TRAY_SHOT names where).
    Build(Stock({{"road_horizontal", 3}, {"road_diag_right", 2}, {"support_vertical", 12}, {"joint", 4},
                 {"balloon", 1}, {"weight", 1}, {"portal", 2}}));
    const char* named = std::getenv("PLANKWALK_TRAY_SHOT");
    const std::string out =
        named && *named ? named : (std::filesystem::temp_directory_path() / "plankwalk-tray.png").string();
    ASSERT_TRUE(host.SaveScreenshot(out));
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
