#pragma once
// The notice that a newer version of the game is out: its update button opens
// the store page and leaves the notice up; its close button lets the player go on
// with this version.
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace pw {

class PopupUpdateNewVersion : public PopupBase {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Button> BtnUpdate;

    // The game's store page; the popup stays.
    void OnUpdate();

    void Start() override;

private:
    bool _wired = false;
};

}  // namespace pw
