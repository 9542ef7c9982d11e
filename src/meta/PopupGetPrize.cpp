/*
 * Lets the player open a chest for a skin, a decor item or, when the chosen kind has nothing to
 * give, gems, and then moves the popup queue on. The saved IsReceiveFreeSkin flag decides between
 * the free opening and a rewarded ad, and both set _opened, which allows one prize per show. Skins
 * and decor items are saved before their unlock popup appears; Next follows from that popup's
 * callback, or at once if it cannot be shown. Gems fly from the chest and step on after a delay.
 */
#include "meta/PopupGetPrize.h"

#include <algorithm>
#include <vector>

#include "common/IAdController.h"
#include "common/IAnalyticController.h"
#include "common/IDecorManager.h"
#include "common/ILevelSequencer.h"
#include "common/IRootController.h"
#include "common/ISkinsManager.h"
#include "common/MyFunc.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/PopupController.h"
#include "meta/PrizeChest.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The decor prize's end of the chain: the level is won, and the lobby shows the
// new item in its place.
void WinToLobby() {
    IRootController* root = BaseController::MainController();
    // The win is booked before the lobby loads; without a sequencer the lobby loads all the same.
    if (ILevelSequencer* sequencer = root ? root->Sequencer() : nullptr) {
        sequencer->WinLevel(false);
    } else {
        Log::Warning("PopupGetPrize: no level sequencer; the level is not booked as won");
    }
    engine::SceneManager::LoadScene(PopupGetPrize::LOBBY_SCENE);
}

}  // namespace

void PopupGetPrize::Start() {
    PopupFullScreen::Start();
    if (_wired) return;
    _wired = true;
    OnClick(BtnOpen, *this, &PopupGetPrize::OnOpen);
    OnClick(BtnSkip, *this, &PopupGetPrize::OnSkip);
}

void PopupGetPrize::Show() {
    PopupFullScreen::Show();
    // Has to follow the base Show, which runs ResetComponent and so hides both buttons.
    EnableButton();
    const bool received = DataManager::Instance().UserData().IsReceiveFreeSkin();
    // The first chest can only be opened, and costs nothing.
    if (!received) SetActive(BtnSkip, false);
    if (engine::Image* mark = adsIcon.Get()) mark->gameObject().SetActive(received);
}

void PopupGetPrize::ResetComponent() {
    PopupFullScreen::ResetComponent();
    // The popup is reused between shows, so each one must allow a new opening.
    _opened = false;
    DisableButton();
    if (PrizeChest* c = chest.Get()) c->SetAnimation(0, PrizeChest::IDLE_IDLE, true);
}

void PopupGetPrize::DisableButton() {
    SetActive(BtnOpen, false);
    SetActive(BtnSkip, false);
}

void PopupGetPrize::EnableButton() {
    SetActive(BtnOpen, true);
    SetActive(BtnSkip, true);
}

void PopupGetPrize::OnOpen() {
    if (_opened) return;
    if (DataManager::Instance().UserData().IsReceiveFreeSkin()) {
        WatchAdsToOpen();
    } else {
        FreeOpen();
    }
}

void PopupGetPrize::OnSkip() {
    if (_opened) return;
    DisableButton();
    Next();
}

void PopupGetPrize::FreeOpen() {
    _opened = true;
    if (engine::Image* mark = adsIcon.Get()) mark->gameObject().SetActive(true);
    DataManager::Instance().UserData().SetIsReceiveFreeSkin(true);
    DisableButton();
    // The first time is passed as an argument because the saved flag, set just above, can no
    // longer tell it.
    OpenChestHandle(true);
}

void PopupGetPrize::WatchAdsToOpen() {
    IRootController* root = BaseController::MainController();
    IAdController* ads = root ? root->Ads() : nullptr;
    // The buttons stay as they are, so the player can still skip.
    if (!ads) {
        Log::Info("PopupGetPrize: no ad service; the chest can be skipped");
        return;
    }
    if (IAnalyticController* analytics = root->Analytics()) analytics->AdVideoPositionName = AD_POSITION;
    engine::Ref<PopupGetPrize> self(this);
    // The reward arrives later and the buttons stay active until then, so the popup's state is
    // checked again inside the callback.
    ads->ShowRewardAds([self] {
        PopupGetPrize* popup = self.Get();
        // Skipped meanwhile, or opened already: one prize per chest.
        if (!popup || popup->_opened || !popup->isShown()) return;
        popup->_opened = true;
        if (PrizeChest* c = popup->chest.Get()) {
            c->SetAnimation(0, PrizeChest::ACTION, false);
            // Queued behind the opening animation, which plays once, so the chest then loops its
            // idle.
            c->AddAnimation(0, PrizeChest::IDLE, true, 0.0f);
        }
        popup->DisableButton();
        popup->OpenChestHandle(false);
    });
}

void PopupGetPrize::OpenChestHandle(bool isFirstTime) {
    // The first opening skips the draw altogether. Later the drawn index is compared with
    // PrizeType::Skin, so the order of the prize configs has to match the enum; any other index
    // means decor.
    if (isFirstTime || MyFunc::GetRandomWeightedIndex(ConfigGame::GetPrizeConfigs) == static_cast<int>(PrizeType::Skin)) {
        HandleOpenSkin(isFirstTime);
    } else {
        HandleOpenDecor();
    }
}

void PopupGetPrize::HandleOpenSkin(bool isFirstTime) {
    IRootController* root = BaseController::MainController();
    ISkinsManager* skins = root ? root->Skins() : nullptr;
    // Stays empty without a skins manager, when the default skin is not found, or when no unowned
    // skin is left; each case ends in gems.
    std::optional<std::string> skin;
    if (skins) skin = isFirstTime ? skins->Get(ConfigGame::DefaultFreeSkin) : skins->GetRandomNotOwnedSkin();
    if (!skin) {
        Log::Info(isFirstTime ? "PopupGetPrize: the free skin is not in the catalogue; gems instead"
                              : "PopupGetPrize: no skin left to win; gems instead");
        GemFallback();
        return;
    }
    _lastPrizeType = PrizeType::Skin;
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    saved.selectedSkin = *skin;
    // The free skin may be owned already, and it must not be listed twice.
    if (!Contains(saved.unlockedSkins, *skin)) saved.unlockedSkins.push_back(*skin);
    DataManager::Instance().SaveGame();
    Log::Info("PopupGetPrize: skin " + *skin);
    Hide();
    // root cannot be null here, since a skin is only found through it.
    IPopupController* popups = root->Popups();
    engine::Ref<PopupGetPrize> self(this);
    // A false result means the callback is not relied on, so Next is called directly to keep the
    // queue moving.
    if (!popups || !popups->ShowUnlockSkin(*skin, [self] {
            if (PopupGetPrize* popup = self.Get()) popup->Next();
        }))
        Next();
}

void PopupGetPrize::HandleOpenDecor() {
    IRootController* root = BaseController::MainController();
    IDecorManager* decor = root ? root->Decor() : nullptr;
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    // Collects the items not yet unlocked, so a decor prize is never a duplicate; without a decor
    // manager the list stays empty and gems are given.
    std::vector<std::string> left;
    if (decor) {
        for (const std::string& id : decor->AllDecorIds()) {
            if (!Contains(saved.unlockedDecors, id)) left.push_back(id);
        }
    }
    if (left.empty()) {
        Log::Info("PopupGetPrize: no decor item left to win; gems instead");
        GemFallback();
        return;
    }
    // Relies on the integer Range leaving out its upper bound: with three items left it gives 0 to
    // 2.
    const std::string id = left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
    _lastPrizeType = PrizeType::Decor;
    saved.unlockedDecors.push_back(id);
    saved.lastUnlockDecor = id;
    DataManager::Instance().SaveGame();
    Log::Info("PopupGetPrize: decor item " + id);
    Hide();
    // Set before either way to Next. WinToLobby is a plain function, so it does not depend on this
    // popup still existing.
    if (PopupController* controller = Controller()) controller->FinalAction = WinToLobby;
    IPopupController* popups = root->Popups();
    engine::Ref<PopupGetPrize> self(this);
    if (!popups || !popups->ShowUnlockDecor(id, [self] {
            if (PopupGetPrize* popup = self.Get()) popup->Next();
        }))
        Next();
}

void PopupGetPrize::GemFallback() {
    // No prize type is how a gem prize is told from a skin or decor item.
    _lastPrizeType.reset();
    const int low = ConfigGame::MinCoin;
    // Keeps the range at least one wide even if MaxCoin is not above MinCoin.
    const int high = std::max(ConfigGame::MaxCoin, low + 1);
    const int drawn = engine::Random::Range(low, high);
    // Integer division drops the part below a whole step: were GEM_STEP 10, a draw of 57 would
    // count as 5 steps. A draw below one step gives 0, and then no icon flies.
    _lastGemPrize = std::max(0, drawn / GEM_STEP * GEMS_PER_STEP);
    Log::Info(Str("PopupGetPrize: ", _lastGemPrize, " gems"));
    engine::Vector2 from = transform().position().xy();
    if (PrizeChest* c = chest.Get()) from = c->transform().position().xy();
    EffCoinFlying(_lastGemPrize, from, false);
    // The popup is not hidden first, as it is for the other prizes: the icons fly inside it, and
    // the delayed step only starts while it is active.
    DelayPlayNextAction(GEM_NEXT_DELAY);
}

void PopupGetPrize::Next() const { ProcessNextOnController(); }

}  // namespace pw
