// The step buttons beside the tray: when each is enabled, how far a step goes
// and how long it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ScrollButton.h"
#include "support/CaseNames.h"

using namespace pw;
using Direction = ScrollButton::ScrollButtonDirection;

namespace {

struct Approx {
    float a, b, threshold;
    bool expected;
};

void PrintTo(const Approx& c, std::ostream* os) { *os << c.a << " vs " << c.b << " within " << c.threshold; }

class FastApproximatelyTest : public ::testing::TestWithParam<Approx> {};

TEST_P(FastApproximatelyTest, BoundIsInclusiveAndZeroMeansFloatEquality) {
    const Approx& c = GetParam();
    EXPECT_EQ(ScrollButton::FastApproximately(c.a, c.b, c.threshold), c.expected)
        << c.a << " vs " << c.b << " within " << c.threshold;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastApproximatelyTest,
    ::testing::Values(Approx{0.5f, 0.75f, 0.25f, true},        // exactly at the bound
                      Approx{0.75f, 0.5f, 0.25f, true},        // either order
                      Approx{0.5f, 0.7501f, 0.25f, false},     // just past it
                      Approx{0.96f, 1.0f, 0.05f, true},
                      Approx{0.94f, 1.0f, 0.05f, false},
                      Approx{1.0f, 1.0f, 0.0f, true},          // no threshold: float equality
                      Approx{1.0f, 1.0000001f, 0.0f, true},    // ... which forgives rounding
                      Approx{1.0f, 1.001f, 0.0f, false},
                      Approx{1.0f, 1.001f, -1.0f, false},      // a negative threshold is no threshold
                      Approx{0.0f, 0.0f, -1.0f, true},
                      Approx{std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, false}),
    [](const auto& info) { return case_names::Of(info.param.a, "vs", info.param.b, "within", info.param.threshold); });

class ScrollButtonTest : public ::testing::Test {
protected:
    ScrollButtonTest() { engine::Log::SetEcho(false); }
    ~ScrollButtonTest() override { engine::Log::SetEcho(true); }

    // A bar of `size` at `value` and one step button watching it.
    ScrollButton* Make(Direction direction, float size, float value, float stepSize = 1.0f, float scrollTime = 1.0f) {
        auto* barObject = engine::GameObject::Create("Scrollbar");
        barObject->AddComponent<engine::RectTransform>();
        bar = barObject->AddComponent<engine::Scrollbar>();
        bar->SetSize(size);
        bar->SetValueWithoutNotify(value);
        auto* buttonObject = engine::GameObject::Create(direction == Direction::UP ? "Up" : "Down");
        buttonObject->AddComponent<engine::RectTransform>();
        auto* button = buttonObject->AddComponent<engine::Button>();
        auto* step = buttonObject->AddComponent<ScrollButton>();
        step->direction = direction;
        step->stepSize = stepSize;
        step->scrollTime = scrollTime;
        step->scrollbar = bar;
        buttons.push_back(button);
        rt.Tick(1.0 / 60);  // first frame: the button looks at the bar
        return step;
    }
    bool Enabled(const ScrollButton* step) const { return step->gameObject().GetComponent<engine::Button>()->interactable; }

    engine::Runtime rt;
    engine::Scrollbar* bar = nullptr;
    std::vector<engine::Button*> buttons;
};

struct State {
    Direction direction;
    float size;
    float value;
    bool enabled;
};

void PrintTo(const State& s, std::ostream* os) {
    *os << (s.direction == Direction::UP ? "UP" : "DOWN") << " size " << s.size << " value " << s.value;
}

class ScrollButtonStateTest : public ScrollButtonTest, public ::testing::WithParamInterface<State> {};

TEST_P(ScrollButtonStateTest, EnabledExactlyWhileThereIsContentBeyondItsEnd) {
    const State& s = GetParam();
    ScrollButton* step = Make(s.direction, s.size, s.value);
    EXPECT_EQ(Enabled(step), s.enabled) << (s.direction == Direction::UP ? "UP" : "DOWN") << " size " << s.size
                                        << " value " << s.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollButtonStateTest,
    ::testing::Values(State{Direction::UP, 0.95f, 0.5f, false},   // the content fits the view
                      State{Direction::DOWN, 0.95f, 0.5f, false},
                      State{Direction::UP, 0.5f, 0.96f, false},   // within 0.05 of the top end
                      State{Direction::UP, 0.5f, 0.94f, true},
                      State{Direction::UP, 0.5f, 0.0f, true},
                      State{Direction::DOWN, 0.5f, 0.04f, false},  // within 0.05 of the bottom end
                      State{Direction::DOWN, 0.5f, 0.06f, true},
                      State{Direction::DOWN, 0.5f, 1.0f, true},
                      State{Direction::DOWN, 0.5f, 0.054f, false}),  // 0.054 counts as 0.05
    [](const auto& info) {
        return case_names::Of(info.param.direction == Direction::UP ? "up" : "down", "size", info.param.size, "at",
                              info.param.value);
    });

TEST_F(ScrollButtonTest, FollowsTheBarAsItMoves) {
    ScrollButton* up = Make(Direction::UP, 0.4f, 0.0f);
    EXPECT_TRUE(Enabled(up));
    bar->SetValue(1.0f);
    EXPECT_FALSE(Enabled(up));
    bar->SetValue(0.5f);
    EXPECT_TRUE(Enabled(up));
    // The content grows to fit without the value moving: the next frame sees it.
    bar->SetSize(1.0f);
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(Enabled(up));
}

TEST_F(ScrollButtonTest, AStepIsItsShareOfTheBarAndTakesThatShareOfTheScrollTime) {
    // stepSize 1, bar size 0.44 (0.4 to a tenth): DOWN from 0.6 goes to 0.2 in 0.4 s
    // of a 1 s scroll time.
    ScrollButton* down = Make(Direction::DOWN, 0.44f, 0.6f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(down->signedStepSize(), -1.0f);
    EXPECT_NEAR(down->StepTarget(0.6f), 0.2f, 1e-6f);
    down->ScrollContent();
    EXPECT_NEAR(bar->value(), 0.6f, 1e-6f);  // starts where it was
    rt.Advance(0.2);                           // halfway in time is halfway along
    EXPECT_NEAR(bar->value(), 0.4f, 0.02f);
    EXPECT_TRUE(down->scrolling());
    rt.Advance(0.25);
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    EXPECT_FALSE(down->scrolling());
}

TEST_F(ScrollButtonTest, AStepStopsAtTheEndAndLandsThereExactly) {
    // 0.7 + 0.4 would pass the top: the step ends at 1, although the button dies
    // on the way (from 0.95 on).
    ScrollButton* up = Make(Direction::UP, 0.44f, 0.7f);
    EXPECT_FLOAT_EQ(up->StepTarget(0.7f), 1.0f);
    up->ScrollContent();
    rt.Advance(0.5);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(Enabled(up));
}

TEST_F(ScrollButtonTest, AStepThatGoesNowhereLandsAtOnce) {
    // At the top an UP step has nothing to cover: from equals to, no time to take.
    ScrollButton* up = Make(Direction::UP, 0.44f, 1.0f);
    up->ScrollContent();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(std::isnan(bar->value()));
    EXPECT_FALSE(up->scrolling());
}

TEST_F(ScrollButtonTest, APressScrollsOnlyWhileTheButtonIsEnabled) {
    ScrollButton* down = Make(Direction::DOWN, 0.44f, 0.02f);
    ASSERT_FALSE(Enabled(down));
    down->OnPointerDown({});
    rt.Advance(0.5);
    EXPECT_FLOAT_EQ(bar->value(), 0.02f);

    bar->SetValue(0.5f);
    ASSERT_TRUE(Enabled(down));
    down->OnPointerDown({});
    rt.Advance(0.5);
    EXPECT_NEAR(bar->value(), 0.1f, 1e-6f);
}

TEST_F(ScrollButtonTest, ContentThatComesToFitStopsARunningStep) {
    ScrollButton* up = Make(Direction::UP, 0.44f, 0.1f, 1.0f, 2.0f);
    up->ScrollContent();
    rt.Advance(0.2);
    const float partWay = bar->value();
    EXPECT_GT(partWay, 0.1f);
    bar->SetSize(1.0f);
    rt.Tick(1.0 / 60);
    EXPECT_FALSE(up->scrolling());
    rt.Advance(1.0);
    EXPECT_NEAR(bar->value(), partWay, 0.02f);
}

TEST_F(ScrollButtonTest, TheGroupChangingItsChildrenMakesItLookAgain) {
    auto* groupObject = engine::GameObject::Create("Group");
    auto* group = groupObject->AddComponent<CreateButtonGroup>();
    auto* barObject = engine::GameObject::Create("Scrollbar");
    barObject->AddComponent<engine::RectTransform>();
    bar = barObject->AddComponent<engine::Scrollbar>();
    bar->SetSize(0.5f);
    bar->SetValueWithoutNotify(0.5f);
    auto* buttonObject = engine::GameObject::Create("Up");
    auto* button = buttonObject->AddComponent<engine::Button>();
    auto* up = buttonObject->AddComponent<ScrollButton>();
    up->scrollbar = bar;
    up->scrollElementsContainer = group;
    rt.Tick(1.0 / 60);
    ASSERT_TRUE(button->interactable);
    // Set behind the button's back; the group's change brings it up to date.
    bar->SetValueWithoutNotify(1.0f);
    group->UpdatePivot();
    EXPECT_FALSE(button->interactable);
}

}  // namespace
