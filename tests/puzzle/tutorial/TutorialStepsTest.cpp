// Tutorial steps: read and checked with their board (every problem named with
// the file and the field), then tied to the objects of the board built from it.
#include <gtest/gtest.h>

#include "data/ContentReader.h"
#include "puzzle/Anchor.h"
#include "puzzle/Block.h"
#include "puzzle/BoardReader.h"
#include "puzzle/Construction.h"
#include "puzzle/tray/TrayFixture.h"
#include "puzzle/tutorial/TutorialStepBinder.h"
#include "support/CaseNames.h"

using namespace pw;
using namespace pw::test;
using json = nlohmann::json;

namespace {

// Checks tutorial steps in two stages: reading them as part of a board description, which needs no
// scene, and binding the accepted steps to the objects of a built board. Problems found while
// reading collect in the `ContentReader` that the caller passes in, while a step the board cannot
// satisfy is logged and dropped by the binder. The description and the built scene share the same
// items and loose joint, so what passes the reading can also be bound.
json Items() { return json::array({{{"piece", "road_horizontal"}, {"amount", 2}}, {{"piece", "joint"}, {"amount", 2}}}); }
// A clickable joint on the bottom row, which steps refer to by its name as their `construction`.
json Loose() { return json::array({{{"piece", "joint"}, {"anchor", {2, 0}}, {"name", "Loose"}, {"isClickable", true}}}); }

// The small board with `steps`, read; the reader keeps the problems.
std::optional<BoardDefinition> ReadWithSteps(const json& steps, ContentReader& reader) {
    json board = SmallBoard(Items());
    // Added next to the two pinned joints, since a step's `construction` is looked up among the
    // description's own pieces.
    for (auto& p : Loose()) board["pieces"].push_back(p);
    board["tutorialSteps"] = steps;
    // The path given here starts the field in each problem, as in
    // "boards[0].tutorialSteps[1].slot".
    return BoardReader::Read(reader.Object(board, "boards[0]"), *Catalogue());
}

class TutorialStepBinderTest : public TrayTest {
protected:
    // Builds from the same stock and pieces that `ReadWithSteps` describes, so a definition read
    // there matches this board.
    void SetUp() override { Build(Items(), Loose()); }
};

TEST_F(TutorialStepBinderTest, TiesKindsFromTheTrayAndPiecesOnTheBoardToTheirPlaces) {
    ContentReader reader("level.json");
    auto definition = ReadWithSteps(json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-1-2"}},
                                                  {{"piece", "joint"}, {"anchor", {1, 2}}},
                                                  {{"construction", "Loose"}, {"anchor", {2, 2}}}}),
                                     reader);
    // On failure prints the first problem, and only asks for it when there is one.
    ASSERT_TRUE(definition) << (reader.ok() ? "" : reader.errors()[0].Line());
    std::vector<TutorialStep> out = TutorialStepBinder::Bind(definition->tutorialSteps, *board, *Catalogue());
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].item.created, PieceCatalogue::TemplatePath("road_horizontal"));
    EXPECT_EQ(out[0].position.Get(), &Slot("Hoz-1-2")->gameObject());
    // Empty for a tray kind; only the third step moves a piece that is already on the board.
    EXPECT_FALSE(out[0].construction);
    EXPECT_EQ(out[1].item.created, PieceCatalogue::TemplatePath("joint"));
    EXPECT_EQ(out[1].position.Get(), &board->GetAnchor(1, 2)->gameObject());
    ASSERT_TRUE(out[2].construction);
    EXPECT_EQ(out[2].construction->gameObject().name(), "Loose");
    EXPECT_EQ(out[2].position.Get(), &board->GetAnchor(2, 2)->gameObject());
}

TEST_F(TutorialStepBinderTest, AStepTheBuiltBoardLacksIsLeftOut) {
    // Checked against another board than the one built: its piece is not here.
    std::vector<BoardTutorialStep> steps(2);
    // No piece of this name was built. The steps are filled in directly, because the reader would
    // have refused this one.
    steps[0].construction = "Elsewhere";
    steps[0].anchor = GridCell{1, 1};
    steps[1].piece = "joint";
    steps[1].anchor = GridCell{1, 1};
    engine::LogCapture log;
    std::vector<TutorialStep> out = TutorialStepBinder::Bind(steps, *board, *Catalogue());
    // Only the step that fails is dropped: the joint's step behind it is still bound and moves up
    // to index 0.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].item.created, PieceCatalogue::TemplatePath("joint"));
    // The log counts steps from 1, so this is `steps[0]`; the reader's field paths count from 0.
    EXPECT_EQ(log.CountContaining("tutorial step 1 names what the board lacks"), 1);
}

struct BadStep {
    json step;
    const char* line;  // the problem's whole line
};

// Shows the step's JSON in GoogleTest's output for a failing case.
void PrintTo(const BadStep& s, std::ostream* os) { *os << s.step.dump(); }

// Needs no board fixture: names, fit and grid are checked from the description alone.
class BadTutorialStepTest : public ::testing::TestWithParam<BadStep> {};

TEST_P(BadTutorialStepTest, RefusesTheBoardWithTheFileAndTheField) {
    ASSERT_TRUE(Catalogue());
    ContentReader reader("level.json");
    // The valid step in front puts the bad one at index 1 and shows that a single bad step refuses
    // the whole board.
    EXPECT_FALSE(ReadWithSteps(json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-0-2"}}, GetParam().step}),
                               reader));
    // Exactly one, so a mistake does not set off further complaints. When there are more, the
    // second is printed, as that is the unexpected one.
    ASSERT_EQ(reader.errors().size(), 1u) << (reader.ok() ? "" : reader.errors()[1].Line());
    EXPECT_EQ(reader.errors()[0].Line(), GetParam().line);
}

// The whole line is compared, so a change of wording has to be made here too. The loose joint sent
// to a slot shows that a piece on the board is checked by its kind, just like one from the tray.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTutorialStepTest,
    ::testing::Values(
        BadStep{{{"slot", "Hoz-1-2"}}, "level.json: boards[0].tutorialSteps[1]: needs exactly one of piece and construction"},
        BadStep{{{"piece", "joint"}, {"construction", "Loose"}, {"anchor", {1, 1}}},
                "level.json: boards[0].tutorialSteps[1]: needs exactly one of piece and construction"},
        BadStep{{{"piece", "plank"}, {"slot", "Hoz-1-2"}},
                "level.json: boards[0].tutorialSteps[1].piece: no piece kind plank in the catalogue"},
        BadStep{{{"construction", "Nobody"}, {"anchor", {1, 1}}},
                "level.json: boards[0].tutorialSteps[1].construction: no piece named Nobody on the board"},
        BadStep{{{"piece", "joint"}}, "level.json: boards[0].tutorialSteps[1]: needs exactly one of slot and anchor"},
        BadStep{{{"piece", "road_horizontal"}, {"slot", "Hoz-9-2"}},
                "level.json: boards[0].tutorialSteps[1].slot: no slot named Hoz-9-2 on a 4x2 board"},
        BadStep{{{"piece", "road_horizontal"}, {"slot", "Ver-1-0"}},
                "level.json: boards[0].tutorialSteps[1].slot: the bar does not fit slot Ver-1-0"},
        BadStep{{{"piece", "joint"}, {"slot", "Hoz-1-2"}},
                "level.json: boards[0].tutorialSteps[1].slot: a joint goes to an anchor"},
        BadStep{{{"piece", "road_horizontal"}, {"anchor", {1, 2}}},
                "level.json: boards[0].tutorialSteps[1].anchor: a bar goes to a slot"},
        BadStep{{{"piece", "joint"}, {"anchor", {5, 0}}},
                "level.json: boards[0].tutorialSteps[1].anchor: outside the 4x2 grid"},
        BadStep{{{"construction", "Loose"}, {"slot", "Hoz-1-2"}},
                "level.json: boards[0].tutorialSteps[1].slot: a joint goes to an anchor"},
        BadStep{json(3), "level.json: boards[0].tutorialSteps[1]: expected an object, got 3"}),
    [](const auto& info) { return case_names::Of("step", info.param.step.dump()); });

TEST(TutorialStepsTest, StepsMustBeAList) {
    ASSERT_TRUE(Catalogue());
    ContentReader reader("level.json");
    // An empty object in place of the list refuses the board, not just its tutorial.
    EXPECT_FALSE(ReadWithSteps(json::object(), reader));
    ASSERT_EQ(reader.errors().size(), 1u);
    // No step index, as the field itself is wrong; the value found is quoted at the end.
    EXPECT_EQ(reader.errors()[0].Line(), "level.json: boards[0].tutorialSteps: expected a list, got {}");
}

}  // namespace
