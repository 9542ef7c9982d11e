#include "synth/Reverb.h"

#include "synth/AudioBuffer.h"

#include <algorithm>

namespace pw::synth {

namespace {

// Mutually prime delays in milliseconds, so the combs' echoes do not pile up on one beat.
constexpr double COMB_MS[] = {29.7, 37.1, 41.1, 43.7};
constexpr double ALLPASS_MS[] = {5.0, 1.7};
constexpr float ALLPASS_GAIN = 0.5f;

std::size_t DelayFrames(double ms, int spread)
{
    return std::max<std::size_t>(FramesOf(ms / 1000.0) + static_cast<std::size_t>(std::max(spread, 0)), 1);
}

} // namespace

Reverb::Reverb(int spread, double feedback, double damping)
    : _feedback(feedback)
{
    for (double ms : COMB_MS)
        _combs.push_back({std::vector<float>(DelayFrames(ms, spread), 0.0f), 0, OnePole(OnePole::Mode::LowPass, damping)});
    for (double ms : ALLPASS_MS)
        _allpasses.push_back({std::vector<float>(DelayFrames(ms, spread / 3), 0.0f), 0});
}

float Reverb::Process(float x)
{
    float sum = 0.0f;
    for (Comb& comb : _combs) {
        const float delayed = comb.line[comb.position];
        // Damping inside the loop: highs die sooner than lows, as in a real room.
        comb.line[comb.position] = x + static_cast<float>(_feedback) * comb.damping.Process(delayed);
        comb.position = (comb.position + 1) % comb.line.size();
        sum += delayed;
    }
    float y = sum * 0.25f;
    for (Allpass& allpass : _allpasses) {
        const float delayed = allpass.line[allpass.position];
        const float input = y + ALLPASS_GAIN * delayed;
        allpass.line[allpass.position] = input;
        allpass.position = (allpass.position + 1) % allpass.line.size();
        y = delayed - ALLPASS_GAIN * input;
    }
    return y;
}

} // namespace pw::synth
