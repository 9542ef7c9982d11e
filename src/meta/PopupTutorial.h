#pragma once
// The first-run card that shows how a board is played. The intro scene wires its
// continue button (which starts the first level) and shows it; the card itself
// only readies the button.
#include "engine/core/Object.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Button;
}

namespace pw {

class PopupTutorial : public PopupFullScreen {
public:
    // --- Set when the popup is built.
    engine::Ref<engine::Button> continueButton;

    // Base behaviour, then "Ready" on the continue button's animator (when it has one).
    void Start() override;

    static constexpr const char* READY = "Ready";
};

}  // namespace pw
