#pragma once
// The consent notice of the first run: game time stands still while it shows,
// links to the privacy policy and the terms (addresses from the build settings),
// and the accept button, which records the consent and opens the tutorial card.
// However the notice goes away (accepted, or hidden with every popup at a scene
// load) game time runs again at the pace it had before.
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace engine {
class Text;
}

namespace pw {

class PopupGDPR : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Button> BtnPrivacyPolicy;
    engine::Ref<engine::Button> BtnTermsOfService;
    engine::Ref<engine::Button> BtnAccpet;

    // The base show; game time stops.
    void Show() override;
    // Game time back, consent recorded and logged, hidden, the tutorial card shown.
    void OnAccept();
    void OnPrivacyPolicy();
    void OnTermsOfService();
    // Consent is given only by its own button.
    bool CloseByBack() override { return false; }

    bool stopsTime() const { return _stoppedTime; }

    void Start() override;
    void OnDisable() override;

private:
    void RestoreTime();
    bool _wired = false;
    bool _stoppedTime = false;
    float _timeScaleBefore = 1.0f;
};

}  // namespace pw
