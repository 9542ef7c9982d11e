#pragma once
// The level-complete popup: shown when the last board of a level is won. It pays
// the level's gems, or the larger advertised reward instead, flies them into the
// gem box and then starts the level-won chain: the key chests when enough keys
// are held, the prize chest on levels that grant one, then the next level.
//
// A level pays once: either payout hides both buttons, and a reward that arrives
// after the level has paid is not paid again.
#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace pw {

class PopupComplete : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    // The larger reward, after a rewarded advertisement.
    engine::Ref<engine::Button> BtnMoreGem;
    // The level's own reward.
    engine::Ref<engine::Button> BtnSkip;
    // Where the credited gems fly from.
    engine::Ref<engine::Image> gemsIcon;
    engine::Ref<engine::Text> defaultReceiveGemText;
    engine::Ref<engine::Text> moreGemText;
    // Under moreGemText: what the advertisement button does, or that it cannot now.
    engine::Ref<engine::Text> moreGemCaption;

    // The level also grants the prize chest; the level sets it before Show().
    bool isGetReward = false;

    // Reports the level's end, sets the chain's final action to the next level,
    // queues the chests and the prize the player has earned, shows the popup
    // with both buttons, and starts the confetti.
    void Show() override;
    void DisableButton();
    void EnableButton();

    // The level has paid (either reward).
    bool paid() const { return _paid; }

    void Start() override;

    static constexpr float NEXT_ACTION_DELAY = 2.5f;
    static constexpr const char* AD_POSITION = "MoreGems";
    static constexpr const char* ECONOMY_SOURCE = "WinLevel";
    static constexpr const char* CURRENCY = "Gem";
    static constexpr const char* CAPTION_AD = "Watch a video";
    static constexpr const char* CAPTION_NO_AD = "No video right now";

protected:
    void ResetComponent() override;

private:
    void OnMoreGem();
    void OnSkip();
    // Pays `gems` once: logs it, hides the buttons, flies the gems, moves the chain on.
    void Pay(int gems);
    // The advertisement button is usable only while an ad service is ready.
    void UpdateAdButton();

    bool _paid = false;
    bool _wired = false;
};

}  // namespace pw
