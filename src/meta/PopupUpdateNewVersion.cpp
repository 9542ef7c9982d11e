/*
 * Attaches the update button's handler once, however often Start runs; without a root controller a
 * press does nothing.
 */
#include "meta/PopupUpdateNewVersion.h"

#include "common/IRootController.h"

namespace pw {

void PopupUpdateNewVersion::Start() {
    PopupBase::Start();
    if (_wired) return;
    _wired = true;
    OnClick(BtnUpdate, *this, &PopupUpdateNewVersion::OnUpdate);
}

void PopupUpdateNewVersion::OnUpdate() {
    if (IRootController* root = Root()) root->OpenAppInStore();
}

}  // namespace pw
