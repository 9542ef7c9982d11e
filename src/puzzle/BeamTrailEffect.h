#pragma once
// The light that runs along a found road: a moving point leaving a trail that thins
// out once the beam has arrived.
#include "engine/core/Component.h"

namespace pw {

class BeamTrailEffect : public engine::Component {
public:
    // Multiplies the trail's start and end widths.
    void SetWidth(float multiply);
    // How long a trail point lasts; `duration` seconds from now the trail thins (Disappear).
    void SetDuration(float duration);
    // End width to half the start width.
    void Disappear();

    float startWidth() const { return _startWidth; }
    float endWidth() const { return _endWidth; }
    float time() const { return _time; }

    // The template's trail look.
    void SetTrail(float startWidth, float endWidth, float time) {
        _startWidth = startWidth;
        _endWidth = endWidth;
        _time = time;
    }

private:
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    float _time = 0.5f;
};

}  // namespace pw
