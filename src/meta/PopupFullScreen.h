#pragma once
// The base of the large popups: the gem box (the player's gem total, counting up
// with a tween), the gem fly (a handful of gem icons flying from a point on the
// screen into the gem box while the gems are credited), win confetti, and the
// delayed step to the next popup of the queue.
//
// Its widgets persist between shows, so every show resets them in
// ResetComponent(), which derived popups extend (calling this one first).
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "meta/PopupBase.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace pw {

class WinConfettiEffect;

class PopupFullScreen : public PopupBase {
public:
    // --- Set when the popup is built.
    bool enableGemBox = true;
    // The gem counter; flying gems head for where it is when they set off.
    engine::Ref<engine::GameObject> GemBox;
    engine::Ref<engine::Text> GemValue;
    std::vector<engine::Ref<WinConfettiEffect>> winConffettiList;

    // PopupBase's show, then ResetComponent(), then the "PopupAppear" state of the
    // popup's animator when it has one.
    void Show() override;

    // The gem box shows the true gem total at once; a running count is killed.
    void UpdateGemText();
    // Counts the gem box up from what it shows to the true total (`val` is not used).
    void UpdateGemTween(int val, float delay);
    // Counts `text` from `from` to `to` over COUNT_TIME, starting COUNT_TIME + `delay`
    // seconds from now, then shows the true total. Replaces a count still running.
    void TweenNumber(int from, int to, engine::Text* text, float delay);

    // The gem fly: unless `isAddGemSilent`, first credits `val` gems through the
    // root controller's AddGemSilent and counts the gem box up; then flies
    // IconCount(val) icons from `posStart` (screen pixels) into the gem box, and
    // plays the collect sound COLLECT_SOUND_DELAY seconds later.
    void EffCoinFlying(int val, engine::Vector2 posStart, bool isAddGemSilent);
    // Gems one flying icon stands for, for a credit of `val`.
    static int GemsPerIcon(int val);
    // Icons a credit of `val` flies: one per GemsPerIcon gems, and one for what is left.
    static int IconCount(int val);

    // Shows / hides every effect of winConffettiList, in list order.
    void PlayWinConfettiEffect(bool loop);
    void StopWinConfettiEffect();

    // After `delay` seconds, asks the controller for the next popup of the queue
    // (stops when this popup is hidden first).
    void DelayPlayNextAction(float delay);

    // --- What the gem fly leaves behind, for tests and the debug view.
    int currentGem() const { return _currentGem; }
    // Icons kept for reuse (never more than _amountCoinPool).
    int coinPoolSize() const { return static_cast<int>(_listCoinFly.size()); }
    // Icons in the air now, pooled or not.
    int flyingCoinCount() const;

    void Awake() override;
    void Start() override;

    static constexpr const char* POPUP_APPEAR = "PopupAppear";
    static constexpr const char* ICON_GEM = "Prefabs/Components/IconGem";
    static constexpr const char* COLLECT_SOUND = "Bridge_Sound/collect coin";
    static constexpr float COLLECT_SOUND_DELAY = 1.5f;
    static constexpr float COUNT_TIME = 1.0f;
    // One icon's flight: it fades in, waits a moment, then swoops into the gem box.
    static constexpr float ICON_FADE_TIME = 0.4f;
    static constexpr float ICON_MOVE_TIME = 0.8f;
    static constexpr float ICON_DELAY_MIN = 0.5f;
    static constexpr float ICON_DELAY_MAX = 0.8f;
    // Where icons appear around the start point, as shares of the screen (y up).
    static constexpr float SCATTER_X_MIN = -0.1f;
    static constexpr float SCATTER_X_MAX = 0.15f;
    static constexpr float SCATTER_Y_MIN = -0.05f;
    static constexpr float SCATTER_Y_MAX = 0.12f;

protected:
    // Resets the popup's widgets for a new show; derived popups call this first.
    virtual void ResetComponent();

private:
    void CoinFly(engine::Vector2 posStart);
    engine::Routine PlayCollectSound();
    engine::Routine NextActionAfter(float delay);

    int _currentGem = 0;
    engine::Ref<engine::Animator> _animator;
    int _amountCoinPool = 20;
    engine::SequencePtr _sq;
    std::vector<engine::Ref<engine::GameObject>> _listCoinFly;
    // Icons made for a flight, in the air until they arrive (then pooled or destroyed).
    std::vector<engine::Ref<engine::GameObject>> _newCoins;
};

}  // namespace pw
