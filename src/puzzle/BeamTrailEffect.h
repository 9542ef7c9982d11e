#pragma once
// The light that runs along a found road: a moving point leaving a trail that thins
// out once the beam has arrived.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TrailRenderer.h"

namespace pw {

class BeamTrailEffect : public engine::Component {
public:
    // Multiplies the trail's start and end widths.
    void SetWidth(float multiply);
    // How long a trail point lasts; `duration` seconds from now the trail thins (Disappear).
    void SetDuration(float duration);
    // End width to half the start width.
    void Disappear();

    void Awake() override;

    // The trail on this object; taken from it when the template left it empty.
    engine::Ref<engine::TrailRenderer> trailRenderer;
};

}  // namespace pw
