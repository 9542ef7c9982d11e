#pragma once
// The rating request, offered after a won level on the sequencer's schedule:
// five stars to pick from and a rate button that opens the game's store page
// (and is never offered again); the close button says "not now".
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace pw {

class Box5Star;

class PopupRate : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<pw::Box5Star> Box5Star;
    engine::Ref<engine::Button> BtnRate;

    // The base show with every star unlit; logs "rate_show" at the current level.
    void Show() override;
    // The rate button: rated for good, the store page, "rate_submit" with the stars, hidden.
    void OnRate();

    void Start() override;

private:
    bool _wired = false;
};

}  // namespace pw
