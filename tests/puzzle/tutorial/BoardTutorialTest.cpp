// The board tutorial headless: the target lights up, the hand travels from the
// piece's source to the target every 1.5 s until a piece is placed, then the next
// step (if any) takes over.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/tray/TrayFixture.h"
#include "puzzle/tutorial/BoardTutorial.h"
#include "puzzle/tutorial/HandPointHint.h"
#include "puzzle/tutorial/TutorialHand.h"

using namespace pw;
using namespace pw::test;
using engine::Vector2;
using json = nlohmann::json;

namespace {

// Plays the tutorial on a real board with scripted touches: a typical test builds the tray scene,
// adds the tutorial to the board, assigns steps that point at live slots, anchors and pieces,
// starts it and reads back the hand, the target's highlight and the step index. The scene has to
// come first, because the steps hold objects of the built board. Positions are compared on the
// screen, where the tray buttons and the hand live. The second fixture needs no board: it ticks a
// bare runtime and watches a tap animation.
class BoardTutorialTest : public TrayTest {
protected:
    // The board of the tray tests with a tutorial; `withHand` puts the hand on the interface.
    void BuildTutorial(json items, json pieces = json::array(), bool withHand = true) {
        Build(std::move(items), std::move(pieces));
        // Made before the tutorial component, so the search in the tutorial's first frame can find
        // it. With `withHand` false nothing is there to find, and `tutorialHand()` stays null.
        if (withHand) hand = TutorialHand::Create(&canvas->transform());
        // The board's switch decides whether placements reach the tutorial: with the component but
        // without the switch they are ignored, as a later test checks.
        board->SetEnableTutorial(true);
        tutorial = board->gameObject().AddComponent<BoardTutorial>();
        tutorial->catalogue = Catalogue();
        host.Frame();  // the tutorial's first frame finds the hand and the tray
    }

    // A step whose piece comes out of the tray: `item` carries the catalogue's entry for the kind
    // and `construction` stays empty. A step that moves a piece already on the board does the
    // reverse.
    TutorialStep FromTray(const std::string& id, engine::Component& target) const {
        TutorialStep step;
        step.item = Catalogue()->Block(id);
        step.position = &target.gameObject();
        return step;
    }

    // Way points are screen points, like the button centres from `CentreOf`, so a slot or anchor
    // has to go through the camera before it can be compared with them.
    Vector2 ScreenOf(engine::Component& c) const { return camera->WorldToScreenPoint(c.transform().position().xy()); }
    // The hand is a child of the canvas, so its position is compared with screen points as it is,
    // without the camera.
    Vector2 HandAt() const { return hand->transform().position().xy(); }
    // The tolerance is a radius around the expected point, not a limit for x and y apart.
    static void ExpectNear(Vector2 a, Vector2 b, float tolerance, const char* what) {
        EXPECT_NEAR(Vector2::Distance(a, b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ") vs (" << b.x
                                                              << ", " << b.y << ")";
    }

    // Null until a test creates it, and for good when `BuildTutorial` is told to leave the hand
    // out.
    TutorialHand* hand = nullptr;
    BoardTutorial* tutorial = nullptr;
};

TEST_F(BoardTutorialTest, ARoadBarStepLoopsFromTheTrayButtonToTheSlotUntilABarIsPlaced) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "joint"}, {"amount", 2}}}));
    Block* target = Slot("Hoz-1-2");
    tutorial->tutorialSteps = {FromTray("road_horizontal", *target)};
    ASSERT_FALSE(hand->shown());

    tutorial->StartTutorial();
    // The target shows the road highlight; the hand starts on the tray button.
    EXPECT_TRUE(target->isHighlighted());
    // Asserted rather than expected, because the next line reads the highlight's name through this
    // pointer.
    ASSERT_NE(target->highlightEffect(), nullptr);
    EXPECT_EQ(target->highlightEffect()->name(), "RoadHorizontalHighlight");
    ASSERT_TRUE(hand->shown());
    const Vector2 from = CentreOf(Button("road_horizontal"));
    const Vector2 to = ScreenOf(*target);
    // Stops the test here if a point is missing, since both are indexed right below.
    ASSERT_EQ(hand->wayPoints().size(), 2u);
    ExpectNear(hand->wayPoints()[0], from, 0.5f, "way point 0");
    ExpectNear(hand->wayPoints()[1], to, 0.5f, "way point 1");
    ExpectNear(HandAt(), from, 0.5f, "at the start");

    // Three loops: half way in time the hand is past half way (out-sine); near the
    // end of a loop it is near the slot; just after, it is back near the button.
    const float span = Vector2::Distance(from, to);
    const double start = rt.time().time;
    // Runs just the time still missing up to `start + t`, so the rounding to whole frames does not
    // add up over the loops: after a wait that ended at 0.75, asking for 1.42 runs about 0.67 s.
    auto until = [&](double t) { host.Seconds(start + t - rt.time().time); };
    for (int loop = 0; loop < 3; ++loop) {
        const double loopStart = loop * TutorialHand::LOOP_DURATION;
        until(loopStart + 0.75);
        // Out-sine over 1.5 s puts the hand at sin(45°), about 0.71 of the way, after 0.75 s. That
        // is past the half a steady speed would reach, and still 0.29 of the span short of the
        // slot.
        EXPECT_GT(Vector2::Distance(HandAt(), from), span * 0.5f) << "loop " << loop;
        EXPECT_GT(Vector2::Distance(HandAt(), to), span * 0.1f) << "loop " << loop;
        // 1.42 of 1.5 s is 0.947 of the loop, where the sine is about 0.996: well within the 5%
        // allowed.
        until(loopStart + 1.42);
        EXPECT_LT(Vector2::Distance(HandAt(), to), span * 0.05f) << "loop " << loop;
        // 0.05 s into the following loop the hand has covered about 5% of the span again, so it
        // jumped back to the button instead of resting at the slot or travelling back.
        until(loopStart + 1.55);
        EXPECT_LT(Vector2::Distance(HandAt(), from), span * 0.1f) << "loop " << loop;
        EXPECT_TRUE(hand->shown());
    }

    // A bar placed anywhere on the board ends it.
    DragFromTray("road_horizontal", "Hoz-3-2");
    // If the bar had not landed, a hidden hand would say nothing about placements.
    ASSERT_TRUE(Slot("Hoz-3-2")->isOccupied);
    EXPECT_FALSE(hand->shown());
    // Longer than one loop, so a loop that was still running would have brought the hand back by
    // now.
    host.Seconds(2.0);
    EXPECT_FALSE(hand->shown());
}

TEST_F(BoardTutorialTest, APlacementMovesTheHandOnToTheNextStep) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "joint"}, {"amount", 2}}}));
    Block* first = Slot("Hoz-1-2");
    Anchor* second = board->GetAnchor(1, 2);
    tutorial->tutorialSteps = {FromTray("road_horizontal", *first), FromTray("joint", *second)};
    tutorial->StartTutorial();
    // Past the first 1.5 s loop, so the placement interrupts the hand about 0.5 s into its second
    // trip.
    host.Seconds(2.0);

    DragFromTray("road_horizontal", "Hoz-1-2");
    // The index counts from 0, so 1 is the joint's step.
    EXPECT_EQ(tutorial->tutorialStep(), 1);
    // Now from the joint's button to the anchor, whose marker shows a pin.
    ASSERT_TRUE(hand->shown());
    ExpectNear(hand->wayPoints()[0], CentreOf(Button("joint")), 0.5f, "way point 0");
    ExpectNear(hand->wayPoints()[1], ScreenOf(*second), 0.5f, "way point 1");
    ASSERT_TRUE(second->jointHighlight);
    EXPECT_EQ(second->jointHighlight->sprite(), "Shapes/Pin");

    // The last step placed: the hand goes and stays away, the marker goes out.
    DragFromTray("joint", second->transform().position().xy());
    EXPECT_FALSE(hand->shown());
    // With two steps, index 2 is one past the end: the tutorial is finished.
    EXPECT_EQ(tutorial->tutorialStep(), 2);
    EXPECT_EQ(second->jointHighlight->sprite(), "");
    host.Seconds(2.0);
    EXPECT_FALSE(hand->shown());

    // The level's delayed start arriving after the last step: nothing to show, no error.
    engine::LogCapture log;
    // The index still stands past the end here. Playing a step outside the list logs "no tutorial
    // step", so a late start has to notice the end before it tries to play.
    tutorial->StartTutorial();
    EXPECT_FALSE(hand->shown());
    EXPECT_EQ(log.CountContaining("no tutorial step"), 0);
}

TEST_F(BoardTutorialTest, WithoutAdvancingTheFirstStepIsTheOnlyOne) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "joint"}, {"amount", 2}}}));
    // With this off a placement still hides the hand, but the index stays at 0.
    tutorial->advanceOnPlace = false;
    tutorial->tutorialSteps = {FromTray("road_horizontal", *Slot("Hoz-1-2")),
                               FromTray("joint", *board->GetAnchor(1, 2))};
    tutorial->StartTutorial();
    DragFromTray("road_horizontal", "Hoz-1-2");
    EXPECT_FALSE(hand->shown());
    EXPECT_EQ(tutorial->tutorialStep(), 0);
    // Starting again replays step 0, although its slot is taken by now, so the hand leaves from
    // the road button and not from the joint's.
    tutorial->StartTutorial();
    ExpectNear(hand->wayPoints()[0], CentreOf(Button("road_horizontal")), 0.5f, "way point 0");
}

TEST_F(BoardTutorialTest, ADropThatPlacesNothingKeepsTheHandGoing) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}}));
    tutorial->tutorialSteps = {FromTray("road_horizontal", *Slot("Hoz-1-2"))};
    tutorial->StartTutorial();
    // The camera at y = -3 with a half height of 8 shows y from -11 to 5, so the drop is on the
    // screen but far below the board's slots.
    DragFromTray("road_horizontal", Vector2{1.0f, -6.0f});  // into the water
    EXPECT_TRUE(hand->shown());
    EXPECT_EQ(tutorial->tutorialStep(), 0);
}

TEST_F(BoardTutorialTest, AJointStepOnTheBoardTravelsFromTheJointToTheAnchor) {
    // The level left a clickable joint at the bottom corner; the step moves it up.
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "joint"}, {"amount", 1}}}),
                  json::array({{{"piece", "road_horizontal"}, {"slot", "Hoz-0-2"}},
                               {{"piece", "joint"}, {"anchor", {2, 0}}, {"name", "Loose"}, {"isClickable", true}}}));
    Joint* loose = nullptr;
    // The board also holds the two pinned end joints, so the loose one has to be picked out by its
    // name.
    for (Joint* j : board->gameObject().GetComponentsInChildren<Joint>()) {
        if (j->gameObject().name() == "Loose") loose = j;
    }
    ASSERT_NE(loose, nullptr);
    Anchor* target = board->GetAnchor(1, 2);
    TutorialStep step;
    // With `construction` set and `item` left empty, the hand starts from the joint's own place on
    // the board instead of a tray button.
    step.construction = loose;
    step.position = &target->gameObject();
    tutorial->tutorialSteps = {step};
    tutorial->StartTutorial();

    ASSERT_TRUE(target->jointHighlight);
    EXPECT_EQ(target->jointHighlight->sprite(), "Shapes/Pin");
    ASSERT_TRUE(hand->shown());
    ExpectNear(hand->wayPoints()[0], ScreenOf(*loose), 0.5f, "from the joint");
    ExpectNear(hand->wayPoints()[1], ScreenOf(*target), 0.5f, "to the anchor");

    // Moving the joint there is a placement: the hand goes.
    DragPiece(*loose, target->transform().position().xy());
    EXPECT_EQ(loose->connectedAnchor.Get(), target);
    EXPECT_FALSE(hand->shown());
}

TEST_F(BoardTutorialTest, WithoutAHandInTheSceneOnlyTheTargetLightsUp) {
    // The last argument leaves the hand out of the scene.
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}}), json::array(), false);
    Block* target = Slot("Hoz-2-2");
    tutorial->tutorialSteps = {FromTray("road_horizontal", *target)};
    tutorial->StartTutorial();
    EXPECT_TRUE(target->isHighlighted());
    EXPECT_EQ(tutorial->tutorialHand(), nullptr);
    // The placement reaches the tutorial while it has no hand to hide; the bar must still land in
    // its slot.
    DragFromTray("road_horizontal", "Hoz-0-2");
    EXPECT_TRUE(Slot("Hoz-0-2")->isOccupied);
}

TEST_F(BoardTutorialTest, AKindWithoutATrayButtonLightsTheTargetButSendsNoHand) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}}));
    Block* target = Slot("Ver-1-0");
    ASSERT_NE(target, nullptr);
    // The catalogue knows this kind, but the tray was filled with road bars only, so there is no
    // button for the hand to start from.
    tutorial->tutorialSteps = {FromTray("support_vertical", *target)};
    tutorial->StartTutorial();
    EXPECT_TRUE(target->isHighlighted());
    EXPECT_FALSE(hand->shown());
}

TEST_F(BoardTutorialTest, AHiddenButtonStillShowsWhereThePieceComesFrom) {
    // The balloon line has nothing left (its button is hidden), yet it is the step's source.
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "balloon"}, {"amount", 0}}}));
    Anchor* target = board->GetAnchor(2, 2);
    tutorial->tutorialSteps = {FromTray("balloon", *target)};
    tutorial->StartTutorial();
    // The marker follows the kind of the step's piece: a balloon here, a pin for a joint.
    EXPECT_EQ(target->jointHighlight->sprite(), "Shapes/Balloon");
    EXPECT_TRUE(hand->shown());
}

TEST_F(BoardTutorialTest, AStepOutsideTheListIsLoggedAndIgnored) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}}));
    tutorial->tutorialSteps = {FromTray("road_horizontal", *Slot("Hoz-1-2"))};
    engine::LogCapture log;
    // The list has one step, so 0 is the only valid index; 3 lies past the end and -1 before the
    // start, and each logs one line.
    tutorial->PlayTutorialStep(3);
    tutorial->PlayTutorialStep(-1);
    EXPECT_EQ(log.CountContaining("no tutorial step"), 2);
    EXPECT_FALSE(hand->shown());
    EXPECT_FALSE(Slot("Hoz-1-2")->isHighlighted());
}

TEST_F(BoardTutorialTest, ABoardWithoutTheTutorialSwitchedOnIgnoresPlacements) {
    // Calls `Build` itself because `BuildTutorial` would switch the board's tutorial on.
    Build(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}}));
    hand = TutorialHand::Create(&canvas->transform());
    tutorial = board->gameObject().AddComponent<BoardTutorial>();
    tutorial->tutorialSteps = {FromTray("road_horizontal", *Slot("Hoz-1-2"))};
    host.Frame();
    // Shown directly with two arbitrary points, so there is a hand that a handled placement would
    // hide.
    hand->ShowTutorial({{10.0f, 10.0f}, {100.0f, 100.0f}});
    DragFromTray("road_horizontal", "Hoz-1-2");
    EXPECT_TRUE(hand->shown());
}

TEST_F(BoardTutorialTest, DrawsTheHandOverTheTray) {
    BuildTutorial(json::array({{{"piece", "road_horizontal"}, {"amount", 3}}, {{"piece", "joint"}, {"amount", 2}}}));
    tutorial->tutorialSteps = {FromTray("road_horizontal", *Slot("Hoz-1-2"))};
    tutorial->StartTutorial();
    // A third of the loop: out-sine gives sin(30°) = 0.5, so the picture catches the hand midway
    // between button and slot.
    host.Seconds(0.5);
    // Names the file for a picture to keep; unset or empty, it goes to the temporary directory.
    const char* named = std::getenv("PLANKWALK_TUTORIAL_SHOT");
    const std::string out =
        named && *named ? named : (std::filesystem::temp_directory_path() / "plankwalk-tutorial.png").string();
    ASSERT_TRUE(host.SaveScreenshot(out));
    // Only guards against an empty or broken file; what the picture shows is not compared.
    EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

class HandPointHintTest : public ::testing::Test {
protected:
    HandPointHintTest() { engine::Log::SetEcho(false); }
    ~HandPointHintTest() override { engine::Log::SetEcho(true); }
    engine::Runtime rt;
};

TEST_F(HandPointHintTest, TapsOnTheSpotOnceASecondWhileShown) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Interface");
    HandPointHint* hint = HandPointHint::Create(&canvas->transform());
    ASSERT_FALSE(hint->gameObject().activeSelf());
    hint->Show();
    ASSERT_TRUE(hint->gameObject().activeSelf());
    // The tap moves this child, while the hint itself keeps its place, so the offset is read from
    // the child.
    engine::Transform* picture = hint->transform().GetChild(0);
    ASSERT_NE(picture, nullptr);
    float lowest = 0.0f;
    // 30 frames of 1/60 s cover the first half second, in which the tap reaches its lowest point.
    for (int frame = 0; frame < 30; ++frame) {
        rt.Tick(1.0 / 60);
        lowest = std::min(lowest, picture->localPosition().y);
    }
    // Down by up to the punch's depth, and back at rest when each second ends.
    EXPECT_LT(lowest, -HandPointHint::PUNCH_DEPTH * 0.3f);
    EXPECT_GE(lowest, -HandPointHint::PUNCH_DEPTH);
    // Brings the clock to 1.0 s, the end of the first tap; the tolerance of 3 allows for the last
    // bit of swing.
    rt.Advance(0.5);
    EXPECT_NEAR(picture->localPosition().y, 0.0f, 3.0f);
    // At 1.25 s the second tap is under way and the picture is down again.
    rt.Advance(0.25);
    EXPECT_LT(picture->localPosition().y, -1.0f);  // the next tap
    hint->Hide();
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

}  // namespace
