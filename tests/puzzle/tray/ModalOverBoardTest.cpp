// A popup over the board: the real board and tray under a modal layer, touched
// through the event system with scripted touches. While the popup is open no
// drag from the tray places a piece and no placed piece is picked up; a popup
// opening mid-drag calls the drop off; closing it gives the board its touches back.
#include <gtest/gtest.h>

#include "TrayFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "puzzle/Bar.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;

namespace {

class ModalOverBoardTest : public TrayTest {
protected:
    void Build() {
        TrayTest::Build({{{"piece", "road_horizontal"}, {"amount", 3}}});
        // A small card in a corner, above the tray's canvas and clear of both the
        // tray and the board: only its being modal keeps their touches.
        engine::Canvas* popups = engine::UIFactory::CreateCanvas("Popups", 50);
        engine::RectTransform* card =
            engine::UIFactory::CreateElement("Popup", &popups->transform(), {0.0f, 1.0f}, {150.0f, -150.0f}, {200.0f, 200.0f});
        engine::UIFactory::AddImage(card->gameObject(), "", engine::Color::white(), engine::Image::Type::Simple);
        popup = card->gameObject().AddComponent<engine::CanvasGroup>();
        popup->modal = true;
        SetPopup(false);
        road = Button("road_horizontal");
    }
    void SetPopup(bool open) {
        popup->gameObject().SetActive(open);
        host.Frame();
    }
    engine::CanvasGroup* popup = nullptr;
    CreateButton* road = nullptr;
};

TEST_F(ModalOverBoardTest, AnOpenPopupKeepsTheBoardsTouchesAndClosingItGivesThemBack) {
    Build();
    ASSERT_NE(road, nullptr);
    Block* slot = Slot("Hoz-1-2");

    const int children = board->transform().childCount();
    SetPopup(true);
    DragFromTray("road_horizontal", "Hoz-1-2");
    EXPECT_FALSE(slot->isOccupied) << "a drag from the tray under the popup places nothing";
    EXPECT_EQ(board->currentPlaceObj(), nullptr);
    EXPECT_EQ(road->count, 3);
    EXPECT_EQ(board->transform().childCount(), children) << "no piece was even made";

    SetPopup(false);
    DragFromTray("road_horizontal", "Hoz-1-2");
    ASSERT_TRUE(slot->isOccupied);
    EXPECT_EQ(road->count, 2);

    // A placed piece under the popup is not picked up either.
    engine::Ref<Bar> placed = slot->bar;
    SetPopup(true);
    DragPiece(*placed, Slot("Hoz-3-2")->transform().position().xy());
    EXPECT_EQ(slot->bar.Get(), placed.Get());
    EXPECT_FALSE(Slot("Hoz-3-2")->isOccupied);

    SetPopup(false);
    DragPiece(*placed, Slot("Hoz-3-2")->transform().position().xy());
    EXPECT_TRUE(Slot("Hoz-3-2")->isOccupied);
    EXPECT_FALSE(slot->isOccupied);
}

TEST_F(ModalOverBoardTest, APopupOpeningMidDragCallsTheDropOff) {
    Build();
    ASSERT_NE(road, nullptr);
    Block* slot = Slot("Hoz-1-2");
    const Vector2 finger = FingerFor(slot->transform().position().xy());

    host.TouchDown(CentreOf(road));
    host.Frame();
    engine::Ref<Construction> held(board->currentPlaceObj());
    ASSERT_TRUE(held);
    host.TouchMoveWorld(finger);
    host.Frame();
    ASSERT_TRUE(slot->isHighlighted());

    // The popup opens under the finger; the finger then lifts over the slot.
    SetPopup(true);
    host.TouchUpWorld(finger);
    host.Frame();
    EXPECT_FALSE(held) << "the piece in hand landed nowhere";
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_FALSE(slot->isHighlighted());
    EXPECT_EQ(board->currentPlaceObj(), nullptr);
    EXPECT_EQ(road->count, 3);
    EXPECT_TRUE(parts.scroll->enabled()) << "the drop that did not happen still ends the hold";

    SetPopup(false);
    DragFromTray("road_horizontal", "Hoz-1-2");
    EXPECT_TRUE(slot->isOccupied);
    EXPECT_EQ(road->count, 2);
}

}  // namespace
