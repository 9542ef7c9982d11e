/*
 * Shows a won decor item with sound and confetti, then passes control on when it is hidden.
 * ShowWith stores the callback before showing, and Hide runs it after the base hide, whichever
 * caller hid the popup.
 */
#include "meta/PopupUnlockDecor.h"

#include "common/IRootController.h"
#include "common/ISoundPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace pw {

void PopupUnlockDecor::Start() {
    PopupFullScreen::Start();
    if (_wired) return;
    _wired = true;
    OnClick(BtnContinue, *this, &PopupUnlockDecor::OnContinue);
}

void PopupUnlockDecor::UpdateDecor(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = decorImage.Get()) image->sprite = std::move(sprite);
}

void PopupUnlockDecor::ShowWith(std::function<void()> onContinue) {
    _onContinue = std::move(onContinue);
    Show();
}

void PopupUnlockDecor::Show() {
    PopupFullScreen::Show();
    IRootController* root = BaseController::MainController();
    if (ISoundPlayer* sound = root ? root->SoundPlayer() : nullptr) sound->PlayOneShot(SOUND, 1.0f);
    PlayWinConfettiEffect(false);
}

void PopupUnlockDecor::OnContinue() { Hide(); }

void PopupUnlockDecor::Hide() {
    PopupFullScreen::Hide();
    // Used up before it runs: the chain moves on once.
    std::function<void()> next = std::move(_onContinue);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; clearing
    // before the call also keeps a callback set by next.
    _onContinue = nullptr;
    if (next) next();
}

}  // namespace pw
