/*
 * Adjusts the level of rendered sound in place. Master chains normalise, limit and normalise
 * again, and FadeOut works separately on the end of a single signal. A buffer is normalised with
 * one gain, not channel by channel.
 */
#include "synth/Dynamics.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

float SoftClip(float x, float threshold)
{
    // The clamp keeps room at about 0.01 or more, so the division below stays finite. With a
    // threshold of 0.75, an input of 1.0 becomes 0.75 + 0.25 * tanh(1), about 0.94.
    const float t = std::clamp(threshold, 0.05f, 0.99f);
    const float magnitude = std::fabs(x);
    if (magnitude <= t)
        return x;
    // Continuous in value and slope at the threshold; tanh keeps the rest below 1.
    const float room = 1.0f - t;
    const float bent = t + room * std::tanh((magnitude - t) / room);
    return std::copysign(bent, x);
}

void SoftLimit(Signal& signal, float threshold)
{
    for (float& s : signal)
        s = SoftClip(s, threshold);
}

void SoftLimit(AudioBuffer& buffer, float threshold)
{
    for (int c = 0; c < buffer.Channels(); ++c)
        SoftLimit(buffer.Channel(c), threshold);
}

void NormalizePeak(Signal& signal, float peak)
{
    const float current = PeakOf(signal);
    if (current <= 1e-9f)
        return;
    const float gain = peak / current;
    for (float& s : signal)
        s *= gain;
}

void NormalizePeak(AudioBuffer& buffer, float peak)
{
    const float current = buffer.Peak();
    if (current <= 1e-9f)
        return;
    buffer.Scale(peak / current);
}

void Master(AudioBuffer& buffer, float peak, float threshold)
{
    // Bring the loudest peak to 1 first so the threshold means the same for every recipe.
    NormalizePeak(buffer, 1.0f);
    // Limiting pulls the peak below 1, so the level has to be set again afterwards.
    SoftLimit(buffer, threshold);
    NormalizePeak(buffer, peak);
}

void FadeOut(Signal& signal, double seconds)
{
    const std::size_t length = std::min(FramesOf(seconds), signal.size());
    if (length == 0)
        return;
    const std::size_t start = signal.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // u ends at exactly 1, where the cosine gives a gain of 0 for the last sample.
        const double u = static_cast<double>(i + 1) / static_cast<double>(length);
        signal[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(3.14159265358979323846 * u));
    }
}

} // namespace pw::synth
