#pragma once
// The component of every button that asks for a rewarded advertisement. While an
// advertisement loads for it the button waits ("Loading" on its animator, not
// pressable); an idle button may pulse ("PingPong") to draw the eye.
//
// The ad policy drives it through the HUD's StartLoadingWatchRewardAd /
// StopLoadingWatchRewardAd on the button the asker named as the HUD's
// buttonAdsTrigger. Lives in common because the level's Skip button and the
// popups' reward buttons all carry one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace pw {

class ButtonAd : public engine::Component {
public:
    // The button pulses while idle (set before it is first enabled).
    bool isPingPong = false;
    // When not given, the button on this object and an animator built for it.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _button;

    // "Loading" on; the button stops being pressable.
    void SetLoading();
    // Ends the loading state 0.25 s later (LOAD_DONE_DELAY); nothing when the
    // button is not active in the scene.
    void SetLoadDone();
    // Ends the loading state now, if the button is in it.
    void LoadDone();
    bool isLoading() const { return _isLoading; }
    // The ButtonAd on `button`'s object; nullptr for none.
    static ButtonAd* On(engine::Component* button);
    // The HUD's loading state of a reward button: its ButtonAd's SetLoading /
    // SetLoadDone, or for a plain button not pressable / pressable. Nothing for none.
    static void StartLoading(engine::Button* button);
    static void StopLoading(engine::Button* button);

    void Awake() override;
    void OnEnable() override;

    static constexpr const char* LOADING = "Loading";
    static constexpr const char* PING_PONG = "PingPong";
    static constexpr float LOAD_DONE_DELAY = 0.25f;
    // The look behind the two states: a gentle pulse, and a dimmed, breathing button.
    static constexpr float PULSE_SCALE = 0.06f;
    static constexpr float PULSE_PERIOD = 1.2f;
    static constexpr float LOADING_ALPHA = 0.55f;

private:
    void BuildAnimator();
    void SetBool(const char* name, bool value);
    void SetPressable(bool pressable);

    bool _isLoading = false;
};

}  // namespace pw
