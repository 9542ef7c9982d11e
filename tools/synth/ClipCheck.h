#pragma once

#include "synth/AudioBuffer.h"
#include "synth/SoundCatalogue.h"
#include "synth/Wav.h"

#include <string>
#include <vector>

namespace pw::synth {

// What a clip must satisfy to ship, judged from the decoded file.
constexpr float MIN_PEAK = 0.1f;         // below that the clip is as good as silent
constexpr float MIN_RMS = 0.005f;
constexpr double MAX_ONSET_SECONDS = 0.05;  // a one-shot must answer its event at once
constexpr float MAX_END_SAMPLE = 0.002f;    // a one-shot ends on silence, not mid-wave
constexpr double MAX_DC = 0.01;

// Problems found with `buffer` (decoded from a file with `format`) against `entry`; empty when
// the clip is fine. Each problem is a short sentence naming the figure and its limit.
std::vector<std::string> CheckClip(const SoundEntry& entry, const AudioBuffer& buffer, const WavFormat& format);

} // namespace pw::synth
