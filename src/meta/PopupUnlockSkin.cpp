/*
 * Presents a newly unlocked skin with a fanfare and confetti. Show does not choose the skin:
 * UpdateCharacterSkin sets the figure and the name, and Continue simply hides the popup.
 */
#include "meta/PopupUnlockSkin.h"

#include "common/IRootController.h"
#include "common/ISoundPlayer.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/SkinPreview.h"
#include "meta/SkinsManager.h"

namespace pw {

void PopupUnlockSkin::Start() {
    PopupFullScreen::Start();
    // Start may run again, and a second pass must not add the click handler twice.
    if (_wired) return;
    _wired = true;
    OnClick(BtnContinue, *this, &PopupUnlockSkin::OnContinue);
}

void PopupUnlockSkin::OnContinue() { Hide(); }

void PopupUnlockSkin::UpdateCharacterSkin(const std::string& skin) {
    _skin = skin;
    SkinsManager* manager = SkinsManager::Current();
    const CharacterSkin* record = manager ? manager->GetSkin(skin) : nullptr;
    SkinPreview::Wear(character.Get(), skin);
    // Without a manager or a record for the skin, its id is shown as the name.
    if (engine::Text* name = characterName.Get()) name->text = record ? record->skinName : skin;
}

void PopupUnlockSkin::Show() {
    PopupFullScreen::Show();
    IRootController* root = BaseController::MainController();
    if (ISoundPlayer* sound = root ? root->SoundPlayer() : nullptr) sound->PlayOneShot(FANFARE, 1.0f);
    PlayWinConfettiEffect(false);
}

}  // namespace pw
