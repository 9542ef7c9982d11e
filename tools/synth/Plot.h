#pragma once

#include "synth/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace pw::synth {

// A picture of a clip for eyeballing envelopes and pitch contours without listening: the
// waveform (min/max per column, one colour per channel) over a spectrogram on a logarithmic
// frequency axis (40 Hz to 16 kHz, grid lines at 100 Hz, 1 kHz and 10 kHz). Vertical lines
// mark tenths of a second (whole seconds on clips longer than three seconds).
struct PlotImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

PlotImage PlotClip(const AudioBuffer& buffer, int width = 1000);

} // namespace pw::synth
