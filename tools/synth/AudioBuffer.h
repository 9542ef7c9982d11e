#pragma once

#include <cstddef>
#include <vector>

namespace pw::synth {

// Every clip of the game is rendered at CD rate; the mixer on the other side expects it.
constexpr int SAMPLE_RATE = 44100;

// A mono signal of float samples, nominally within [-1, 1].
using Signal = std::vector<float>;

// Frames covering `seconds` at SAMPLE_RATE, rounded to the nearest frame.
std::size_t FramesOf(double seconds);

// Adds `src` times `gain` into `dst` from frame `offset`, growing `dst` with silence as needed.
void AddInto(Signal& dst, const Signal& src, std::size_t offset, float gain = 1.0f);

// Largest absolute sample.
float PeakOf(const Signal& signal);

// One or two channels of equal length: the unit a clip is rendered, checked and written as.
class AudioBuffer {
public:
    AudioBuffer() = default;
    AudioBuffer(int channels, std::size_t frames);

    int Channels() const { return static_cast<int>(_channels.size()); }
    std::size_t Frames() const { return _channels.empty() ? 0 : _channels[0].size(); }
    double Seconds() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }

    Signal& Channel(int channel) { return _channels[static_cast<std::size_t>(channel)]; }
    const Signal& Channel(int channel) const { return _channels[static_cast<std::size_t>(channel)]; }

    // Grows every channel with silence, or cuts it, to `frames`.
    void Resize(std::size_t frames);

    // Adds a mono signal from frame `offset`, growing the buffer as needed. `pan` runs from
    // -1 (left) to +1 (right) with equal power; a mono buffer ignores it.
    void Mix(const Signal& mono, std::size_t offset, float gain = 1.0f, float pan = 0.0f);

    // Largest absolute sample over all channels.
    float Peak() const;
    void Scale(float gain);

private:
    std::vector<Signal> _channels;
};

} // namespace pw::synth
