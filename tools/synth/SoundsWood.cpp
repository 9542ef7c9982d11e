// Wood and structure: pieces picked up and dropped, footsteps, creaks, and a bridge breaking.

#include "synth/Biquad.h"
#include "synth/Loop.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/Pluck.h"
#include "synth/RecipeKit.h"
#include "synth/Recipes.h"
#include "synth/Resonator.h"
#include "synth/Voices.h"

#include <cmath>
#include <functional>

namespace pw::synth {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;

// A plank: the lowest bending modes of a beam, damped fast as wood is, under a hollow air
// resonance below the first (the box-like sound of a plank over a gap).
const std::vector<Mode> PLANK = {
    {0.68, 0.14, 0.7}, {1.0, 0.22, 1.0}, {2.76, 0.09, 0.55}, {5.40, 0.05, 0.3}, {8.93, 0.03, 0.18},
};
const std::vector<Mode> BOARD = {
    {0.6, 0.12, 0.55}, {1.0, 0.18, 1.0}, {2.4, 0.08, 0.5}, {4.6, 0.04, 0.35}, {7.9, 0.025, 0.2},
};
// What rings when wood rubs on wood: a few short, fairly high modes.
const std::vector<Mode> GRAIN = {
    {1.0, 0.06, 1.0}, {1.9, 0.045, 0.8}, {3.2, 0.03, 0.6}, {5.1, 0.02, 0.4}, {7.7, 0.012, 0.25},
};

// Stick-slip friction: tiny impulses at `rate(t)` per second (a little irregular), each as
// strong as `level(t)`, ringing the modes. Rising rate is a rising creak.
Signal Creak(double seconds, const std::function<double(double)>& rate, const std::function<double(double)>& level,
    const std::vector<Mode>& modes, double frequency, Noise& noise)
{
    Signal excitation(FramesOf(seconds), 0.0f);
    OnePole hissTone(OnePole::Mode::HighPass, 2000.0);
    for (std::size_t i = 0; i < excitation.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        excitation[i] = static_cast<float>(0.03 * level(t) * hissTone.Process(noise.Next()));
    }
    for (double t = 0.0; t < seconds;) {
        const std::size_t at = FramesOf(t);
        if (at < excitation.size())
            excitation[at] += static_cast<float>(level(t) * noise.Range(0.6, 1.0));
        t += noise.Range(0.9, 1.1) / std::max(rate(t), 5.0);
    }
    Signal out(excitation.size() + FramesOf(0.08), 0.0f);
    for (const Mode& mode : modes) {
        Resonator resonator(frequency * mode.ratio, mode.decaySeconds);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += static_cast<float>(mode.gain) * resonator.Process(i < excitation.size() ? excitation[i] : 0.0f);
    }
    NormalizePeak(out, 1.0f);
    FadeOut(out, 0.02);
    return out;
}

// A swell that rises and falls once over `seconds`: the shape of one creak.
std::function<double(double)> Swell(double seconds, double peakAt = 0.4)
{
    return [=](double t) {
        if (t <= 0.0 || t >= seconds)
            return 0.0;
        const double u = t / seconds;
        return u < peakAt ? std::sin(0.5 * 3.14159265358979323846 * u / peakAt)
                          : std::cos(0.5 * 3.14159265358979323846 * (u - peakAt) / (1.0 - peakAt));
    };
}

// Fibres tearing: a burst of dense, uneven impulses over a high wood ring and a noise crack.
Signal Crackle(double seconds, double frequency, Noise& noise)
{
    Signal out = Creak(seconds, [](double) { return 900.0; }, Swell(seconds, 0.15), GRAIN, frequency, noise);
    Signal crack = NoiseHit(seconds * 0.5, 1500.0, seconds, noise);
    AddInto(out, crack, 0, 0.6f);
    return out;
}

// A foot landing on a plank: heel thud, the plank's knock and a light scuff of the sole.
Signal Step(double plankHz, double weight, Noise& noise)
{
    Signal step = Thump(150.0, 65.0, 0.02, 0.12);
    for (float& s : step)
        s *= static_cast<float>(0.7 * weight);
    AddInto(step, NoiseStrike(plankHz, PLANK, 0.004, 0.25, noise), 0, static_cast<float>(0.45 * weight));
    Signal scuff = NoiseHit(0.05, 2500.0, 0.07, noise);
    AddInto(step, scuff, FramesOf(0.025), 0.08f);
    return step;
}

} // namespace

AudioBuffer RenderDragWood()
{
    // Lifting a plank: a light knock as it leaves the tray, then a short rising scrape.
    AudioBuffer mix(1, 0);
    Noise noise(41);
    Place(mix, NoiseStrike(520.0, BOARD, 0.002, 0.2, noise), 0.0, 0.45f);
    const auto rate = [](double t) { return 70.0 + 260.0 * t; };
    Place(mix, Creak(0.26, rate, Swell(0.26, 0.3), GRAIN, 620.0, noise), 0.02, 0.6f);
    Signal swish = NoiseHit(0.2, 1800.0, 0.24, noise);
    Biquad band(Biquad::Type::BandPass, 2500.0, 0.8);
    for (float& s : swish)
        s = band.Process(s);
    Place(mix, swish, 0.04, 0.5f);
    return FinishOneShot(mix, 0.7f, 0.6);
}

AudioBuffer RenderDropWood(int variant)
{
    AudioBuffer mix(1, 0);
    Noise noise(50u + static_cast<unsigned>(variant));
    if (variant == 2) {
        // A higher, drier board that bounces once before it settles.
        Place(mix, NoiseStrike(330.0, BOARD, 0.003, 0.4, noise), 0.0, 1.0f);
        Place(mix, NoiseStrike(342.0, BOARD, 0.002, 0.3, noise), 0.075, 0.35f);
        Place(mix, NoiseStrike(336.0, BOARD, 0.002, 0.2, noise), 0.12, 0.12f);
        Pluck tonk(330.0, 0.1, 0.25, 52);
        Place(mix, tonk.Render(0.15), 0.0, 0.25f);
    } else {
        // A deeper, hollow plank landing flat.
        Place(mix, NoiseStrike(250.0, PLANK, 0.0035, 0.45, noise), 0.0, 1.0f);
        Pluck tonk(250.0, 0.14, 0.3, 51);
        Place(mix, tonk.Render(0.2), 0.0, 0.3f);
        Place(mix, Thump(120.0, 70.0, 0.02, 0.1), 0.0, 0.3f);
    }
    return FinishOneShot(mix, 0.8f, 0.7);
}

AudioBuffer RenderWalk()
{
    // Two steps per loop, left and right a little different, folded so they repeat seamlessly.
    constexpr double LOOP_SECONDS = 0.8;
    AudioBuffer mix(1, 0);
    Noise noise(61);
    Place(mix, Step(175.0, 1.0, noise), 0.0, 1.0f);
    Place(mix, Step(192.0, 0.85, noise), LOOP_SECONDS * 0.5, 1.0f);
    FoldIntoLoop(mix, FramesOf(LOOP_SECONDS));
    Master(mix, 0.6f);
    return mix;
}

AudioBuffer RenderBrokenBridge()
{
    AudioBuffer mix(1, 0);
    Noise noise(71);
    // The wood strains...
    const auto strain = [](double t) { return 60.0 + 500.0 * t; };
    Place(mix, Creak(0.2, strain, Swell(0.2, 0.85), GRAIN, 420.0, noise), 0.0, 0.45f);
    // ...fibres start to give...
    const double crackles[] = {0.15, 0.21, 0.26, 0.31};
    for (int i = 0; i < 4; ++i)
        Place(mix, Crackle(noise.Range(0.02, 0.04), noise.Range(900.0, 1400.0), noise), crackles[i], 0.35f + 0.1f * static_cast<float>(i));
    // ...and it snaps, the loose end slamming down.
    constexpr double SNAP = 0.36;
    Place(mix, NoiseStrike(210.0, PLANK, 0.006, 0.5, noise), SNAP, 1.0f);
    Place(mix, NoiseHit(0.08, 1200.0, 0.12, noise), SNAP, 0.8f);
    Place(mix, Crackle(0.05, 1600.0, noise), SNAP + 0.005, 0.5f);
    Place(mix, Thump(110.0, 42.0, 0.05, 0.45), SNAP + 0.04, 0.9f);
    Signal rumble = NoiseHit(0.3, 40.0, 0.4, noise);
    OnePole dark(OnePole::Mode::LowPass, 300.0);
    for (float& s : rumble)
        s = dark.Process(s);
    Place(mix, rumble, SNAP + 0.04, 0.9f);
    // Splinters and loose pieces knock about after.
    const double debris[] = {0.62, 0.74, 0.83, 1.02};
    for (int i = 0; i < 4; ++i)
        Place(mix, NoiseStrike(noise.Range(300.0, 600.0), BOARD, 0.002, 0.3, noise), debris[i], 0.35f - 0.06f * static_cast<float>(i));
    return FinishOneShot(mix, 0.9f, 2.5);
}

AudioBuffer RenderWobblyBridge()
{
    // The bridge sways back and forth: a creak each way, over the low groan of planks flexing.
    constexpr double LOOP_SECONDS = 2.4;
    const std::size_t loop = FramesOf(LOOP_SECONDS);
    AudioBuffer mix(1, 0);
    Noise noise(81);
    const auto up = [](double t) { return 40.0 + 70.0 * std::sin(3.14159265358979323846 * t / 0.75); };
    const auto down = [](double t) { return 95.0 - 45.0 * t / 0.7; };
    Place(mix, Creak(0.75, up, Swell(0.75), GRAIN, 380.0, noise), 0.10, 1.0f);
    Place(mix, Creak(0.7, down, Swell(0.7, 0.3), GRAIN, 330.0, noise), 1.30, 0.85f);
    Place(mix, Creak(0.25, [](double) { return 150.0; }, Swell(0.25), GRAIN, 520.0, noise), 0.95, 0.3f);
    FoldIntoLoop(mix, loop);

    // Continuous parts are built periodic: tones with a whole number of cycles per loop, and
    // noise filtered as if the loop had always been playing.
    const double length = static_cast<double>(loop) / SAMPLE_RATE;
    const auto cycles = [&](double hz) { return std::round(hz * length) / length; };
    const double groanA = cycles(82.0), groanB = cycles(123.0), sway = 2.0 / length;
    Signal bed(loop);
    for (float& s : bed)
        s = noise.Next();
    Biquad low(Biquad::Type::LowPass, 260.0, 0.7);
    Biquad high(Biquad::Type::HighPass, 60.0, 0.7);
    ProcessPeriodic(bed, low);
    ProcessPeriodic(bed, high);
    Signal& out = mix.Channel(0);
    for (std::size_t i = 0; i < loop; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double swell = 0.5 - 0.5 * std::cos(TWO_PI * sway * t);
        const double groan = std::sin(TWO_PI * groanA * t + 0.8 * std::sin(TWO_PI * sway * t))
            + 0.5 * std::sin(TWO_PI * groanB * t);
        out[i] += static_cast<float>(swell * (0.08 * groan + 0.5 * bed[i]));
    }
    Master(mix, 0.65f);
    return mix;
}

} // namespace pw::synth
