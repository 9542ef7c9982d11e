/*
 * Shows and hides a popup by switching its object on and off, and keeps the second chance's
 * countdown in step through the stopCountdown flag. Show sets that flag when it covers the second
 * chance, and Hide clears it once nothing covers it. The close button and the back key take the
 * same route: CloseCallback first, then Hide. Controller finds the shared controller that these
 * steps go through.
 */
#include "meta/PopupBase.h"

#include "common/IRootController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "meta/PopupController.h"
#include "meta/PopupSaveMe.h"

namespace pw {

bool PopupBase::isShown() const { return gameObject().activeInHierarchy(); }

void PopupBase::Start() {
    BaseController::Start();
    if (engine::Button* close = BtnClose.Get()) {
        // The listener holds a Ref and not the bare pointer, so a press after the popup is gone
        // does nothing.
        engine::Ref<PopupBase> self(this);
        close->onClick.Add([self] {
            PopupBase* popup = self.Get();
            if (!popup) return;
            popup->CloseCallback.Raise();
            popup->Hide();
        });
    }
}

bool PopupBase::CloseByBack() {
    engine::Button* close = BtnClose.Get();
    // A close button that is missing, hidden or disabled refuses the back key, and the caller
    // learns it from the false.
    if (!close || !close->gameObject().activeInHierarchy() || !close->IsInteractable()) return false;
    CloseCallback.Raise();
    Hide();
    return true;
}

IRootController* PopupBase::Root() { return BaseController::MainController(); }

IAnalyticController* PopupBase::Analytics() {
    IRootController* root = Root();
    return root ? root->Analytics() : nullptr;
}

void PopupBase::Show() {
    gameObject().SetActive(true);
    // The popup shown last is drawn over the others, and so takes the touches.
    transform().SetAsLastSibling();
    if (engine::GameObject* panel = MainObj.Get()) {
        // Showing again in the middle of a punch would otherwise start from a half-scaled panel,
        // so the old tween is ended and the size put back to 1 first.
        engine::Tweens::KillTweensOf(panel);
        panel->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::DOPunchScale(panel->transform(), {PUNCH_SCALE, PUNCH_SCALE, 1.0f}, PUNCH_TIME, PUNCH_VIBRATO,
                             PUNCH_ELASTICITY)
            ->SetEase(engine::Ease::OutBounce);
    }
    PopupController* controller = Controller();
    PopupSaveMe* saveMe = controller ? controller->PopupSaveMe.Get() : nullptr;
    // The second chance does not pause itself when it is the one being shown.
    if (saveMe && saveMe != this && saveMe->isShown() && !saveMe->stopCountdown) saveMe->stopCountdown = true;
}

void PopupBase::Hide() {
    // Switched off before the callback, which therefore already finds isShown() false.
    gameObject().SetActive(false);
    if (HideCallback) HideCallback();
    PopupController* controller = Controller();
    if (!controller) return;
    // Raised before the countdown check, so a popup that a listener opens over the second chance
    // still counts as covering it.
    controller->OnPopupHidden.Raise();
    // The countdown runs on once nothing covers the second chance any more: a
    // popup closing while another one is still open over it leaves it paused.
    PopupSaveMe* saveMe = controller->PopupSaveMe.Get();
    if (saveMe && saveMe != this && saveMe->isShown() && saveMe->stopCountdown &&
        !controller->AnyShownOver(*saveMe))
        saveMe->stopCountdown = false;
}

PopupController* PopupBase::Controller() const {
    if (auto* owner = gameObject().GetComponentInParent<PopupController>(true)) return owner;
    IRootController* root = BaseController::MainController();
    // The cast gives nullptr when the root's popups are some other IPopupController.
    // ProcessNextOnController then still reaches them through the interface.
    return root ? dynamic_cast<PopupController*>(root->Popups()) : nullptr;
}

void PopupBase::ProcessNextOnController() const {
    if (PopupController* controller = Controller()) {
        controller->ProcessNext();
        return;
    }
    IRootController* root = BaseController::MainController();
    if (IPopupController* popups = root ? root->Popups() : nullptr) {
        popups->ProcessNext();
        return;
    }
    engine::Log::Warning(engine::Str("Popup '", gameObject().name(), "': no popup controller to go on with"));
}

}  // namespace pw
