/*
 * Holds and mixes the float samples of a clip. Mix places a mono signal in the buffer through
 * AddInto, which sums onto what is there, so overlapping sounds add up. Nothing here limits the
 * sum, so levels can pass 1.0 until Scale brings them down.
 */
#include "synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

std::size_t FramesOf(double seconds)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(seconds > 0.0))
        return 0;
    return static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE));
}

void AddInto(Signal& dst, const Signal& src, std::size_t offset, float gain)
{
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += src[i] * gain;
}

float PeakOf(const Signal& signal)
{
    float peak = 0.0f;
    for (float s : signal)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

AudioBuffer::AudioBuffer(int channels, std::size_t frames)
    : _channels(static_cast<std::size_t>(std::max(channels, 1)), Signal(frames, 0.0f))
{
}

void AudioBuffer::Resize(std::size_t frames)
{
    for (Signal& channel : _channels)
        channel.resize(frames, 0.0f);
}

void AudioBuffer::Mix(const Signal& mono, std::size_t offset, float gain, float pan)
{
    // A default-constructed buffer has no channels, so the first mix makes it mono.
    if (_channels.empty())
        _channels.emplace_back();
    if (Frames() < offset + mono.size())
        Resize(offset + mono.size());
    if (_channels.size() == 1) {
        AddInto(_channels[0], mono, offset, gain);
        return;
    }
    // Pan -1..1 maps to 0..pi/2; the centre gives both sides about 0.707, whose squares sum to 1.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * 3.14159265358979323846;
    AddInto(_channels[0], mono, offset, gain * static_cast<float>(std::cos(angle)));
    AddInto(_channels[1], mono, offset, gain * static_cast<float>(std::sin(angle)));
}

float AudioBuffer::Peak() const
{
    float peak = 0.0f;
    for (const Signal& channel : _channels)
        peak = std::max(peak, PeakOf(channel));
    return peak;
}

void AudioBuffer::Scale(float gain)
{
    for (Signal& channel : _channels)
        for (float& s : channel)
            s *= gain;
}

} // namespace pw::synth
