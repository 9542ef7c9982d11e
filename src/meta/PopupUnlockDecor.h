#pragma once
// The decor-unlocked popup: the won item's icon with confetti and a Continue
// button. Continue hides it, and the callback given with the show runs once after
// (the prize chest moves its chain on there).
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace pw {

class PopupUnlockDecor : public PopupFullScreen {
public:
    engine::Ref<engine::Image> decorImage;
    engine::Ref<engine::Button> BtnContinue;

    void UpdateDecor(std::shared_ptr<engine::Sprite> sprite);
    // Shows the popup; `onContinue` runs once, after the player's Continue hides it.
    void ShowWith(std::function<void()> onContinue);
    // Plays the level-complete sound and the confetti once.
    void Show() override;
    void Hide() override;

    void Start() override;

    static constexpr const char* SOUND = "Bridge_Sound/level complete";

private:
    void OnContinue();
    std::function<void()> _onContinue;
    bool _wired = false;
};

}  // namespace pw
