#pragma once
// The second chance: shown when a board other than the first of a level is lost.
// Within a countdown the player pays gems or watches a rewarded advertisement and
// plays the level again from the board that was lost; when the countdown runs
// out, the level starts again from its first board.
//
// The countdown holds still while another popup covers this one (stopCountdown,
// set by the popups' base behaviour). Both ends load the level again; they differ
// only in the saved stage: kept on a rescue, reset to 0 on time-out.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace pw {

class PopupSaveMe : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Text> countDownText;
    // Rescue for gems; its label saveByGoldAmount shows the price.
    engine::Ref<engine::Button> btnSaveByGold;
    engine::Ref<engine::Text> saveByGoldAmount;
    // Rescue for a rewarded advertisement; saveByAdCaption says whether one can be had.
    engine::Ref<engine::Button> btnSaveByAd;
    engine::Ref<engine::Text> saveByAdCaption;
    // Fills from 0 to 1 over the countdown.
    engine::Ref<engine::Image> countdownProgressImage;

    // While true the countdown does not advance.
    bool stopCountdown = false;

    // Shows the popup with a full countdown and starts counting.
    void Show() override;
    // The rescue: hides the popup and loads the level again at the board that was lost.
    void HandleSaveMe();

    // Seconds left.
    float countdown() const { return _countdown; }
    bool isCounting() const;

    void Start() override;

    // Before the first second is counted off, the player gets a moment to read.
    static constexpr float FIRST_WAIT = 0.5f;
    static constexpr const char* AD_POSITION = "SaveMe";
    static constexpr const char* ECONOMY_SOURCE = "SaveMe";
    static constexpr const char* CURRENCY = "Gem";
    static constexpr const char* CAPTION_AD = "Watch a video";
    static constexpr const char* CAPTION_NO_AD = "No video right now";
    // Too few gems: the price flashes in this colour and the button shakes.
    static constexpr float SHORT_OF_GEMS_TIME = 0.4f;

protected:
    void ResetComponent() override;

private:
    engine::Routine Countdown();
    void TimeOut();
    void OnSaveByGold();
    void OnSaveByAd();
    // Too few gems for the rescue: nothing is spent and the countdown goes on.
    void ShortOfGems();
    void UpdateAdButton();
    // The rescue on offer, by the configuration: an advertisement, or gems (with
    // the gem box and the price shown).
    void ApplyRescueKind();
    // Loads the level again through the level sequencer (the scene itself without one).
    static void ReloadLevel();

    float _countdown = 0.0f;
    bool _isFirstTime = true;
    engine::RoutineId _countdownCoroutine;
    bool _wired = false;
};

}  // namespace pw
