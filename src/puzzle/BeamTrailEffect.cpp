/*
 * Adjusts a trail's widths and lifetime, and schedules its thinning for when that lifetime has
 * passed.
 */
#include "puzzle/BeamTrailEffect.h"

#include "engine/core/GameObject.h"

namespace pw {

void BeamTrailEffect::Awake() {
    if (!trailRenderer) trailRenderer = gameObject().GetComponent<engine::TrailRenderer>();
}

// Factors accumulate: 2 and then 3 give six times the original width.
void BeamTrailEffect::SetWidth(float multiply) {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        trail->startWidth *= multiply;
        trail->endWidth *= multiply;
    }
}

void BeamTrailEffect::SetDuration(float duration) {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->time = duration;
    Invoke([this] { Disappear(); }, duration);
}

// Derived from the start width, so a repeated call does not thin the trail further.
void BeamTrailEffect::Disappear() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->endWidth = trail->startWidth * 0.5f;
}

}  // namespace pw
