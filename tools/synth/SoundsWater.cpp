// Splashes: an impact, water thrown up and falling back, droplets, then bubbles rising.

#include "synth/Biquad.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/RecipeKit.h"
#include "synth/Recipes.h"
#include "synth/Voices.h"

#include <cmath>

namespace pw::synth {

namespace {

struct SplashShape {
    std::uint64_t seed;
    double size;       // 0 small plop .. 1 big body
    double seconds;
    int bubbles;
    double bubbleLow;  // Hz; big splashes trap big (low) bubbles
    double bubbleHigh;
    double bounceAt;   // a second, smaller impact (0 = none)
};

// The moment of impact: a noise burst whose brightness closes quickly, as the surface is broken.
Signal Impact(double size, Noise& noise)
{
    const double seconds = 0.12 + 0.25 * size;
    Signal out(FramesOf(seconds));
    Biquad tone(Biquad::Type::LowPass, 9000.0, 0.8);
    const double decay = 0.06 + 0.14 * size;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 32 == 0)
            tone.SetFrequency(900.0 + (4000.0 + 5000.0 * size) * std::exp(-t / 0.035));
        const double level = std::min(1.0, t / 0.0015) * std::exp(-6.9 * t / decay);
        out[i] = static_cast<float>(tone.Process(noise.Next()) * level);
    }
    FadeOut(out, 0.01);
    return out;
}

// Water thrown up and falling back: a band of noise that swells and dies, grainy with spray.
Signal Wash(double size, Noise& noise)
{
    const double seconds = 0.35 + 0.45 * size;
    Signal out(FramesOf(seconds));
    Biquad band(Biquad::Type::BandPass, 1100.0 - 300.0 * size, 0.7);
    OnePole grain(OnePole::Mode::LowPass, 60.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double u = t / seconds;
        const double shape = std::min(1.0, t / 0.04) * std::pow(1.0 - u, 2.0);
        const double texture = 0.6 + 0.4 * std::fabs(grain.Process(noise.Next())) * 8.0;
        out[i] = static_cast<float>(band.Process(noise.Next()) * shape * std::min(texture, 1.6));
    }
    return out;
}

// Droplets falling back: tiny bright ticks scattered over the wash.
void Droplets(AudioBuffer& mix, double size, double start, Noise& noise)
{
    const int count = 14 + static_cast<int>(26 * size);
    for (int i = 0; i < count; ++i) {
        // Most land early; a few straggle.
        const double u = noise.Uniform();
        const double t = start + 0.04 + (0.25 + 0.35 * size) * u * u;
        Signal drop = NoiseHit(noise.Range(0.003, 0.012), noise.Range(2500.0, 6000.0), 0.02, noise);
        Place(mix, drop, t, static_cast<float>(noise.Range(0.05, 0.18) * (1.0 - 0.6 * u)));
    }
}

AudioBuffer Splash(const SplashShape& shape)
{
    AudioBuffer mix(1, 0);
    Noise noise(shape.seed);
    const auto hit = [&](double at, double size, float gain) {
        Place(mix, Impact(size, noise), at, gain);
        if (size > 0.5)
            Place(mix, Thump(110.0, 45.0, 0.04, 0.25 + 0.15 * size), at, gain * static_cast<float>(0.3 * size));
        Place(mix, Wash(size, noise), at + 0.01, gain * 1.1f);
        Droplets(mix, size, at, noise);
    };
    hit(0.0, shape.size, 1.0f);
    if (shape.bounceAt > 0.0)
        hit(shape.bounceAt, shape.size * 0.5, 0.5f);
    if (shape.size < 0.3) {
        // A small object goes "plop": the cavity it leaves closes with one clear rising bubble.
        Place(mix, Bubble(520.0, 1.6, 0.09), 0.03, 0.8f);
    }
    // Bubbles rise for a while after, fewer and quieter as time goes on.
    const double tail = shape.seconds - 0.15;
    for (int i = 0; i < shape.bubbles; ++i) {
        const double u = noise.Uniform();
        const double t = 0.06 + tail * 0.8 * u * u;
        const double hz = noise.Range(shape.bubbleLow, shape.bubbleHigh);
        // Small bubbles ring high and briefly; big ones lower and longer.
        const double decay = std::clamp(30.0 / hz, 0.015, 0.09);
        Place(mix, Bubble(hz, noise.Range(0.3, 1.0), decay), t, static_cast<float>(noise.Range(0.12, 0.35) * (1.0 - 0.7 * u)));
    }
    if (shape.size > 0.75) {
        // Big bodies trap big pockets of air: a couple of low glugs.
        Place(mix, Bubble(noise.Range(180.0, 240.0), 0.5, 0.14), 0.35, 0.35f);
        Place(mix, Bubble(noise.Range(220.0, 300.0), 0.5, 0.12), 0.55, 0.25f);
    }
    return FinishOneShot(mix, 0.85f, shape.seconds);
}

} // namespace

AudioBuffer RenderSplash(int variant)
{
    static const SplashShape SHAPES[] = {
        {201, 0.6, 1.2, 18, 500.0, 1500.0, 0.0},   // a body landing flat
        {202, 1.0, 1.6, 26, 300.0, 1100.0, 0.0},   // a big plunge
        {203, 0.22, 0.8, 10, 700.0, 1900.0, 0.0},  // a small plop
        {204, 0.8, 1.4, 20, 400.0, 1300.0, 0.13},  // hits, bounces, goes in again
        {205, 0.45, 1.1, 34, 450.0, 1700.0, 0.0},  // light, with a fizz of bubbles
        {206, 0.9, 1.9, 30, 280.0, 1000.0, 0.0},   // heavy, sinking with a long bubbly tail
    };
    const int index = std::clamp(variant, 1, 6) - 1;
    return Splash(SHAPES[index]);
}

} // namespace pw::synth
