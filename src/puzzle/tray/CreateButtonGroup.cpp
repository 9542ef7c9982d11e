/*
 * Keeps the row's pivot in step with its width and scales the whole group in and out. Three
 * sources lead to UpdatePivot: the scroll view's position, the container's child changes and the
 * width check in LateUpdate. Start subscribes to the first two and OnDestroy lets go of them.
 * Visibility follows itemCount, which this class only sets to 0 and otherwise reads.
 */
#include "puzzle/tray/CreateButtonGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/tray/ScrollElementsContainer.h"

namespace pw {

using engine::Vector2;
using engine::Vector3;

void CreateButtonGroup::Start() {
    UpdatePivot();
    Listen();
}

void CreateButtonGroup::OnDestroy() { Forget(); }

void CreateButtonGroup::Listen() {
    engine::Ref<CreateButtonGroup> self(this);
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // Forget must unsubscribe from the object that was subscribed to, even if scrollRect or
        // content points elsewhere by then.
        _listenedScroll = scroll;
        _scrollHandle = scroll->onValueChanged.Add([self](Vector2) {
            if (CreateButtonGroup* group = self.Get()) group->UpdatePivot();
        });
    }
    // Buttons added or removed may change which end the content starts from.
    engine::RectTransform* rows = content.Get();
    if (auto* container = rows ? rows->gameObject().GetComponent<ScrollElementsContainer>() : nullptr) {
        _listenedContainer = container;
        _childrenHandle = container->OnContainerChildrenChanged.Add([self] {
            if (CreateButtonGroup* group = self.Get()) group->UpdatePivot();
        });
    }
}

void CreateButtonGroup::Forget() {
    if (engine::ScrollRect* scroll = _listenedScroll.Get()) scroll->onValueChanged.Remove(_scrollHandle);
    if (ScrollElementsContainer* container = _listenedContainer.Get()) {
        container->OnContainerChildrenChanged.Remove(_childrenHandle);
    }
    _listenedScroll.Reset();
    _listenedContainer.Reset();
}

void CreateButtonGroup::LateUpdate() {
    // A button shown or hidden changes the content's width at the next layout
    // without moving the scroll position, so nothing else would tell the pivot.
    engine::RectTransform* rows = content.Get();
    if (!rows) return;
    float width = rows->rect().width;
    // The stored width starts at -1, so the first pass with content updates the pivot.
    if (width != _lastContentWidth) {
        _lastContentWidth = width;
        UpdatePivot();
    }
}

void CreateButtonGroup::UpdatePivot() {
    if (engine::RectTransform* rows = content.Get()) {
        Vector2 pivot = rows->sizeDelta().x > 0.0f ? Vector2{0.0f, 0.5f} : Vector2{0.5f, 0.5f};
        if (rows->pivot() != pivot) rows->SetPivot(pivot);
    }
    // Raised even when the pivot stays the same, so listeners hear of each check.
    OnContainerChildrenChanged.Raise();
}

void CreateButtonGroup::Clear() {
    itemCount = 0;
    if (engine::RectTransform* rows = content.Get()) {
        std::vector<engine::GameObject*> children;
        engine::Transform& t = rows->transform();
        // The children are collected first, since destroying one while walking by index would
        // shift the rest.
        for (int i = 0; i < t.childCount(); ++i) children.push_back(&t.GetChild(i)->gameObject());
        for (engine::GameObject* child : children) engine::DestroyImmediate(child);
    }
    Show();
}

void CreateButtonGroup::Show() {
    // A show and a hide in quick succession: the later one wins.
    engine::Tweens::KillTweensOf(&gameObject());
    engine::DOScale(transform(), Vector3{1.0f, 1.0f, 1.0f}, SHOW_DURATION);
}

void CreateButtonGroup::Hide() {
    engine::Tweens::KillTweensOf(&gameObject());
    // Only the scale goes to 0; the object stays active, so LateUpdate and the subscriptions carry
    // on.
    engine::DOScale(transform(), Vector3{0.0f, 0.0f, 0.0f}, SHOW_DURATION);
}

void CreateButtonGroup::UpdateVisibility() {
    // This only hides; growing back needs a call to Show.
    if (itemCount == 0) Hide();
}

}  // namespace pw
