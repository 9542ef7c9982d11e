/*
 * Opens the popup before its DecorManager and closes them in the opposite order; without a manager
 * only the base popup acts.
 */
#include "meta/PopupDecor.h"

#include "meta/DecorManager.h"

namespace pw {

void PopupDecor::Show() {
    PopupBase::Show();
    if (DecorManager* manager = decorManager.Get()) manager->Show();
}

void PopupDecor::Hide() {
    if (DecorManager* manager = decorManager.Get()) manager->Hide();
    PopupBase::Hide();
}

}  // namespace pw
