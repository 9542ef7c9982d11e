#pragma once
// The skin-unlocked popup: a newly owned skin (bought, watched for, or won in a
// chest) shown big with its name, a fanfare and a burst of confetti. Continue
// hides it, which runs its HideCallback (the chain that showed it goes on there).
#include <string>

#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Button;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace pw {

class PopupUnlockSkin : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    // The stickman wearing the new skin, idling.
    engine::Ref<engine::SkeletonAnimation> character;
    engine::Ref<engine::Text> characterName;
    engine::Ref<engine::Button> BtnContinue;

    // The popup shows the skin of that id.
    void UpdateCharacterSkin(const std::string& skin);
    // Shows it with the fanfare and the confetti (once, not looping).
    void Show() override;

    const std::string& skin() const { return _skin; }

    void Start() override;

    static constexpr const char* FANFARE = "Bridge_Sound/level complete";

private:
    void OnContinue();

    std::string _skin;
    bool _wired = false;
};

}  // namespace pw
