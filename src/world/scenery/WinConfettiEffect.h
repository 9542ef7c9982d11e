#pragma once
// The celebration of a won board or level: bursts of confetti and a praise text
// that pops in. Hidden again when the next board is set up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace pw {

class WinConfettiEffect : public engine::Component {
public:
    // Shows and plays every confetti object (looping ones keep raining when `loop`),
    // then the praise with its "PerfectTextAnimation" state.
    void Show(bool loop);
    // Hides the confetti (its particles cleared with it) and the praise.
    void Hide();

    // Objects with a particle system each (confetti in the world), or with a
    // ConfettiRain (confetti in the interface, as the popups have).
    std::vector<engine::Ref<engine::GameObject>> ConfettiObjects;
    // An object with an animator that has the state "PerfectTextAnimation"; may be absent.
    engine::Ref<engine::GameObject> scoreSprite;

    static constexpr const char* PERFECT_STATE = "PerfectTextAnimation";
};

}  // namespace pw
