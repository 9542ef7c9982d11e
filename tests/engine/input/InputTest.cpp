// Touch 0 as game code sees it, fed by raw pointer events the way hosts feed them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

using Kind = RawPointerEvent::Kind;

// Only queues the event. Nothing shows in Input until a Runtime tick takes it up, so tests call
// this before Observe.
void Queue(Kind kind, Vector2 p, int id = 0, PointerSource source = PointerSource::Mouse) {
    Input::QueueEvent({kind, p, id, source});
}

// What Input reports after one frame: -1 for no touch, else the phase.
int Observe(Runtime& rt) {
    // The tick must come first, since it turns queued events into the touch state read below.
    rt.Tick(1.0 / 60);
    return Input::touchCount() == 0 ? -1 : static_cast<int>(Input::GetTouch(0).phase);
}

// Lets a missing touch sit in the same list of ints as the phases, so a whole sequence can be
// compared at once.
constexpr int NONE = -1;
constexpr int BEGAN = static_cast<int>(TouchPhase::Began);
constexpr int MOVED = static_cast<int>(TouchPhase::Moved);
constexpr int STATIONARY = static_cast<int>(TouchPhase::Stationary);
constexpr int ENDED = static_cast<int>(TouchPhase::Ended);
constexpr int CANCELED = static_cast<int>(TouchPhase::Canceled);

TEST(InputTest, APressHeldMovedAndReleasedGoesThroughEveryPhase) {
    Runtime rt;
    EXPECT_EQ(Observe(rt), NONE);
    Queue(Kind::Down, {100, 200});
    EXPECT_EQ(Observe(rt), BEGAN);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Observe(rt), STATIONARY);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Queue(Kind::Move, {110, 200});
    Queue(Kind::Move, {130, 190});  // moves within a frame merge into one
    EXPECT_EQ(Observe(rt), MOVED);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 190}));
    // The delta covers the whole frame, from (100, 200) to (130, 190), and not just the last of
    // the two moves.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    Queue(Kind::Up, {130, 190});
    EXPECT_EQ(Observe(rt), ENDED);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 1);  // the Ended frame still shows the touch
    EXPECT_EQ(Observe(rt), NONE);
    // With no touch left, GetTouch(0) still answers, and its phase reads Ended. Callers need
    // touchCount to tell this from a touch that ended in this frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Every event is queued up front, yet a press and its release are spread over two frames, so
// neither phase is lost. A move between them gets no frame of its own: down, move, up gives Began
// and then Ended. A second tap waits until the first has shown its Ended frame.
TEST(InputTest, ScriptedSequencesGiveOnePhaseChangePerFrame) {
    struct Case {
        const char* name;
        std::vector<RawPointerEvent> events;  // all queued before the first frame
        std::vector<int> phases;              // observed frame by frame
    };
    std::vector<Case> cases{
        {"a tap within one frame still shows its press",
         {{Kind::Down, {5, 5}, 0, PointerSource::Mouse}, {Kind::Up, {5, 5}, 0, PointerSource::Mouse}},
         {BEGAN, ENDED, NONE}},
        {"moves after the press wait for the next frame",
         {{Kind::Down, {5, 5}, 0, PointerSource::Mouse}, {Kind::Move, {9, 5}, 0, PointerSource::Mouse},
          {Kind::Up, {9, 5}, 0, PointerSource::Mouse}},
         {BEGAN, ENDED, NONE}},
        {"two taps in a row are two touches",
         {{Kind::Down, {5, 5}, 0, PointerSource::Mouse}, {Kind::Up, {5, 5}, 0, PointerSource::Mouse},
          {Kind::Down, {7, 7}, 0, PointerSource::Mouse}, {Kind::Up, {7, 7}, 0, PointerSource::Mouse}},
         {BEGAN, ENDED, BEGAN, ENDED, NONE}},
        {"a release without a press is ignored",
         {{Kind::Up, {5, 5}, 0, PointerSource::Mouse}},
         {NONE, NONE}},
        {"a second finger is ignored while the first is down",
         {{Kind::Down, {5, 5}, 1, PointerSource::Finger}, {Kind::Down, {50, 50}, 2, PointerSource::Finger},
          {Kind::Up, {50, 50}, 2, PointerSource::Finger}},
         {BEGAN, STATIONARY, STATIONARY}},
        {"a cancel ends the touch as canceled",
         {{Kind::Down, {5, 5}, 0, PointerSource::Mouse}, {Kind::Cancel, {5, 5}, 0, PointerSource::Mouse}},
         {BEGAN, CANCELED, NONE}},
        {"a finger works like the mouse",
         {{Kind::Down, {5, 5}, 3, PointerSource::Finger}, {Kind::Move, {6, 8}, 3, PointerSource::Finger}},
         {BEGAN, MOVED, STATIONARY}},
    };
    for (const Case& c : cases) {
        // A new Runtime for each case gives a clean start. The second-finger case finishes with
        // its first finger still down, and the case after it expects a fresh Began.
        Runtime rt;
        for (const RawPointerEvent& e : c.events) Input::QueueEvent(e);
        std::vector<int> seen;
        // Runs one frame per expected phase, so a trailing NONE checks that the touch is really
        // gone.
        for (std::size_t i = 0; i < c.phases.size(); ++i) seen.push_back(Observe(rt));
        EXPECT_EQ(seen, c.phases) << c.name;
    }
}

TEST(InputTest, HoveringMovesTheMouseButNoTouch) {
    Runtime rt;
    Queue(Kind::Move, {40, 60});
    // A move without a press updates the mouse position but creates no touch and holds no button.
    EXPECT_EQ(Observe(rt), NONE);
    EXPECT_EQ(Input::mousePosition(), (Vector2{40, 60}));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(InputTest, OnlyTouchZeroExists) {
    Runtime rt;
    Queue(Kind::Down, {1, 2});
    rt.Tick(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // An index without a touch reads as Ended, even while touch 0 has just begun.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::multiTouchEnabled());
}

}  // namespace
