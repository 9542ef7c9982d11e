#pragma once
// The busy indicator of a connection test. It hides itself after at most
// TIMEOUT seconds (real time, so a stopped game clock cannot keep it up); a new
// show starts the wait again, and whoever ends the test may hide it earlier.
#include "engine/core/Routine.h"
#include "meta/PopupBase.h"

namespace pw {

class PopupLoading : public PopupBase {
public:
    void Show() override;
    // It waits for the test, not for the player.
    bool CloseByBack() override { return false; }

    static constexpr float TIMEOUT = 10.0f;

private:
    engine::Routine HideLater();
};

}  // namespace pw
