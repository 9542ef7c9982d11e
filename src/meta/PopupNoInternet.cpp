/*
 * Keeps the global "notice is open" flag in step with the popup: raised before the base show,
 * lowered after the base hide, and lowered again on disable for the ways out that bypass Hide().
 */
#include "meta/PopupNoInternet.h"

#include "common/GameInfo.h"
#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "engine/core/Log.h"

namespace pw {

void PopupNoInternet::Start() {
    PopupBase::Start();
    if (_wired) return;
    _wired = true;
    OnClick(BtnOk, *this, &PopupNoInternet::OnOk);
}

void PopupNoInternet::Show() {
    GameInfo::IsPopupNoInternetShow = true;
    PopupBase::Show();
}

void PopupNoInternet::Hide() {
    PopupBase::Hide();
    GameInfo::IsPopupNoInternetShow = false;
}

void PopupNoInternet::OnDisable() {
    GameInfo::IsPopupNoInternetShow = false;
    PopupBase::OnDisable();
}

void PopupNoInternet::OnOk() {
    // Hidden before the check: the check may open this notice again, and hiding afterwards would
    // close it.
    Hide();
    IRootController* root = Root();
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->CheckInternet();
    } else {
        engine::Log::Info("PopupNoInternet: no level sequencer to check the network again");
    }
}

bool PopupNoInternet::CloseByBack() {
    OnOk();
    return true;
}

}  // namespace pw
