#pragma once

#include "synth/AudioBuffer.h"
#include "synth/FormantFilter.h"
#include "synth/Noise.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace pw::synth {

// The instruments the recipes are played on. Each returns a mono note that starts from silence
// (no click at its onset) and has faded to silence by its end.

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);
// MIDI number of a note name such as "C5", "F#4" or "Bb3"; -1 if it is not one.
int NoteNumber(std::string_view name);

// One vibrating mode of a struck body: frequency as a ratio of the fundamental, its 60 dB decay
// time and its level.
struct Mode {
    double ratio;
    double decaySeconds;
    double gain;
};

// A body struck by a mallet: a raised-cosine pulse drives a bank of resonators. The pulse is
// timed so its spectrum falls to nothing at `hardness` times the fundamental: partials well
// below that ring fully, those near and above it are muted, as with a softer mallet.
Signal Strike(double frequency, const std::vector<Mode>& modes, double hardness, double seconds);

// Tuned bar with its overtones two octaves and a bit over three octaves up, as marimbas are cut.
Signal Marimba(double frequency, double velocity = 1.0);
// Thin metal bar: the free-bar overtone series, long and glassy.
Signal Glockenspiel(double frequency, double velocity = 1.0);
// Wood or metal struck by something hard: a short noise burst rings a bank of modes, so each hit has
// its own grain. `frequency` scales the modes; the result peaks at 1.
Signal NoiseStrike(double frequency, const std::vector<Mode>& modes, double burstSeconds, double seconds, Noise& noise);

// Sine with an exponential pitch drop: a soft kick or a body thud.
Signal Thump(double startHz, double endHz, double dropSeconds, double seconds);
// High-passed noise with a fast decay: hi-hat, shaker, tick.
Signal NoiseHit(double decaySeconds, double highPassHz, double seconds, Noise& noise);
// A rising sine blip with a quick decay, as a bubble sounds when it forms under water.
Signal Bubble(double frequency, double rise, double decaySeconds);

// Sustained tones with an envelope over `gate` seconds plus their release.
Signal Brass(double frequency, double gate, double brightness = 1.0);
Signal SoftBass(double frequency, double gate);
Signal SquareLead(double frequency, double gate, double pulseWidth = 0.5);

// A vocal-like line: a buzzy source gliding along `pitch(t)` through formants that slide along
// `vowels` (time, vowel) with level `level(t)`. `breath` mixes in aspiration noise; `sizeScale`
// raises the formants for a small speaker.
struct VoiceLine {
    double seconds = 1.0;
    std::function<double(double)> pitch;
    std::function<double(double)> level;
    std::vector<std::pair<double, Vowel>> vowels;
    double breath = 0.05;
    double sizeScale = 1.1;
};
Signal Voice(const VoiceLine& line, Noise& noise);

} // namespace pw::synth
