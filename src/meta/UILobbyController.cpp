/*
 * Runs the lobby screen: Start puts the HUD in its lobby state, connects buttons and popup
 * callbacks, attaches the room decoration, fills the screen from the saved data and starts the
 * character's idle loop. Afterwards the screen changes through button presses and through
 * callbacks that run when popups close, which refresh the gems and the skin or bring the main
 * buttons back. The callbacks hold a Ref to the lobby and check it, since the popups are reached
 * through the root and may outlive this screen.
 */
#include "meta/UILobbyController.h"

#include <string>

#include "common/ILevelSequencer.h"
#include "meta/LevelSelect.h"
#include "common/IPopupController.h"
#include "common/IRootController.h"
#include "common/IUIGameController.h"
#include "common/MyFunc.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/DecorManager.h"
#include "meta/LevelProgess.h"
#include "meta/PopupBase.h"
#include "meta/PopupController.h"
#include "meta/PopupSkins.h"
#include "meta/UILevelStage.h"
#include "world/character/StickmanSkins.h"

namespace pw {

using engine::Log;

namespace {

void Listen(const engine::Ref<engine::Button>& button, engine::Ref<UILobbyController> self,
            void (UILobbyController::*action)()) {
    if (engine::Button* b = button.Get()) {
        b->onClick.Add([self, action] {
            if (UILobbyController* lobby = self.Get()) (lobby->*action)();
        });
    }
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

PopupController* UILobbyController::Popups() const {
    IRootController* root = BaseController::MainController();
    // The cast reaches members the lobby needs from the concrete class, such as PopupSkins and
    // OnPopupHidden. The result is null without a root, without popups or with another
    // implementation, so callers check it.
    return root ? dynamic_cast<PopupController*>(root->Popups()) : nullptr;
}

void UILobbyController::Start() {
    BaseController::Start();
    // A root without an in-level interface (a stand-in) has no lobby mode to set.
    if (IRootController* root = BaseController::MainController(); root && root->Hud()) root->Hud()->SetUIOnLobby();

    engine::Ref<UILobbyController> self(this);
    Listen(startButton, self, &UILobbyController::OnStart);
    Listen(skinCollectionButton, self, &UILobbyController::OnSkinCollection);
    Listen(decorButton, self, &UILobbyController::OnDecor);
    Listen(decorCloseButton, self, &UILobbyController::OnDecorClose);

    if (PopupController* popups = Popups()) {
        if (PopupBase* skins = popups->PopupSkins.Get()) {
            if (skins->isShown()) skins->Hide();
            // HideCallback is a single slot, so this assignment replaces whatever callback was
            // there. It undoes OnSkinCollection, which hides the character, and puts on the skin
            // now selected.
            skins->HideCallback = [self] {
                UILobbyController* lobby = self.Get();
                if (!lobby) return;
                lobby->UpdateCharacterSkin();
                if (engine::SkeletonAnimation* c = lobby->character.Get()) c->gameObject().SetActive(true);
                lobby->UpdateGemText();
            };
        }
        // A popup over the lobby may have spent or paid gems.
        _listenedPopups = popups;
        _popupHidden = popups->OnPopupHidden.Add([self] {
            if (UILobbyController* lobby = self.Get()) lobby->UpdateGemText();
        });
    }
    if (engine::Button* start = startButton.Get()) {
        if (auto* animator = start->gameObject().GetComponent<engine::Animator>()) animator->SetBool(READY, true);
    }
    // Must come before Show, which needs decorManager to apply a decor item that was won.
    StartRoom();
    Show();
    StartRoutine(Idle());
}

void UILobbyController::StartRoom() {
    IRootController* root = BaseController::MainController();
    decorManager = root ? dynamic_cast<DecorManager*>(root->Decor()) : nullptr;
    DecorManager* manager = decorManager.Get();
    // Without a decor manager the room setup ends here and a won item stays in the saved data.
    if (!manager) return;
    manager->SetRoom(room);
    decorCloseButton = manager->closeButton;
    PopupController* popups = Popups();
    PopupBase* panel = popups ? popups->PopupDecor.Get() : nullptr;
    if (!panel) return;
    // A panel still open from before is closed first, so the lobby begins with its main buttons in
    // view. The callback set below brings them back after each later close.
    if (panel->isShown()) panel->Hide();
    engine::Ref<UILobbyController> self(this);
    panel->HideCallback = [self] {
        if (UILobbyController* lobby = self.Get()) lobby->ShowMainButtons(true);
    };
}

void UILobbyController::OnDestroy() {
    if (PopupController* popups = _listenedPopups.Get()) popups->OnPopupHidden.Remove(_popupHidden);
    BaseController::OnDestroy();
}

void UILobbyController::Show() {
    if (LevelProgess* caption = levelProgress.Get()) caption->Init();
    UpdateGemText();
    UpdateCharacterSkin();
    UpdateStages();
    if (engine::GameObject* lobby = lobbyObject.Get()) lobby->SetActive(true);
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    if (saved.lastUnlockDecor) {
        // Kept until the room can show it, so a prize is never lost.
        if (DecorManager* manager = decorManager.Get()) {
            Log::Info("Lobby: decor item applied: " + *saved.lastUnlockDecor);
            // The name is copied before the reset, which destroys the stored string. Clearing the
            // record means the next Show does not apply the same item again.
            const std::string won = *saved.lastUnlockDecor;
            saved.lastUnlockDecor.reset();
            manager->ChangeDecor(won);
        } else {
            Log::Info("Lobby: a decor item waits for the room decoration: " + *saved.lastUnlockDecor);
        }
    }
}

void UILobbyController::Hide() {
    engine::GameObject* lobby = lobbyObject.Get();
    if (lobby && lobby->activeSelf()) lobby->SetActive(false);
}

void UILobbyController::UpdateGemText() {
    if (engine::Text* text = gemValue.Get()) text->text = MyFunc::FormatMoney(DataManager::Instance().UserData().Gem());
}

void UILobbyController::UpdateCharacterSkin() {
    engine::SkeletonAnimation* figure = character.Get();
    if (!figure) return;
    StickmanSkins::WearSelected(*figure);
}

void UILobbyController::UpdateStages() {
    const int current = DataManager::Instance().SaveGameData().currentStage;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // The position in the list is the board number: with currentStage at 1, mark 0 is cleared,
        // mark 1 current and the rest uncleared.
        if (UILevelStage* mark = stages[i].Get()) mark->SetState(UILevelStage::StateFor(static_cast<int>(i), current));
    }
}

void UILobbyController::OnStart() {
    if (_started) return;  // one level load per lobby
    IRootController* root = BaseController::MainController();
    ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr;
    if (!sequencer) {
        Log::Info("Lobby: Play needs the level sequencer");
        return;
    }
    // Set only once a sequencer is found, so a press that failed for lack of one can be repeated.
    _started = true;
    Log::Info("Lobby: Play");
    sequencer->LoadNextLevel();
}

void UILobbyController::OnSkinCollection() {
    Log::Info("Lobby: skin collection");
    IRootController* root = BaseController::MainController();
    IPopupController* popups = root ? root->Popups() : nullptr;
    // The character is hidden only if the popup really opened, because it is the popup's hide
    // callback that shows it again.
    if (!popups || !popups->ShowSkinsPopup()) return;
    // The collection previews the skins itself; the stickman comes back when it closes.
    if (engine::SkeletonAnimation* c = character.Get()) c->gameObject().SetActive(false);
}

void UILobbyController::OnDecor() {
    Log::Info("Lobby: room decoration");
    PopupController* popups = Popups();
    // The same rule holds here: if the panel did not open, the main buttons stay, as no hide
    // callback would follow to restore them.
    if (!popups || !popups->ShowDecorPopup()) return;
    ShowMainButtons(false);
}

void UILobbyController::OnDecorClose() {
    PopupController* popups = Popups();
    PopupBase* panel = popups ? popups->PopupDecor.Get() : nullptr;
    // Hiding the panel shows the buttons again (its hide callback).
    if (panel && panel->isShown()) {
        panel->Hide();
        return;
    }
    // Reached when the panel is missing or already hidden; no callback will run then, so the
    // buttons are shown directly.
    ShowMainButtons(true);
}

void UILobbyController::ShowMainButtons(bool shown) {
    SetShown(startButton, shown);
    SetShown(skinCollectionButton, shown);
    SetShown(decorButton, shown);
    if (LevelSelect* select = levelSelect.Get()) {
        // This button needs both conditions: when the others return, it stays hidden unless
        // LevelSelect::Offered() agrees.
        if (engine::Button* open = select->openButton.Get()) open->gameObject().SetActive(shown && LevelSelect::Offered());
    }
    // The decor panel shows the gems in its own box, in the same corner.
    if (engine::GameObject* box = gemBox.Get()) box->SetActive(shown);
    if (LevelProgess* caption = levelProgress.Get()) caption->gameObject().SetActive(shown);
}

engine::Routine UILobbyController::Idle() {
    if (engine::SkeletonAnimation* figure = character.Get()) figure->state().SetAnimation(0, IDLE, true);
    for (;;) {
        co_await engine::WaitForSeconds(IDLE_VARIANT_EVERY);
        // Fetched again after each wait, as the character may have gone in the meantime; the loop
        // then ends for good.
        engine::SkeletonAnimation* figure = character.Get();
        if (!figure) co_return;
        // The index relies on the upper bound being exclusive: with three variants the picks are
        // 0, 1 and 2.
        const int pick = engine::Random::Range(0, static_cast<int>(std::size(IDLE_VARIANTS)));
        figure->state().SetAnimation(0, IDLE_VARIANTS[pick], false);
        // The variant plays once on track 0 and the looping idle is queued behind it, so the
        // figure does not freeze on the variant's last frame until the next pick.
        figure->state().AddAnimation(0, IDLE, true, 0.0f);
    }
}

}  // namespace pw
