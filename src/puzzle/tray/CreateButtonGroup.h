#pragma once
// The tray's row of buttons in its scroll view. Short content is centred, long
// content starts at its left edge; the whole group shrinks away when nothing is
// left and grows back when a piece is returned.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace pw {

class ScrollElementsContainer;

class CreateButtonGroup : public engine::Component {
public:
    // Pivot of content: (0, 0.5) while it is wider than the view, else (0.5, 0.5);
    // then raises OnContainerChildrenChanged.
    void UpdatePivot();
    // itemCount 0, every button destroyed at once, then Show.
    void Clear();
    // Scale tweens of the whole group to 1 and to 0, SHOW_DURATION long.
    void Show();
    void Hide();
    // Hides the group when nothing is left (itemCount 0).
    void UpdateVisibility();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The object whose children are the buttons (wider than the view when its
    // size delta is positive: it is stretched over the view).
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scrollRect;
    // Pieces left on all buttons; kept by whoever fills the tray.
    int itemCount = 0;
    engine::Event<> OnContainerChildrenChanged;

    static constexpr float SHOW_DURATION = 0.2f;

private:
    void Listen();
    void Forget();

    engine::Ref<engine::ScrollRect> _listenedScroll;
    engine::Event<engine::Vector2>::Handle _scrollHandle = 0;
    engine::Event<>::Handle _childrenHandle = 0;
    engine::Ref<ScrollElementsContainer> _listenedContainer;
    float _lastContentWidth = -1.0f;
};

}  // namespace pw
