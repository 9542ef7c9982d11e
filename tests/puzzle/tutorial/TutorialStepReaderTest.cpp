// Tutorial steps read from a board's description: what goes where, and every
// problem named with the file and the field.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "puzzle/Anchor.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/tray/TrayFixture.h"
#include "puzzle/tutorial/TutorialStepReader.h"
#include "support/CaseNames.h"

using namespace pw;
using namespace pw::test;
using json = nlohmann::json;

namespace {

// Feeds JSON steps to the step reader together with a built board and the catalogue, and checks
// both outcomes: live steps tied to slots, anchors and pieces, or a refusal with a logged line.
// `SetUp` builds the board before each test, because the reader resolves names against its
// objects. The result goes into the member `out`, so a test can fill it first and see that a
// refused read leaves it alone.
class TutorialStepReaderTest : public TrayTest {
protected:
    void SetUp() override {
        Build(json::array({{{"piece", "road_horizontal"}, {"amount", 2}}, {{"piece", "joint"}, {"amount", 2}}}),
              json::array({{{"piece", "joint"}, {"anchor", {2, 0}}, {"name", "Loose"}, {"isClickable", true}}}));
    }
    // The file name and the field path are there for the messages; the steps themselves come from
    // the argument.
    bool Read(const json& steps) {
        return TutorialStepReader::Read(steps, *board, *Catalogue(), "level.json", "boards[0].tutorialSteps", out);
    }
    std::vector<TutorialStep> out;
};

TEST_F(TutorialStepReaderTest, ReadsKindsFromTheTrayAndPiecesOnTheBoard) {
    // The three ways to write a step: a tray kind to a slot, a tray kind to an anchor, and a piece
    // on the board, found by its name, to an anchor.
    ASSERT_TRUE(Read(json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-1-2"}},
                                  {{"piece", "joint"}, {"anchor", {1, 2}}},
                                  {{"construction", "Loose"}, {"anchor", {2, 2}}}})));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].item.created, PieceCatalogue::TemplatePath("road_horizontal"));
    EXPECT_EQ(out[0].position.Get(), &Slot("Hoz-1-2")->gameObject());
    // Empty, since the piece comes from the tray; `item` and `construction` are alternatives.
    EXPECT_FALSE(out[0].construction);
    EXPECT_EQ(out[1].item.created, PieceCatalogue::TemplatePath("joint"));
    EXPECT_EQ(out[1].position.Get(), &board->GetAnchor(1, 2)->gameObject());
    ASSERT_TRUE(out[2].construction);
    EXPECT_EQ(out[2].construction->gameObject().name(), "Loose");
    EXPECT_EQ(out[2].position.Get(), &board->GetAnchor(2, 2)->gameObject());
}

// One refused step and a part of the line logged for it; the first case spells out the whole
// prefix with file and index.
struct BadStep {
    json step;
    const char* message;
};

// Found by GoogleTest through the argument's type, so a failing case prints its JSON instead of
// raw bytes.
void PrintTo(const BadStep& s, std::ostream* os) { *os << s.step.dump(); }

class BadTutorialStepTest : public TutorialStepReaderTest, public ::testing::WithParamInterface<BadStep> {};

TEST_P(BadTutorialStepTest, IsRefusedWithTheFileAndTheField) {
    // One step put in beforehand, which a refused read must neither clear nor add to.
    out = {TutorialStep{}};
    engine::LogCapture log;
    // A good step comes first, so the bad one is at index 1. That checks the index in the message
    // and shows that one bad step refuses the whole list.
    EXPECT_FALSE(Read(json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-0-2"}}, GetParam().step})));
    EXPECT_EQ(out.size(), 1u);  // untouched
    EXPECT_EQ(log.CountContaining(GetParam().message), 1) << GetParam().step.dump();
}

// Broken rules for source, target, fit, grid and type. Anchor (5, 0) is out because a board 4
// cells wide has anchor columns 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTutorialStepTest,
    ::testing::Values(
        BadStep{{{"slot", "Hoz-1-2"}}, "level.json: boards[0].tutorialSteps[1]: needs exactly one of piece and construction"},
        BadStep{{{"piece", "joint"}, {"construction", "Loose"}, {"anchor", {1, 1}}}, "needs exactly one of piece and construction"},
        BadStep{{{"piece", "plank"}, {"slot", "Hoz-1-2"}}, "tutorialSteps[1].piece: no piece kind plank"},
        BadStep{{{"construction", "Nobody"}, {"anchor", {1, 1}}}, "tutorialSteps[1].construction: no piece named Nobody"},
        BadStep{{{"piece", "joint"}}, "tutorialSteps[1]: needs exactly one of slot and anchor"},
        BadStep{{{"piece", "road_horizontal"}, {"slot", "Hoz-9-2"}}, "tutorialSteps[1].slot: no slot named Hoz-9-2"},
        BadStep{{{"piece", "road_horizontal"}, {"slot", "Ver-1-0"}}, "tutorialSteps[1].slot: the bar does not fit slot Ver-1-0"},
        BadStep{{{"piece", "joint"}, {"slot", "Hoz-1-2"}}, "tutorialSteps[1].slot: a joint goes to an anchor"},
        BadStep{{{"piece", "road_horizontal"}, {"anchor", {1, 2}}}, "tutorialSteps[1].anchor: a bar goes to a slot"},
        BadStep{{{"piece", "joint"}, {"anchor", {5, 0}}}, "tutorialSteps[1].anchor: outside the 4x2 grid"},
        BadStep{json(3), "tutorialSteps[1]: expected an object"}),
    [](const auto& info) { return case_names::Of("step", info.param.step.dump()); });

TEST_F(TutorialStepReaderTest, StepsMustBeAnArray) {
    engine::LogCapture log;
    // The container itself is wrong, so the message names the field without a step index.
    EXPECT_FALSE(Read(json::object()));
    EXPECT_EQ(log.CountContaining("boards[0].tutorialSteps: expected an array of steps"), 1);
}

}  // namespace
