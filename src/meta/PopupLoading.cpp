/*
 * Restarts the timeout on every show, so an older wait cannot hide a newer showing.
 */
#include "meta/PopupLoading.h"

namespace pw {

void PopupLoading::Show() {
    PopupBase::Show();
    StopAllRoutines();
    StartRoutine(HideLater());
}

engine::Routine PopupLoading::HideLater() {
    co_await engine::WaitForSecondsRealtime(TIMEOUT);
    Hide();
}

}  // namespace pw
