// The stickman's voice: scared whimpers and falling cries, sung by the formant voice.

#include "synth/Biquad.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/RecipeKit.h"
#include "synth/Recipes.h"
#include "synth/Voices.h"

#include <cmath>

namespace pw::synth {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;
constexpr double PI = 3.14159265358979323846;

// A smooth on/off shape: ramps of `attack` and `release` around a held middle.
double Gate(double t, double start, double end, double attack, double release)
{
    if (t <= start || t >= end)
        return 0.0;
    if (t < start + attack)
        return std::sin(0.5 * PI * (t - start) / attack);
    if (t > end - release)
        return std::sin(0.5 * PI * (end - t) / release);
    return 1.0;
}

// Exponential glide from `from` to `to` Hz over [start, end].
double Glide(double t, double start, double end, double from, double to)
{
    const double u = std::clamp((t - start) / (end - start), 0.0, 1.0);
    return from * std::pow(to / from, u);
}

// Noise swept down through a band-pass: the air rushing past a falling body.
Signal Whoosh(double seconds, double fromHz, double toHz, Noise& noise)
{
    Signal out(FramesOf(seconds));
    Biquad band(Biquad::Type::BandPass, fromHz, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 32 == 0)
            band.SetFrequency(Glide(t, 0.0, seconds, fromHz, toHz));
        out[i] = static_cast<float>(band.Process(noise.Next()) * std::sin(PI * t / seconds));
    }
    return out;
}

} // namespace

AudioBuffer RenderScared(int variant)
{
    AudioBuffer mix(1, 0);
    Noise noise(90u + static_cast<unsigned>(variant));
    VoiceLine line;
    line.sizeScale = 1.2;
    line.breath = 0.12;
    if (variant == 2) {
        // One long trembling "ooo-uuh", sinking as it wavers, after a small gasp.
        Signal gasp(FramesOf(0.14));
        Biquad band(Biquad::Type::BandPass, 2600.0, 1.5);
        for (std::size_t i = 0; i < gasp.size(); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(gasp.size());
            gasp[i] = static_cast<float>(band.Process(noise.Next()) * std::sin(PI * u) * u);
        }
        Place(mix, gasp, 0.0, 0.5f);
        line.seconds = 1.0;
        line.pitch = [](double t) {
            const double tremble = 1.0 + 0.07 * std::sin(TWO_PI * 6.5 * t);
            return Glide(t, 0.1, 0.9, 620.0, 380.0) * tremble;
        };
        line.level = [](double t) {
            return Gate(t, 0.0, 0.95, 0.06, 0.3) * (0.75 + 0.25 * std::sin(TWO_PI * 6.5 * t + 1.0));
        };
        line.vowels = {{0.0, Vowel::O}, {0.5, Vowel::U}, {0.95, Vowel::U}};
        Place(mix, Voice(line, noise), 0.12, 1.0f);
        // Silence after the whimper lets it breathe when it is played over and over.
        mix.Resize(FramesOf(1.35));
    } else {
        // Two falling whimpers, "ii-ih ... eh-uh", each shakier than the last.
        line.seconds = 0.95;
        line.pitch = [](double t) {
            if (t < 0.38)
                return Glide(t, 0.0, 0.34, 720.0, 540.0) * (1.0 + 0.04 * std::sin(TWO_PI * 8.0 * t));
            return Glide(t, 0.42, 0.9, 660.0, 420.0) * (1.0 + 0.06 * std::sin(TWO_PI * 8.5 * t));
        };
        line.level = [](double t) {
            const double waver = 0.8 + 0.2 * std::sin(TWO_PI * 9.0 * t);
            return (Gate(t, 0.0, 0.34, 0.03, 0.08) + 0.9 * Gate(t, 0.42, 0.92, 0.04, 0.2)) * waver;
        };
        line.vowels = {{0.0, Vowel::I}, {0.3, Vowel::E}, {0.42, Vowel::E}, {0.9, Vowel::U}};
        Place(mix, Voice(line, noise), 0.0, 1.0f);
        mix.Resize(FramesOf(1.15));
    }
    // The silence at the end is part of the clip: the loop that plays it waits the whole length.
    Master(mix, 0.7f);
    FadeOut(mix.Channel(0), 0.01);
    return mix;
}

AudioBuffer RenderFall(int variant)
{
    AudioBuffer mix(1, 0);
    Noise noise(100u + static_cast<unsigned>(variant));
    VoiceLine line;
    line.sizeScale = 1.1;
    if (variant == 2) {
        // "Aaaah!": a long cry sliding down, shaking, with wind rushing past.
        line.seconds = 1.5;
        line.breath = 0.1;
        line.pitch = [](double t) {
            return Glide(t, 0.05, 1.45, 640.0, 200.0) * (1.0 + 0.03 * std::sin(TWO_PI * 7.0 * t));
        };
        line.level = [](double t) { return Gate(t, 0.0, 1.5, 0.05, 0.7); };
        line.vowels = {{0.0, Vowel::E}, {0.12, Vowel::A}, {1.5, Vowel::A}};
        Place(mix, Voice(line, noise), 0.0, 1.0f);
        Place(mix, Whoosh(1.5, 2000.0, 350.0, noise), 0.0, 0.35f);
    } else {
        // "Whoa!": a rounded "wo" opening into "aa" as the pitch drops away.
        line.seconds = 1.3;
        line.breath = 0.06;
        line.pitch = [](double t) {
            if (t < 0.12)
                return Glide(t, 0.0, 0.12, 430.0, 500.0);
            return Glide(t, 0.12, 1.25, 500.0, 170.0) * (1.0 + 0.02 * std::sin(TWO_PI * 5.0 * t));
        };
        line.level = [](double t) { return Gate(t, 0.0, 1.3, 0.06, 0.6); };
        line.vowels = {{0.0, Vowel::U}, {0.2, Vowel::O}, {0.5, Vowel::A}, {1.3, Vowel::A}};
        Signal cry = Voice(line, noise);
        // Falling away from us: the cry dulls as it fades.
        OnePole distance(OnePole::Mode::LowPass, 8000.0);
        for (std::size_t i = 0; i < cry.size(); ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            if (i % 64 == 0)
                distance.SetCutoff(Glide(t, 0.5, 1.3, 8000.0, 1500.0));
            cry[i] = distance.Process(cry[i]);
        }
        Place(mix, cry, 0.0, 1.0f);
        Place(mix, Whoosh(1.2, 1500.0, 400.0, noise), 0.1, 0.15f);
    }
    return FinishOneShot(mix, 0.8f, 2.0);
}

} // namespace pw::synth
