#include "puzzle/BeamTrailEffect.h"

namespace pw {

void BeamTrailEffect::SetWidth(float multiply) {
    _startWidth *= multiply;
    _endWidth *= multiply;
}

void BeamTrailEffect::SetDuration(float duration) {
    _time = duration;
    Invoke([this] { Disappear(); }, duration);
}

void BeamTrailEffect::Disappear() { _endWidth = _startWidth * 0.5f; }

}  // namespace pw
