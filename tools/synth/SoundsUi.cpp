// Interface and reward sounds: click, coin, key, level complete and the bridge-passed jingles.

#include "synth/Adsr.h"
#include "synth/Biquad.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/Oscillator.h"
#include "synth/Pluck.h"
#include "synth/RecipeKit.h"
#include "synth/Recipes.h"
#include "synth/Voices.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pw::synth {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;

double Note(const char* name)
{
    return MidiToHz(NoteNumber(name));
}

// A bright, tonal chime: harmonic partials struck hard, so it reads as a clear pitch.
Signal Chime(double frequency, double ring)
{
    const std::vector<Mode> modes = {
        {1.0, ring, 1.0},
        {2.0, ring * 0.6, 0.35},
        {3.0, ring * 0.35, 0.2},
        {4.16, ring * 0.2, 0.1},
    };
    return Strike(frequency, modes, 7.0, ring);
}

// A sine whistle following `pitch(t)`, with a gentle vibrato after the first moment.
Signal Whistle(double seconds, const std::function<double(double)>& pitch, const Adsr& amp, double gate)
{
    Signal out(FramesOf(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double vibrato = 1.0 + 0.012 * std::sin(TWO_PI * 6.0 * t) * std::min(1.0, t * 5.0);
        // A touch of second harmonic makes the sine sound blown rather than electronic.
        out[i] = static_cast<float>((std::sin(phase) + 0.12 * std::sin(2.0 * phase)) * amp.At(t, gate));
        phase += TWO_PI * pitch(t) * vibrato / SAMPLE_RATE;
    }
    return out;
}

// Damps a ringing note after `seconds`, as a hand stopping a bar.
void Damp(Signal& note, double seconds, double fade = 0.02)
{
    const std::size_t from = FramesOf(seconds);
    const std::size_t length = std::max<std::size_t>(FramesOf(fade), 1);
    for (std::size_t i = from; i < note.size(); ++i) {
        const double u = static_cast<double>(i - from) / static_cast<double>(length);
        note[i] *= u >= 1.0 ? 0.0f : static_cast<float>(0.5 + 0.5 * std::cos(3.14159265358979323846 * u));
    }
}

} // namespace

AudioBuffer RenderClick()
{
    // A soft pop: a sine dropping an octave in a few milliseconds, with a tiny noise tick on top.
    AudioBuffer mix(1, 0);
    Place(mix, Thump(1100.0, 520.0, 0.006, 0.06), 0.0, 1.0f);
    Noise noise(11);
    Signal tick = NoiseHit(0.004, 2500.0, 0.01, noise);
    OnePole soften(OnePole::Mode::LowPass, 6000.0);
    for (float& s : tick)
        s = soften.Process(s);
    Place(mix, tick, 0.0, 0.25f);
    return FinishOneShot(mix, 0.5f, 0.25);
}

AudioBuffer RenderCollectCoin()
{
    // The coin's two rising notes, a fourth apart: the first cut short, the second left to ring.
    AudioBuffer mix(1, 0);
    Signal first = Chime(Note("B5"), 0.5);
    Damp(first, 0.07);
    Place(mix, first, 0.0, 0.8f);
    Place(mix, Chime(Note("E6"), 0.55), 0.075, 1.0f);
    // A quiet square an octave down gives the chime its arcade edge.
    Signal edgeA = SquareLead(Note("B4") * 2.0, 0.05, 0.25);
    Signal edgeB = SquareLead(Note("E5") * 2.0, 0.12, 0.25);
    Place(mix, edgeA, 0.0, 0.12f);
    Place(mix, edgeB, 0.075, 0.1f);
    return FinishOneShot(mix, 0.75f, 1.0);
}

AudioBuffer RenderCollectKey()
{
    // A quick run up a glockenspiel over the clink of keys on a ring.
    AudioBuffer mix(1, 0);
    const char* run[] = {"G6", "C7", "E7", "G7", "C8"};
    for (int i = 0; i < 5; ++i)
        Place(mix, Glockenspiel(Note(run[i]), 0.6 + 0.1 * i), 0.055 * i, 0.7f);
    Noise noise(23);
    // Small metal pieces: high, inharmonic modes that ring for a short while.
    const std::vector<Mode> metal = {
        {1.0, 0.35, 1.0}, {1.47, 0.3, 0.7}, {2.09, 0.22, 0.6}, {2.83, 0.15, 0.4}, {3.61, 0.1, 0.3},
    };
    const double clinks[] = {0.0, 0.045, 0.11, 0.16, 0.24, 0.31};
    for (double t : clinks) {
        const double pitch = noise.Range(2600.0, 3600.0);
        Place(mix, NoiseStrike(pitch, metal, 0.0004, 0.4, noise), t + noise.Range(0.0, 0.01), static_cast<float>(noise.Range(0.12, 0.22)));
    }
    // A breath of high shimmer behind the run.
    Signal shimmer = NoiseHit(0.6, 7000.0, 0.7, noise);
    Place(mix, shimmer, 0.05, 0.05f);
    return FinishOneShot(mix, 0.75f, 1.6);
}

AudioBuffer RenderLevelComplete()
{
    // Fanfare: a rising pick-up, a bounce, and a full major chord with drum and cymbal.
    AudioBuffer mix(1, 0);
    struct Hit {
        double t;
        const char* note;
        double gate;
    };
    const Hit pickup[] = {
        {0.00, "G4", 0.08}, {0.11, "C5", 0.08}, {0.22, "E5", 0.08}, {0.33, "G5", 0.18}, {0.58, "E5", 0.08}, {0.70, "G5", 0.08},
    };
    for (const Hit& h : pickup) {
        Place(mix, Brass(Note(h.note), h.gate, 0.8), h.t, 0.45f);
        Place(mix, Marimba(Note(h.note) * 2.0, 0.9), h.t, 0.35f);
    }
    const double chordAt = 0.84;
    for (const char* note : {"C5", "E5", "G5", "C6"})
        Place(mix, Brass(Note(note), 0.95, 1.0), chordAt, 0.32f);
    const char* sparkle[] = {"C6", "E6", "G6", "C7", "E7"};
    for (int i = 0; i < 5; ++i)
        Place(mix, Glockenspiel(Note(sparkle[i]), 0.8), chordAt + 0.06 * i, 0.35f);
    for (double t : {0.0, 0.33, 0.70})
        Place(mix, Thump(170.0, 130.0, 0.03, 0.25), t, 0.3f);
    Place(mix, Thump(160.0, 65.0, 0.05, 0.9), chordAt, 0.7f);
    Noise noise(31);
    Place(mix, NoiseHit(1.3, 5500.0, 1.4, noise), chordAt, 0.12f);
    return FinishOneShot(mix, 0.85f, 3.0);
}

AudioBuffer RenderPassBridge(int variant)
{
    AudioBuffer mix(1, 0);
    switch (variant) {
    case 1: {
        // Marimba arpeggio up to the octave and a step beyond.
        const char* run[] = {"C5", "E5", "G5", "C6", "E6"};
        for (int i = 0; i < 5; ++i)
            Place(mix, Marimba(Note(run[i]), 0.7 + 0.075 * i), 0.08 * i, 1.0f);
        Place(mix, Marimba(Note("C4"), 0.6), 0.32, 0.6f);
        break;
    }
    case 2: {
        // Plucked strings: a bouncing G major figure landing on a two-note strum.
        const char* run[] = {"G5", "B5", "D6", "B5", "G6"};
        const double at[] = {0.0, 0.07, 0.14, 0.21, 0.30};
        for (int i = 0; i < 5; ++i) {
            Pluck string(Note(run[i]), 0.9, 0.7, 100u + static_cast<unsigned>(i));
            Place(mix, string.Render(0.9), at[i], 0.8f);
        }
        Pluck lowString(Note("D6"), 1.0, 0.6, 200u);
        Place(mix, lowString.Render(1.0), 0.31, 0.6f);
        Place(mix, Thump(180.0, 90.0, 0.03, 0.2), 0.30, 0.35f);
        break;
    }
    case 3: {
        // Chip tune: "da-da-daa" on a narrow square over a bouncing square bass.
        Place(mix, SquareLead(Note("C5"), 0.06, 0.25), 0.0, 0.5f);
        Place(mix, SquareLead(Note("G5"), 0.06, 0.25), 0.1, 0.5f);
        Place(mix, SquareLead(Note("E5"), 0.06, 0.25), 0.2, 0.45f);
        Place(mix, SquareLead(Note("C6"), 0.32, 0.25), 0.3, 0.55f);
        Place(mix, SquareLead(Note("C3"), 0.08, 0.5), 0.0, 0.35f);
        Place(mix, SquareLead(Note("G3"), 0.08, 0.5), 0.2, 0.35f);
        Place(mix, SquareLead(Note("C4"), 0.3, 0.5), 0.3, 0.35f);
        break;
    }
    case 4: {
        // A whistled "whee-hoo": slide up a fifth, hop to the octave, with a glockenspiel echo.
        const double a5 = Note("A5"), e6 = Note("E6"), a6 = Note("A6");
        const auto pitch = [=](double t) {
            if (t < 0.14)
                return a5 * std::pow(e6 / a5, t / 0.14);
            if (t < 0.36)
                return e6;
            if (t < 0.40)
                return e6 * std::pow(a6 / e6, (t - 0.36) / 0.04);
            return a6;
        };
        Place(mix, Whistle(0.85, pitch, Adsr(0.03, 0.2, 0.8, 0.25), 0.58), 0.0, 0.7f);
        // An octave above the whistle, so the two do not beat against its vibrato.
        Place(mix, Glockenspiel(Note("E7"), 0.6), 0.14, 0.3f);
        Place(mix, Glockenspiel(Note("A7"), 0.7), 0.40, 0.3f);
        Place(mix, Marimba(Note("A4"), 0.6), 0.40, 0.35f);
        break;
    }
    case 5: {
        // "Ding-ding-DING" on bells over a soft brass chord.
        const char* bells[] = {"E6", "G6", "C7"};
        for (int i = 0; i < 3; ++i)
            Place(mix, Glockenspiel(Note(bells[i]), 0.7 + 0.15 * i), 0.12 * i, 1.0f);
        for (const char* note : {"C5", "E5", "G5"})
            Place(mix, Brass(Note(note), 0.45, 0.5), 0.24, 0.22f);
        Place(mix, Thump(160.0, 80.0, 0.04, 0.3), 0.24, 0.3f);
        break;
    }
    default:
        break;
    }
    // The chip tune and the whistle are dense; they get lower peaks to sound as loud as the rest.
    const float peaks[] = {0.8f, 0.8f, 0.55f, 0.6f, 0.8f};
    return FinishOneShot(mix, peaks[std::clamp(variant, 1, 5) - 1], 1.5);
}

} // namespace pw::synth
