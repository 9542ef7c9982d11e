// Buttons, toggles and sliders under scripted touches.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Plays touches on buttons, toggles and sliders and checks their values, callbacks and looks. The
// fixture supplies the canvas and the touch calls: Tap for a whole click, or Down, MoveTo and Up
// with Frame between them where a state in mid-press matters. Controls are anchored at the canvas
// centre with no offset, so this point, the middle of a 1080 x 1920 screen, hits the buttons.
// Toggle and slider touches are worked out from the screen rectangles of their parts.
const Vector2 CENTRE{540, 960};

TEST_F(UiTest, AButtonClicksOnlyWhileInteractable) {
    Canvas* canvas = MakeCanvas();
    Button* button = UIFactory::CreateButton(&canvas->transform(), "Go", {0.5f, 0.5f}, {0, 0}, {300, 120},
                                             Color::white());
    int clicks = 0, downs = 0, ups = 0;
    button->onClick.Add([&] { ++clicks; });
    button->onPointerDown.Add([&](const PointerEventData&) { ++downs; });
    button->onPointerUp.Add([&](const PointerEventData&) { ++ups; });
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    button->interactable = false;
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);

    button->interactable = true;
    // The group sits on the canvas object, above the button. The button's own flag stays true, yet
    // IsInteractable also takes the group into account.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap(CENTRE);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, APressedButtonLooksPressedAndADisabledOneFaded) {
    Canvas* canvas = MakeCanvas();
    Button* button = UIFactory::CreateButton(&canvas->transform(), "Go", {0.5f, 0.5f}, {0, 0}, {300, 120},
                                             Color::white());
    Graphic* face = button->targetGraphic.Get();
    ASSERT_NE(face, nullptr);
    Frame();
    // The state tint is kept apart from the graphic's color, which is why the last check can still
    // find plain white there.
    EXPECT_EQ(face->tintMultiplier(), button->normalColor);
    Down(CENTRE);
    Frame();
    Frame();
    EXPECT_EQ(face->tintMultiplier(), button->pressedColor);
    Up(CENTRE);
    Frame();
    button->interactable = false;
    Frame();
    EXPECT_EQ(face->tintMultiplier(), button->disabledColor);
    EXPECT_EQ(face->color, Color::white());  // the author's colour is untouched
}

TEST_F(UiTest, AToggleFlipsOnClickAndReportsIt) {
    Canvas* canvas = MakeCanvas();
    Toggle* toggle = UIFactory::CreateToggle(&canvas->transform(), "Sound", {0.5f, 0.5f}, {0, 0}, true);
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    // The target is the toggle's own graphic, since that need not lie at the centre of the whole
    // control.
    Vector2 box = toggle->targetGraphic->rectTransform().screenRect().center();
    Tap(box);
    // The toggle was created on, so the first tap turns it off.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());  // the check mark hides
    Tap(box);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Changes the value silently. SetIsOn(false) then finds it already off and reports nothing
    // either, so seen keeps its two entries.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiTest, ASliderFollowsThePressAndTheDrag) {
    Canvas* canvas = MakeCanvas();
    Slider* slider = UIFactory::CreateSlider(&canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 60}, 0.0f);
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Frame();
    float seen = -1;
    slider->onValueChanged.Add([&](float v) { seen = v; });
    // The handle's parent is the track: its left edge stands for minValue and its right edge for
    // maxValue.
    Rect area = slider->handleRect->parentRectTransform()->screenRect();
    // 0.3 of the width on a range of 0 to 10 gives 3. Whole numbers absorb small float errors, so
    // the value can be compared exactly.
    Down({area.x + area.width * 0.3f, area.center().y});
    Frame();
    EXPECT_EQ(slider->value(), 3.0f);
    // The press alone already reports a value, before any drag.
    EXPECT_EQ(seen, 3.0f);
    MoveTo({area.x + area.width * 0.8f, area.center().y});
    Frame();
    EXPECT_EQ(slider->value(), 8.0f);
    // This point is far outside the track, but the press began on it, so the drag still counts.
    // Unclamped it would give 20.
    MoveTo({area.x + area.width * 2.0f, area.center().y});
    Frame();
    EXPECT_EQ(slider->value(), 10.0f);  // clamped at the end
    Up({area.x + area.width * 2.0f, area.center().y});
    Frame();
    // The fill's right anchor is the value's share of the range, 10 of 10 here.
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 1.0f, 1e-5f);
}

}  // namespace
