/*
 * Wraps the tail of a render onto its start, channel by channel.
 */
#include "synth/Loop.h"

namespace pw::synth {

void FoldIntoLoop(Signal& signal, std::size_t loopFrames)
{
    // Returns early because the modulo below would divide by zero.
    if (loopFrames == 0) {
        signal.clear();
        return;
    }
    for (std::size_t i = loopFrames; i < signal.size(); ++i)
        signal[i % loopFrames] += signal[i];
    signal.resize(loopFrames, 0.0f);
}

void FoldIntoLoop(AudioBuffer& buffer, std::size_t loopFrames)
{
    for (int c = 0; c < buffer.Channels(); ++c)
        FoldIntoLoop(buffer.Channel(c), loopFrames);
}

} // namespace pw::synth
