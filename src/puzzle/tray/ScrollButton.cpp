#include "puzzle/tray/ScrollButton.h"

#include <algorithm>
#include <cmath>

#include "common/PrimitiveExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "puzzle/tray/CreateButtonGroup.h"

namespace pw {

namespace {

// The content fits the view when the bar's handle is within this of full length.
constexpr float FITS_VIEW = 0.1f;
// A button dies this close to its end, so that a bar a hair short of its end
// does not leave a step that moves nothing visible.
constexpr float AT_END = 0.05f;

}  // namespace

bool ScrollButton::FastApproximately(float a, float b, float threshold) {
    if (threshold > 0.0f) return std::fabs(a - b) <= threshold;
    return engine::Mathf::Approximately(a, b);
}

void ScrollButton::Awake() { _button = gameObject().GetComponent<engine::Button>(); }

void ScrollButton::Start() {
    ComputeSignedStep();
    engine::Ref<ScrollButton> self(this);
    if (engine::Scrollbar* bar = scrollbar.Get()) {
        _listenedBar = bar;
        _valueHandle = bar->onValueChanged.Add([self](float) {
            if (ScrollButton* button = self.Get()) button->HandleScrollViewChanged();
        });
        _lastSize = bar->size();
    }
    if (CreateButtonGroup* group = scrollElementsContainer.Get()) {
        _listenedGroup = group;
        _groupHandle = group->OnContainerChildrenChanged.Add([self] {
            if (ScrollButton* button = self.Get()) button->HandleScrollViewChanged();
        });
    }
    HandleScrollViewChanged();
}

void ScrollButton::Update() {
    // The bar's size changes with the content (a button hidden or shown back)
    // without its value changing, and then nobody else tells us.
    engine::Scrollbar* bar = scrollbar.Get();
    if (bar && bar->size() != _lastSize) {
        _lastSize = bar->size();
        HandleScrollViewChanged();
    }
}

void ScrollButton::OnDestroy() { Forget(); }

void ScrollButton::Forget() {
    // Only our own listeners: the scroll view listens to the same bar.
    if (engine::Scrollbar* bar = _listenedBar.Get()) bar->onValueChanged.Remove(_valueHandle);
    if (CreateButtonGroup* group = _listenedGroup.Get()) group->OnContainerChildrenChanged.Remove(_groupHandle);
    _listenedBar.Reset();
    _listenedGroup.Reset();
}

void ScrollButton::ComputeSignedStep() {
    _signedStepSize = direction == ScrollButtonDirection::UP ? stepSize : -stepSize;
}

void ScrollButton::SetStepSize(float size) {
    stepSize = size;
    ComputeSignedStep();
}

void ScrollButton::HandleScrollViewChanged() {
    engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (FastApproximately(bar->size(), 1.0f, FITS_VIEW)) {
        SetButtonState(false);
        return;
    }
    HandleScrollValueChanged(bar->value());
}

void ScrollButton::HandleScrollValueChanged(float value) {
    float v = PrimitiveExtensions::RoundDecimalPlaces(value, 2);
    bool atEnd = direction == ScrollButtonDirection::DOWN ? FastApproximately(v, 0.0f, AT_END)
                                                          : FastApproximately(v, 1.0f, AT_END);
    if (atEnd) {
        // A step of our own that is arriving at this end goes on to land there
        // exactly; anything else running stops with the button.
        if (scrolling() && FastApproximately(_scrollTarget, direction == ScrollButtonDirection::DOWN ? 0.0f : 1.0f,
                                             AT_END)) {
            if (engine::Button* button = _button.Get()) button->interactable = false;
        } else {
            SetButtonState(false);
        }
    } else if (engine::Button* button = _button.Get()) {
        button->interactable = true;
    }
}

void ScrollButton::SetButtonState(bool enabled) {
    if (engine::Button* button = _button.Get()) button->interactable = enabled;
    if (!enabled && _scroll) {
        StopRoutine(_scroll);
        _scroll = {};
    }
}

bool ScrollButton::scrolling() const {
    return _scroll && engine::Runtime::Exists() && engine::Runtime::Current().routines().IsRunning(_scroll);
}

void ScrollButton::OnPointerDown(const engine::PointerEventData& /*e*/) {
    engine::Button* button = _button.Get();
    if (button && button->interactable) ScrollContent();
}

void ScrollButton::OnPointerUp(const engine::PointerEventData& /*e*/) {}

float ScrollButton::StepTarget(float value) const {
    engine::Scrollbar* bar = scrollbar.Get();
    float size = bar ? bar->size() : 1.0f;
    return std::clamp(value + _signedStepSize * PrimitiveExtensions::RoundDecimalPlaces(size, 1), 0.0f, 1.0f);
}

void ScrollButton::ScrollContent() {
    if (_scroll) {
        StopRoutine(_scroll);
        _scroll = {};
    }
    engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    float from = bar->value();
    _scrollTarget = StepTarget(from);
    _scroll = StartRoutine(SmoothScroll(from, _scrollTarget, scrollTime));
}

engine::Routine ScrollButton::SmoothScroll(float from, float to, float total) {
    engine::Ref<engine::Scrollbar> bar = scrollbar;
    const float length = total * std::fabs(to - from);
    // A step that goes nowhere (or takes no time) lands at once instead of
    // dividing by zero.
    if (length > 0.0f) {
        for (float t = 0.0f; t <= length; t += engine::Time::deltaTime()) {
            if (engine::Scrollbar* b = bar.Get()) b->SetValue(engine::Mathf::Lerp(from, to, t / length));
            co_await engine::WaitForEndOfFrame();
        }
    }
    if (engine::Scrollbar* b = bar.Get()) b->SetValue(to);
}

}  // namespace pw
