#pragma once
// A step button beside the tray: a press scrolls the tray's scroll bar by one
// step towards its end, smoothly. UP steps towards value 1 and dies there, DOWN
// towards value 0. Both are disabled while the content fits the view.
//
// A step is stepSize times the scroll bar's size rounded to one decimal, and
// takes scrollTime times its share of the whole bar.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"

namespace pw {

class CreateButtonGroup;

class ScrollButton : public engine::Component {
public:
    enum class ScrollButtonDirection : std::int32_t { UP = 0, DOWN = 1 };

    // With threshold > 0: |a - b| <= threshold; otherwise approximate float equality.
    static bool FastApproximately(float a, float b, float threshold);

    // Looks at the scroll bar: disabled while the content fits, else by its value.
    void HandleScrollViewChanged();
    // Disabled within 0.05 of this button's end (value rounded to 2 decimals).
    void HandleScrollValueChanged(float value);
    // Sets the button's interactable flag; disabling also stops a running scroll.
    void SetButtonState(bool enabled);
    // One step from the scroll bar's value, clamped to 0..1.
    void ScrollContent();
    // Where a step from this value would end with the bar's current size.
    float StepTarget(float value) const;
    // Changes stepSize after the first frame too.
    void SetStepSize(float size);
    float signedStepSize() const { return _signedStepSize; }
    bool scrolling() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    ScrollButtonDirection direction = ScrollButtonDirection::UP;
    float stepSize = 1.0f;
    float scrollTime = 0.5f;  // seconds for a scroll over the whole bar
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<CreateButtonGroup> scrollElementsContainer;

private:
    engine::Routine SmoothScroll(float from, float to, float total);
    void ComputeSignedStep();
    void Forget();

    float _signedStepSize = 0.0f;
    engine::Ref<engine::Button> _button;
    engine::RoutineId _scroll;
    float _scrollTarget = 0.0f;
    engine::Ref<engine::Scrollbar> _listenedBar;
    engine::Event<float>::Handle _valueHandle = 0;
    engine::Ref<CreateButtonGroup> _listenedGroup;
    engine::Event<>::Handle _groupHandle = 0;
    float _lastSize = -1.0f;
};

}  // namespace pw
