#pragma once
// The tutorial's hand: a pointing hand on the interface that moves, over and
// over, from where the piece is to where it must go, until it is hidden.
//
// Way points are screen points (pixels, origin top-left, y down), which is what
// world positions of interface objects are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace pw {

class TutorialHand : public engine::Component {
public:
    // Shows the hand at wayPoints[0] and moves it along the way points every
    // LOOP_DURATION seconds (out-sine), starting again from the first each time.
    // Fewer than two points: the hand waits at the one given (none: stays hidden).
    void ShowTutorial(const std::vector<engine::Vector2>& wayPoints);
    // Switches the hand off.
    void Hide();

    // The way points last shown.
    const std::vector<engine::Vector2>& wayPoints() const { return _wayPoints; }
    bool shown() const;

    // A hidden hand under an interface parent (a canvas): its object's position
    // is the fingertip.
    static TutorialHand* Create(engine::Transform* parent);

    static constexpr float LOOP_DURATION = 1.5f;

private:
    std::vector<engine::Vector2> _wayPoints;
};

}  // namespace pw
