#pragma once

#include "synth/AudioBuffer.h"

namespace pw::synth {

// Level figures of a clip, over all channels.
struct ClipStats {
    double seconds = 0.0;
    float peak = 0.0f;          // largest absolute sample, 1.0 = full scale
    float rms = 0.0f;
    std::size_t clipped = 0;    // samples at or beyond CLIP_LEVEL
    double onsetSeconds = 0.0;  // first sample above ONSET_LEVEL
    float tailPeak = 0.0f;      // largest absolute sample of the last TAIL_SECONDS
    float endSample = 0.0f;     // largest absolute last sample of any channel
};

constexpr float CLIP_LEVEL = 0.99f;
constexpr float ONSET_LEVEL = 0.01f;
constexpr double TAIL_SECONDS = 0.005;

ClipStats MeasureClip(const AudioBuffer& buffer);

// How the end of a loop leads into its start, compared with the signal around the seam.
// `step` is the jump from the last sample to the first; `bend` is how far the first sample
// lies off the straight line through the last two (a kink in the slope). Each is divided by
// the 95th percentile of the same measure over SEAM_WINDOW samples either side of the seam,
// so a ratio near or below 1 means the seam looks like any other pair of neighbours.
// Bright or noisy material hides a cut among its own large steps, but not its level: `dropDb`
// is how much more the level falls across the seam (DROP_WINDOW before against DROP_WINDOW
// after) than it falls anywhere else near it. A ringing sound chopped off drops to silence.
struct SeamReport {
    double stepRatio = 0.0;
    double bendRatio = 0.0;
    double dropDb = 0.0;
    bool seamless = false;
};

constexpr std::size_t SEAM_WINDOW = 1024;
constexpr std::size_t DROP_WINDOW = 88;  // 2 ms
// A click stands out by an order of magnitude; normal material stays around 1.
constexpr double SEAM_LIMIT = 4.0;
constexpr double DROP_LIMIT_DB = 6.0;

SeamReport MeasureSeam(const AudioBuffer& buffer);

} // namespace pw::synth
