/*
 * Once the base start has run, switches the continue button's animator to ready; a missing button
 * or animator is skipped.
 */
#include "meta/PopupTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace pw {

void PopupTutorial::Start() {
    PopupFullScreen::Start();
    engine::Button* button = continueButton.Get();
    if (!button) return;
    if (auto* animator = button->gameObject().GetComponent<engine::Animator>()) animator->SetBool(READY, true);
}

}  // namespace pw
