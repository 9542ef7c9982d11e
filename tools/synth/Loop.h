#pragma once

#include "synth/AudioBuffer.h"

#include <cstddef>

namespace pw::synth {

// Makes a seamless loop of `loopFrames` out of a render that rings past its end: whatever lies
// beyond the loop is added back from its start, exactly as it would sound under the next pass.
// The result is one period of a periodic signal, so the last sample leads into the first like
// any two neighbours (no click, no fade). A shorter buffer is padded with silence.
void FoldIntoLoop(Signal& signal, std::size_t loopFrames);
void FoldIntoLoop(AudioBuffer& buffer, std::size_t loopFrames);

// Runs a stateful effect (filter, delay, reverb) over one period of a loop as if it had been
// playing forever: the first passes only settle the effect's memory on the loop's own material,
// the last one is kept. Needs an effect whose memory fades within `warmups` periods.
template <class Effect>
void ProcessPeriodic(Signal& signal, Effect& effect, int warmups = 1)
{
    for (int pass = 0; pass < warmups; ++pass)
        for (float s : signal)
            effect.Process(s);
    for (float& s : signal)
        s = effect.Process(s);
}

} // namespace pw::synth
