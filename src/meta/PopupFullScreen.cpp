/*
 * Keeps a large popup's gem counter and flying gem icons in step with the saved gem total.
 * _currentGem is the number the box shows or is counting towards, so each new count starts from
 * there, and _sq holds the one running count. Icons are taken from _listCoinFly when one lies
 * inactive there, or else instantiated and tracked in _newCoins until they land. Callbacks that
 * run later hold Refs and check them, because the popup, label or icon may be gone by then.
 */
#include "meta/PopupFullScreen.h"

#include "common/IRootController.h"
#include "common/ISoundPlayer.h"
#include "common/MyFunc.h"
#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::GameObject;
using engine::Log;
using engine::Str;

namespace {

int GemTotal() { return DataManager::Instance().UserData().Gem(); }

}  // namespace

void PopupFullScreen::Awake() {
    PopupBase::Awake();
    _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void PopupFullScreen::Start() {
    PopupBase::Start();
    if (!enableGemBox) return;
    if (engine::Text* text = GemValue.Get()) text->text = MyFunc::FormatMoney(GemTotal());
}

// ResetComponent is virtual, so a derived popup's reset also runs inside this call; whatever a
// derived Show does after calling it, such as PopupGetPrize enabling its buttons, comes on top of
// the reset state.
void PopupFullScreen::Show() {
    PopupBase::Show();
    ResetComponent();
    if (engine::Animator* animator = _animator.Get()) animator->Play(POPUP_APPEAR);
}

void PopupFullScreen::ResetComponent() {
    if (enableGemBox) UpdateGemText();
}

void PopupFullScreen::UpdateGemText() {
    _currentGem = GemTotal();
    if (engine::Text* text = GemValue.Get()) text->text = MyFunc::FormatMoney(_currentGem);
    // Without this, a count still running would overwrite the text with its next step.
    if (_sq) _sq->Kill();
}

void PopupFullScreen::UpdateGemTween(int /*val*/, float delay) {
    // The count must start before _currentGem is moved to its end value. A second credit during a
    // count therefore starts at the first one's target: with 100 going to 150 and then a total of
    // 170, the second count runs from 150 to 170.
    TweenNumber(_currentGem, GemTotal(), GemValue.Get(), delay);
    _currentGem = GemTotal();
}

void PopupFullScreen::TweenNumber(int from, int to, engine::Text* text, float delay) {
    if (_sq) _sq->Kill();
    _sq = engine::Sequence::Create();
    engine::Ref<engine::Text> label(text);
    engine::TweenPtr count = engine::Tweens::Counter(from, to, COUNT_TIME, [label](int value) {
        if (engine::Text* t = label.Get()) t->text = MyFunc::FormatMoney(value);
    });
    engine::Ref<PopupFullScreen> self(this);
    // With a delay of 0 the numbers move from 1.0 to 2.0 seconds, while icons land after 1.3 to
    // 1.6 seconds (0.5 to 0.8 waiting plus 0.8 moving). The closing callback reads the total
    // again, so gems credited during the count show as well.
    _sq->AppendInterval(delay + COUNT_TIME).Append(count).AppendCallback([self] {
        if (PopupFullScreen* popup = self.Get()) popup->UpdateGemText();
    });
    // The count goes with the popup.
    _sq->SetTarget(&gameObject());
}

int PopupFullScreen::GemsPerIcon(int val) {
    int step = val < 105 ? 5 : 10;
    // Never more than 20 whole icons: bigger credits fly bigger icons.
    const int larger[] = {20, 50, val / 20};
    // Each larger step is taken only while the present one still gives 21 or more whole icons. 104
    // keeps 5 (20 icons), 210 goes from 10 to 20, and 1050 passes 20 and 50 to end at 52, again 20
    // icons. val / 20 is zero only below 20, where the condition fails, so step never becomes
    // zero.
    for (int next : larger) {
        if (val / step >= 21) step = next;
    }
    return step;
}

int PopupFullScreen::IconCount(int val) {
    if (val <= 0) return 0;
    const int step = GemsPerIcon(val);
    const int count = val / step;
    // A remainder gets an icon of its own: 12 gems at 5 each make two icons plus one for the last
    // 2. The most a credit can fly is thus 21.
    return count + (val - step * count > 0 ? 1 : 0);
}

void PopupFullScreen::EffCoinFlying(int val, engine::Vector2 posStart, bool isAddGemSilent) {
    // A silent call neither credits nor counts, it only flies icons and plays the sound. Otherwise
    // the credit comes first, because UpdateGemTween reads its end value from the saved total.
    if (!isAddGemSilent) {
        if (IRootController* root = BaseController::MainController()) {
            root->AddGemSilent(val);
        } else {
            Log::Warning(Str("Popup '", gameObject().name(), "': no root controller, ", val, " gems not credited"));
        }
        UpdateGemTween(val, 0.0f);
    }
    const int icons = IconCount(val);
    for (int i = 0; i < icons; ++i) CoinFly(posStart);
    if (gameObject().activeInHierarchy()) StartRoutine(PlayCollectSound());
}

void PopupFullScreen::CoinFly(engine::Vector2 posStart) {
    GameObject* icon = nullptr;
    for (const auto& ref : _listCoinFly) {
        GameObject* pooled = ref.Get();
        // An inactive pooled icon is free: landing switches it off, and taking it switches it on.
        if (pooled && !pooled->activeSelf()) {
            icon = pooled;
            break;
        }
    }
    const bool isNew = icon == nullptr;
    if (isNew) {
        icon = engine::Templates::Instantiate(ICON_GEM, &transform());
        if (!icon) {
            Log::Warning(Str("Popup '", gameObject().name(), "': no gem icon template '", ICON_GEM, "'"));
            return;
        }
        _newCoins.emplace_back(icon);
    }
    icon->SetActive(true);
    icon->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Screen pixels run down the screen; the scatter's shares run up it.
    const float x = engine::Random::Range(SCATTER_X_MIN, SCATTER_X_MAX);
    const float y = engine::Random::Range(SCATTER_Y_MIN, SCATTER_Y_MAX);
    // The share is subtracted to move up: on a screen 1920 high, a y of 0.12 puts the icon about
    // 230 pixels above posStart.
    const engine::Vector2 at{posStart.x + x * static_cast<float>(engine::Screen::width()),
                             posStart.y - y * static_cast<float>(engine::Screen::height())};
    icon->transform().SetPosition({at.x, at.y, 0.0f});
    if (auto* image = icon->GetComponent<engine::Image>()) {
        image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        engine::DOFade(*image, 1.0f, ICON_FADE_TIME)->SetEase(engine::Ease::InFlash);
    }
    // Without a gem box the icon stays where it appeared, but the move still runs so that its
    // completion puts the icon away.
    engine::Vector3 target = icon->transform().position();
    if (GameObject* box = GemBox.Get()) target = box->transform().position();
    engine::Ref<PopupFullScreen> self(this);
    engine::Ref<GameObject> flying(icon);
    engine::DOMove(icon->transform(), target, ICON_MOVE_TIME)
        ->SetEase(engine::Ease::InBack)
        .SetDelay(engine::Random::Range(ICON_DELAY_MIN, ICON_DELAY_MAX))
        .OnComplete([self, flying, isNew] {
            GameObject* go = flying.Get();
            if (!go) return;
            go->SetActive(false);
            // A reused icon is already in the pool, so switching it off is enough.
            if (!isNew) return;
            PopupFullScreen* popup = self.Get();
            if (!popup) {
                engine::Destroy(go);
                return;
            }
            std::erase_if(popup->_newCoins, [go](const engine::Ref<GameObject>& r) { return r.Get() == go || !r; });
            // If 21 new icons fly into an empty pool, the first 20 to land are kept and the last
            // is destroyed.
            if (static_cast<int>(popup->_listCoinFly.size()) < popup->_amountCoinPool) {
                popup->_listCoinFly.emplace_back(go);
            } else {
                engine::Destroy(go);
            }
        });
}

int PopupFullScreen::flyingCoinCount() const {
    int count = 0;
    for (const auto& ref : _listCoinFly) count += ref && ref->activeSelf() ? 1 : 0;
    // Entries here are in the air by definition, and landing removes them before they can join the
    // pool, so no icon counts twice.
    for (const auto& ref : _newCoins) count += ref ? 1 : 0;
    return count;
}

engine::Routine PopupFullScreen::PlayCollectSound() {
    co_await engine::WaitForSeconds(COLLECT_SOUND_DELAY);
    // Looked up after the wait, so the sound goes to the controller present at that moment.
    IRootController* root = BaseController::MainController();
    if (ISoundPlayer* sound = root ? root->SoundPlayer() : nullptr) sound->PlayOneShot(COLLECT_SOUND, 1.0f);
}

void PopupFullScreen::PlayWinConfettiEffect(bool loop) {
    for (const auto& ref : winConffettiList) {
        if (WinConfettiEffect* effect = ref.Get()) effect->Show(loop);
    }
}

void PopupFullScreen::StopWinConfettiEffect() {
    for (const auto& ref : winConffettiList) {
        if (WinConfettiEffect* effect = ref.Get()) effect->Hide();
    }
}

void PopupFullScreen::DelayPlayNextAction(float delay) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(NextActionAfter(delay));
}

engine::Routine PopupFullScreen::NextActionAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    ProcessNextOnController();
}

}  // namespace pw
