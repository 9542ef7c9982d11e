// The board's grid: anchors, slots, their names and places, lookups and the
// registration of pieces the level placed in advance.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/BoardGeometry.h"
#include "support/CaseNames.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;

namespace {

// The tests build boards of known sizes and compare anchors, slots, names and places with numbers
// worked out by hand. Anchors come first, since a slot is defined by the two anchors it joins, and
// lookups by place or index rest on both. Later tests go on to what happens after the build:
// clearing and building again, and taking in bars and joints that already lie on the board. The
// last one checks the arithmetic on its own, without a board.
class BoardGridTest : public BoardTest {};

TEST_F(BoardGridTest, FourByTwoBoardHasItsAnchorsSlotsAndSize) {
    // A 4 x 2 board of scale 1: five columns one unit apart, three rows half a unit apart.
    PuzzleObject* board = MakeBoard(4, 2);
    // One anchor at each crossing, so one more than the cells in each direction: (4 + 1) x (2 + 1)
    // = 15.
    ASSERT_EQ(board->anchors().size(), 15u);
    const float xs[] = {-2, -1, 0, 1, 2};
    const float ys[] = {-0.5f, 0, 0.5f};
    for (int x = 0; x <= 4; ++x) {
        for (int y = 0; y <= 2; ++y) {
            Anchor* a = board->GetAnchor(x, y);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->posX, x);
            EXPECT_EQ(a->posY, y);
            EXPECT_EQ(a->transform().localPosition(), engine::Vector3(xs[x], ys[y], 0)) << x << "," << y;
        }
    }
    EXPECT_EQ(board->GetAnchor(2, 0)->gameObject().name(), "Stage1-Anchor-2-0");

    // Four slots in each of three rows make 12 horizontal ones, two in each of five columns make
    // 10 vertical ones, and each of the 4 x 2 cells adds one of either diagonal.
    EXPECT_EQ(board->blocksHorizontal().size(), 12u);
    EXPECT_EQ(board->blocksVertical().size(), 10u);
    EXPECT_EQ(board->blocksDiagLeft().size(), 8u);
    EXPECT_EQ(board->blocksDiagRight().size(), 8u);
    // 12 + 10 + 8 + 8 slots in all.
    ASSERT_EQ(board->blocks().size(), 38u);
    // One unit is added to the grid in each direction: 4 x 1 + 1 = 5 wide and 2 x 0.5 + 1 = 2
    // high.
    EXPECT_EQ(board->size(), Vector2(5, 2)) << "collider and rectangle with the default yOffset";

    // Creation order: horizontal by column then row, then vertical, then the diagonals.
    EXPECT_EQ(board->blocks()[0]->gameObject().name(), "Hoz-0-0");
    // The row changes fastest, so the second slot is one row up and not one column along.
    EXPECT_EQ(board->blocks()[1]->gameObject().name(), "Hoz-0-1");
    EXPECT_EQ(board->blocks()[12]->gameObject().name(), "Ver-0-0");
    EXPECT_EQ(board->blocks()[22]->gameObject().name(), "DiagLeft-0-0");
    EXPECT_EQ(board->blocks()[30]->gameObject().name(), "DiagRight-0-0");
    // The last slot: the right diagonals start at 30, and column 3, row 1 lies 3 x 2 + 1 = 7
    // further on.
    EXPECT_EQ(board->blocks()[37]->gameObject().name(), "DiagRight-3-1");

    // Grid lines: one per column and one per row, through the anchors.
    ASSERT_EQ(board->gridLines().size(), 8u);
    EXPECT_EQ(board->gridLines()[0].a, Vector2(-2, -0.5f));
    EXPECT_EQ(board->gridLines()[0].b, Vector2(-2, 0.5f));
    // The five column lines come first, so index 5 is the line of the lowest row.
    EXPECT_EQ(board->gridLines()[5].a, Vector2(-2, -0.5f));
    EXPECT_EQ(board->gridLines()[5].b, Vector2(2, -0.5f));
}

// A slot lies halfway between its anchors. DiagLeft-0-1 joins (-2, 0.5) and (-1, 0), which puts it
// at (-1.5, 0.25). The row in its name is that of the cell, so the slot may start one row higher.
struct SlotCase {
    const char* name;
    BlockTypeEnum type;
    int startX, startY, endX, endY;
    float px, py;     // local position
    float w, h;       // rectangle
};

class BoardSlotTest : public BoardTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(BoardSlotTest, SlotJoinsItsAnchorsInTheRoadDirection) {
    const SlotCase& c = GetParam();
    PuzzleObject* board = MakeBoard(4, 2);
    Block* slot = FindSlot(*board, c.name);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->blockType, c.type);
    // Start and end are not interchangeable: a vertical slot runs from the upper anchor to the
    // lower, a left diagonal falls to the right and a right diagonal climbs to the right.
    EXPECT_EQ(slot->anchorStart.Get(), board->GetAnchor(c.startX, c.startY));
    EXPECT_EQ(slot->anchorEnd.Get(), board->GetAnchor(c.endX, c.endY));
    EXPECT_FLOAT_EQ(slot->transform().localPosition().x, c.px);
    EXPECT_FLOAT_EQ(slot->transform().localPosition().y, c.py);
    EXPECT_FLOAT_EQ(slot->size.x, c.w);
    EXPECT_FLOAT_EQ(slot->size.y, c.h);
    EXPECT_FALSE(slot->isOccupied);
    EXPECT_EQ(slot->bar.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    FourByTwo, BoardSlotTest,
    ::testing::Values(SlotCase{"Hoz-1-2", BlockTypeEnum::Horizontal, 1, 2, 2, 2, -0.5f, 0.5f, 1.0f, 0.1f},
                      SlotCase{"Ver-4-0", BlockTypeEnum::Vertical, 4, 1, 4, 0, 2.0f, -0.25f, 0.1f, 0.5f},
                      SlotCase{"DiagLeft-0-1", BlockTypeEnum::DiagLeft, 0, 2, 1, 1, -1.5f, 0.25f, 0.1f, 0.1f},
                      SlotCase{"DiagRight-0-1", BlockTypeEnum::DiagRight, 0, 1, 1, 2, -1.5f, 0.25f, 0.1f, 0.1f}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so the dashes of
        // the slot name are removed.
        std::string n = info.param.name;
        std::erase(n, '-');
        return n;
    });

TEST_F(BoardGridTest, OddWidthPutsColumnsOnHalfUnits) {
    PuzzleObject* board = MakeBoard(3, 1);
    // The board is centred on its middle, x - 3 / 2, so an odd width has no column at 0. The first
    // slot lies between -1.5 and -0.5, at -1.
    const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int x = 0; x <= 3; ++x) EXPECT_FLOAT_EQ(board->GetAnchor(x, 0)->transform().localPosition().x, xs[x]);
    Block* first = FindSlot(*board, "Hoz-0-0");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->transform().localPosition().x, -1.0f);
}

// The counts are width x (height + 1) horizontal, (width + 1) x height vertical and width x height
// for each diagonal. For 3 x 1 that is 6, 4 and 3.
struct SizeCase {
    int width, height;
    int horizontal, vertical, diagonal;
};

class BoardSizeTest : public BoardTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BoardSizeTest, SlotCountsFollowTheGrid) {
    const SizeCase& c = GetParam();
    PuzzleObject* board = MakeBoard(c.width, c.height);
    // Even a board of 0 x 0 has one anchor, though it has no slot.
    EXPECT_EQ(board->anchors().size(), static_cast<std::size_t>((c.width + 1) * (c.height + 1)));
    EXPECT_EQ(board->blocksHorizontal().size(), static_cast<std::size_t>(c.horizontal));
    EXPECT_EQ(board->blocksVertical().size(), static_cast<std::size_t>(c.vertical));
    EXPECT_EQ(board->blocksDiagLeft().size(), static_cast<std::size_t>(c.diagonal));
    EXPECT_EQ(board->blocksDiagRight().size(), static_cast<std::size_t>(c.diagonal));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardSizeTest,
                         ::testing::Values(SizeCase{4, 2, 12, 10, 8}, SizeCase{3, 1, 6, 4, 3},
                                           SizeCase{0, 3, 0, 3, 0},  // one column: vertical slots only
                                           SizeCase{3, 0, 3, 0, 0},  // one row: horizontal slots only
                                           SizeCase{0, 0, 0, 0, 0}),
                         [](const auto& info) { return case_names::Of(info.param.width, "x", info.param.height); });

TEST_F(BoardGridTest, OutOfRangeAnchorIsWarnedAndMissing) {
    PuzzleObject* board = MakeBoard(4, 2);
    engine::LogCapture log;
    // The index is row x 5 + column on this board, so (7, 2) gives 17, past the last index of 14,
    // and (-1, 0) gives -1.
    EXPECT_EQ(board->GetAnchor(7, 2), nullptr);
    EXPECT_TRUE(log.Has("Invalid anchor position: {7,2}"));
    EXPECT_EQ(board->GetAnchor(-1, 0), nullptr);
    EXPECT_TRUE(log.Has("Invalid anchor position: {-1,0}"));

    // Only the combined index is checked: column 5 of row 0 is column 0 of row 1.
    EXPECT_EQ(board->GetAnchor(5, 0), board->GetAnchor(0, 1));

    Joint* joint = MakeJoint();
    board->AddJoint(9, 9, joint);
    board->SetAnchor(9, 9, nullptr);
    // One warning from AddJoint and one from SetAnchor. Both give up after it, so the joint stays
    // without an anchor.
    EXPECT_EQ(log.Count("Invalid anchor position: {9,9}"), 2);
    EXPECT_EQ(joint->connectedAnchor.Get(), nullptr);
}

TEST_F(BoardGridTest, ThreeArgumentAddJointDoesNotPinTheJoint) {
    PuzzleObject* board = MakeBoard(2, 1);
    Joint* joint = MakeJoint();
    // By column and row, the joint is only entered in the anchor's list. The form that takes the
    // anchor itself also sets the joint's reference back to it.
    board->AddJoint(1, 1, joint);
    ASSERT_EQ(board->GetAnchor(1, 1)->joints.size(), 1u);
    EXPECT_EQ(joint->connectedAnchor.Get(), nullptr);
    board->AddJoint(board->GetAnchor(0, 0), joint);
    EXPECT_EQ(joint->connectedAnchor.Get(), board->GetAnchor(0, 0));
}

TEST_F(BoardGridTest, ClearObjectEmptiesTheContainersForARebuild) {
    PuzzleObject* board = MakeBoard(2, 1);
    board->ClearObject();
    EXPECT_TRUE(board->anchors().empty());
    EXPECT_TRUE(board->blocks().empty());
    // The four horizontal slots of the 2 x 1 board are still listed, so these lists must not be
    // read between a clear and the next build.
    EXPECT_EQ(board->blocksHorizontal().size(), 4u) << "the orientation lists are left as they are";
    auto* anchorsContainer = board->gameObject().GetComponentInChildren<AnchorsObj>();
    // The children are gone without a frame having run, so a rebuild can follow straight away. The
    // container itself stays and is used again.
    EXPECT_EQ(anchorsContainer->transform().childCount(), 0);

    board->SetSize(1, 1);
    board->BuildObject();
    EXPECT_EQ(board->anchors().size(), 4u);
    EXPECT_EQ(anchorsContainer->transform().childCount(), 4);
    // Two and not six: the build starts this list afresh instead of adding to the entries the
    // clear left behind.
    EXPECT_EQ(board->blocksHorizontal().size(), 2u);
    EXPECT_EQ(board->size(), Vector2(2, 1.5f));
}

TEST_F(BoardGridTest, InitDefaultBarLaysBarsAndPinsJoints) {
    PuzzleObject* board = MakeBoard(2, 1);
    engine::Transform& root = board->transform();
    // A road bar a little off the centre of Hoz-1-1, and joints near two anchors.
    Bar* bar = MakeBar(BlockTypeEnum::Horizontal, true);
    bar->transform().SetParent(&root);
    // The centre of Hoz-1-1 is (0.5, 0.25), so the bar is off by 0.05 each way and must still find
    // that slot.
    bar->transform().SetPosition({0.45f, 0.3f, 0});
    Joint* plain = MakeJoint("joint", "Joint");
    plain->transform().SetParent(&root);
    plain->transform().SetPosition({-0.9f, 0.2f, 0});  // near (0, 1) at (-1, 0.25)
    // The id is the same as that of the plain joint. The object's name is what sets it apart and
    // makes its anchor the start of the board.
    Joint* startJoint = MakeJoint("joint", "FixedJointStart");
    startJoint->transform().SetParent(&root);
    // Nearest to (0, 1) as well, so two joints share this anchor and their order can be checked.
    startJoint->transform().SetPosition({-1.05f, 0.3f, 0});
    Joint* endJoint = MakeJoint("joint", "FixedJointEnd");
    endJoint->transform().SetParent(&root);
    endJoint->transform().SetPosition({1.0f, -0.2f, 0});  // near (2, 0) at (1, -0.25)

    engine::LogCapture log;
    // Called before any frame, so what it does by itself can be told apart from what the first
    // frame adds.
    board->InitDefaultBar();
    Block* slot = FindSlot(*board, "Hoz-1-1");
    EXPECT_TRUE(slot->isOccupied);
    EXPECT_EQ(slot->bar.Get(), bar);
    EXPECT_EQ(bar->block.Get(), nullptr) << "set by the board's first frame, not here";

    Anchor* a01 = board->GetAnchor(0, 1);
    EXPECT_EQ(board->start(), a01);
    EXPECT_EQ(board->end(), board->GetAnchor(2, 0));
    ASSERT_EQ(a01->joints.size(), 2u);
    EXPECT_EQ(a01->joints[0].Get(), plain);
    EXPECT_EQ(a01->joints[1].Get(), startJoint) << "appended after the joints already there";
    EXPECT_EQ(startJoint->connectedAnchor.Get(), a01);
    EXPECT_TRUE(log.Has("Joint: FixedJointStart - Nearest Anchor: Stage1-Anchor-0-1"));

    // The first frame completes the back-references.
    rt.Tick(1.0 / 60);
    EXPECT_EQ(bar->block.Get(), slot);
}

TEST_F(BoardGridTest, NearestSlotTieGoesToTheEarlierSlot) {
    PuzzleObject* board = MakeBoard(2, 1);
    // Exactly between Hoz-0-0 (-0.5, -0.25) and Hoz-1-0 (0.5, -0.25).
    EXPECT_EQ(PuzzleObject::GetNearestBlock(board->blocksHorizontal(), {0.0f, -0.25f}), FindSlot(*board, "Hoz-0-0"));
    // A hundredth of a unit settles it: the distances are now 0.51 and 0.49, so the later slot
    // wins because it is nearer.
    EXPECT_EQ(PuzzleObject::GetNearestBlock(board->blocksHorizontal(), {0.01f, -0.25f}), FindSlot(*board, "Hoz-1-0"));
    // With nothing to choose from the answer is null, which a caller has to expect.
    EXPECT_EQ(PuzzleObject::GetNearestBlock({}, {0, 0}), nullptr);
    // Anchors (0, 0) and (0, 1) are equally near a point halfway up column 0.
    EXPECT_EQ(PuzzleObject::GetNearestAnchor(board->anchors(), {-1.0f, 0.0f}), board->GetAnchor(0, 0));
}

// Plain arithmetic with no objects, so it needs neither the fixture nor a runtime.
TEST(BoardGeometryTest, ScaledBoardKeepsAnchorsScaleApartAndHalfScaleUp) {
    for (int x = 0; x <= 5; ++x) {
        for (int y = 0; y <= 3; ++y) {
            Vector2 p = BoardGeometry::AnchorPosition(x, y, 5, 3, 1.5f);
            // Distances are taken from the middle of the grid, 5 / 2 and 3 / 2. Anchor (0, 0)
            // comes to 1.5 x -2.5 = -3.75 across and 0.75 x -1.5 = -1.125 up.
            EXPECT_FLOAT_EQ(p.x, 1.5f * (static_cast<float>(x) - 2.5f));
            EXPECT_FLOAT_EQ(p.y, 0.75f * (static_cast<float>(y) - 1.5f));
        }
    }
    // 5 x 1.5 + 1 = 8.5 and 3 x 0.75 + 1 = 3.25: the scale stretches the grid but not the unit
    // added around it.
    EXPECT_EQ(BoardGeometry::BoardSize(5, 3, 1.5f, 0.5f), Vector2(8.5f, 3.25f));
    // A negative width gives an empty list rather than a failure.
    EXPECT_TRUE(BoardGeometry::SlotsInOrder(-1, 2).empty());
}

}  // namespace
