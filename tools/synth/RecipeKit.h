#pragma once

#include "synth/AudioBuffer.h"
#include "synth/Dynamics.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

// Small helpers shared by the recipes.

// Adds `note` at `seconds` into `mix`.
inline void Place(AudioBuffer& mix, const Signal& note, double seconds, float gain = 1.0f, float pan = 0.0f)
{
    mix.Mix(note, FramesOf(seconds), gain, pan);
}

// Masters a one-shot clip: level to `peak`, drop the inaudible tail (below about -66 dB of the
// peak), cut at `maxSeconds` if longer, and fade the end so the clip ends on silence whatever
// was ringing.
inline AudioBuffer FinishOneShot(AudioBuffer mix, float peak, double maxSeconds)
{
    Master(mix, peak);
    const float quiet = peak * 0.0005f;
    std::size_t end = 0;
    for (int c = 0; c < mix.Channels(); ++c) {
        const Signal& x = mix.Channel(c);
        for (std::size_t i = x.size(); i > end; --i)
            if (std::fabs(x[i - 1]) > quiet) {
                end = i;
                break;
            }
    }
    end = std::min(end + FramesOf(0.01), mix.Frames());
    // A clip still ringing at its length limit gets a longer fade, so the cut is not heard.
    const bool cut = end > FramesOf(maxSeconds);
    end = std::min(end, FramesOf(maxSeconds));
    mix.Resize(end);
    for (int c = 0; c < mix.Channels(); ++c)
        FadeOut(mix.Channel(c), cut ? std::min(0.25, 0.2 * maxSeconds) : 0.008);
    return mix;
}

// Seconds from the start to `beat` at `bpm` beats per minute.
inline double Beats(double beat, double bpm)
{
    return beat * 60.0 / bpm;
}

} // namespace pw::synth
