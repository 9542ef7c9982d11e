#pragma once

#include "synth/AudioBuffer.h"

namespace pw::synth {

// Memoryless soft limiter: linear up to `threshold`, then bending smoothly towards 1.0, which it
// never reaches. Having no memory, it keeps a periodic signal periodic (loop seams stay clean).
float SoftClip(float x, float threshold);
void SoftLimit(AudioBuffer& buffer, float threshold);
void SoftLimit(Signal& signal, float threshold);

// Scales the buffer so its peak is `peak`; a silent buffer stays silent.
void NormalizePeak(AudioBuffer& buffer, float peak);
void NormalizePeak(Signal& signal, float peak);

// The master stage every clip goes through: soft-limit the loudest peaks, then set the level.
void Master(AudioBuffer& buffer, float peak, float threshold = 0.75f);

// Fades the last `seconds` to silence with a raised-cosine curve (one-shot clip endings).
void FadeOut(Signal& signal, double seconds);

} // namespace pw::synth
