#include "meta/PopupNewPuzzleItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

const char* PopupNewPuzzleItem::NameOf(NewPuzzleItem item) {
    switch (item) {
    case NewPuzzleItem::Balloon: return "气球";
    case NewPuzzleItem::Weight: return "Weight";
    case NewPuzzleItem::Teleport: return "Teleport";
    }
    return "";
}

void PopupNewPuzzleItem::Awake() {
    PopupBase::Awake();
    _canvas = gameObject().GetComponent<engine::CanvasGroup>();
}

void PopupNewPuzzleItem::Init() {
    const engine::Ref<engine::GameObject>* icons[] = {&balloonIcon, &weightIcon, &teleportIcon};
    for (const auto* icon : icons) {
        if (engine::GameObject* go = icon->Get()) go->SetActive(false);
    }
    const engine::Ref<engine::GameObject>& shown = *icons[static_cast<int>(item)];
    if (engine::GameObject* go = shown.Get()) go->SetActive(true);
    if (engine::Text* name = itemName.Get()) name->text = NameOf(item);
}

void PopupNewPuzzleItem::Show() {
    Init();
    // A fade cut short (a scene load hid the popup) must not leave it clear.
    if (engine::CanvasGroup* group = _canvas.Get()) {
        engine::Tweens::KillTweensOf(group);
        group->alpha = 1.0f;
    }
    PopupBase::Show();
    engine::Log::Info(engine::Str("New puzzle item: ", NewPuzzleItemName(item)));
    if (WinConfettiEffect* confetti = effect.Get()) confetti->Show(false);
    if (_fade) StopRoutine(_fade);
    _fade = StartRoutine(FadeAway());
}

bool PopupNewPuzzleItem::CloseByBack() {
    if (engine::CanvasGroup* group = _canvas.Get()) {
        engine::Tweens::KillTweensOf(group);
        group->alpha = 1.0f;
    }
    Hide();
    return true;
}

engine::Routine PopupNewPuzzleItem::FadeAway() {
    co_await engine::WaitForSeconds(HOLD);
    if (engine::CanvasGroup* group = _canvas.Get()) engine::DOFade(*group, 0.0f, FADE);
    co_await engine::WaitForSeconds(FADE);
    // Opaque again before it goes (the fade's last step, due later in this frame,
    // goes with it): nothing is drawn before the popup is hidden, and hiding ends
    // this routine.
    if (engine::CanvasGroup* group = _canvas.Get()) {
        engine::Tweens::KillTweensOf(group);
        group->alpha = 1.0f;
    }
    Hide();
}

}  // namespace pw
