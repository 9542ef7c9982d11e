#pragma once
// A pointing hand that taps on the spot: its picture (the object's first child)
// punches down and back once a second while shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace pw {

class HandPointHint : public engine::Component {
public:
    // Switches the hint on and starts the tapping from the picture's rest place.
    void Show();
    // Switches the hint off.
    void Hide();

    void Awake() override;

    // A hidden hint under an interface parent, its picture the tutorial hand's.
    static HandPointHint* Create(engine::Transform* parent);

    static constexpr float PUNCH_DURATION = 1.0f;
    static constexpr float PUNCH_DEPTH = 30.0f;  // canvas units, downwards
    static constexpr int PUNCH_VIBRATO = 2;
    static constexpr float PUNCH_ELASTICITY = 0.5f;

private:
    engine::Transform* hand() const;

    engine::Ref<engine::GameObject> _transform;
    engine::Ref<engine::GameObject> _transformHand;
};

}  // namespace pw
