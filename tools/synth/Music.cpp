// The background tune: twenty bars in C major at 120 beats per minute, marimba melody over
// plucked off-beat chords, a bouncing bass and light percussion, made into one seamless loop.

#include "synth/Loop.h"
#include "synth/Noise.h"
#include "synth/Pluck.h"
#include "synth/RecipeKit.h"
#include "synth/Recipes.h"
#include "synth/Reverb.h"
#include "synth/Voices.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace pw::synth {

namespace {

constexpr double BPM = 120.0;
constexpr int BARS = 20;
constexpr int SLOTS_PER_BAR = 8;  // eighth notes
constexpr double SLOT_SECONDS = 60.0 / BPM / 2.0;

struct Chord {
    int bass;                 // MIDI note of the bass root
    std::array<int, 3> tones; // close voicing around middle C for the plucked stabs
};

// C, Am, F, G, Dm, Em, G7
const Chord C{48, {60, 64, 67}}, AM{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {55, 59, 62}},
    DM{50, {57, 62, 65}}, EM{52, {55, 59, 64}}, G7{43, {55, 59, 65}};

const std::array<Chord, BARS> CHORDS = {
    C, AM, F, G, C, AM, DM, G,    // the tune
    F, G, EM, AM, DM, G, C, C,    // the answer, landing home
    F, G, F, G7,                  // a lighter turnaround that leads back to the top
};

// One bar per line, one token per eighth: a note starts, "-" holds it, "." is a rest.
const std::array<const char*, BARS> MELODY = {
    "C5 E5 G5 - E5 G5 C6 -",
    "C6 A5 - E5 - C5 E5 -",
    "F5 A5 C6 - A5 F5 A5 -",
    "G5 - D5 G5 B5 - A5 G5",
    "E5 G5 C6 - B5 C6 E6 -",
    "D6 C6 A5 - E5 A5 C6 -",
    "D6 - C6 A5 F5 - A5 -",
    "G5 - - . B4 D5 G5 .",
    "A5 . C6 . F6 - E6 D6",
    "D6 . B5 . G5 - A5 B5",
    "B5 . G5 . E5 - G5 B5",
    "C6 - B5 A5 E5 - A5 -",
    "F5 A5 D6 - C6 A5 F5 -",
    "D5 G5 B5 - A5 G5 D5 -",
    "E5 G5 C6 - G5 E5 G5 -",
    "C6 - - . G5 . C6 .",
    "A4 C5 F5 - A5 - F5 -",
    "B4 D5 G5 - B5 - G5 -",
    "A5 - C6 - A5 F5 C5 -",
    "B4 - D5 F5 G5 F5 D5 B4",
};

double SlotTime(int bar, double slot)
{
    return (bar * SLOTS_PER_BAR + slot) * SLOT_SECONDS;
}

struct Bus {
    AudioBuffer dry{2, 0};
    AudioBuffer send{2, 0};  // what the room hears

    void Add(const Signal& note, double t, float gain, float pan, float reverb)
    {
        Place(dry, note, t, gain, pan);
        if (reverb > 0.0f)
            Place(send, note, t, gain * reverb, pan);
    }
};

void Melody(Bus& bus, Noise& noise)
{
    for (int bar = 0; bar < BARS; ++bar) {
        std::istringstream tokens(MELODY[static_cast<std::size_t>(bar)]);
        std::string token;
        for (int slot = 0; tokens >> token && slot < SLOTS_PER_BAR; ++slot) {
            const int note = NoteNumber(token);
            if (note < 0)
                continue;
            // Downbeats lean in, off-beats are lighter: that lilt is most of the bounce.
            const double accent = slot % 4 == 0 ? 1.0 : (slot % 2 == 0 ? 0.85 : 0.75);
            const double velocity = accent * noise.Range(0.93, 1.0);
            const double t = SlotTime(bar, slot) + noise.Range(0.0, 0.004);
            bus.Add(Marimba(MidiToHz(note), velocity), t, 0.55f, 0.12f, 0.5f);
            // The answer gets a glockenspiel an octave up for sparkle.
            if (bar >= 8 && bar < 16)
                bus.Add(Glockenspiel(MidiToHz(note + 12), 0.5 * velocity), t, 0.1f, -0.3f, 0.8f);
        }
    }
}

void Chords(Bus& bus, Noise& noise)
{
    std::uint64_t seed = 1000;
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& chord = CHORDS[static_cast<std::size_t>(bar)];
        for (int slot = 1; slot < SLOTS_PER_BAR; slot += 2) {
            const float pan = (slot / 2) % 2 == 0 ? -0.35f : 0.35f;
            const float level = slot == 3 || slot == 7 ? 0.52f : 0.4f;
            for (std::size_t k = 0; k < chord.tones.size(); ++k) {
                // A quick strum: each string a few milliseconds after the one below.
                Pluck string(MidiToHz(chord.tones[k]), 0.45, 0.55, seed++);
                const double t = SlotTime(bar, slot) + 0.006 * static_cast<double>(k) + noise.Range(0.0, 0.003);
                bus.Add(string.Render(0.4), t, level, pan, 0.35f);
            }
        }
    }
}

void Bass(Bus& bus)
{
    // Root, root, fifth, octave, fifth: it walks up and hops back each bar.
    struct Hit {
        int slot;
        int interval;
        double gate;
    };
    const Hit PATTERN[] = {{0, 0, 0.6}, {3, 0, 0.2}, {4, 7, 0.45}, {6, 12, 0.2}, {7, 7, 0.2}};
    for (int bar = 0; bar < BARS; ++bar) {
        const int root = CHORDS[static_cast<std::size_t>(bar)].bass;
        for (const Hit& hit : PATTERN) {
            const float level = hit.slot == 0 ? 0.5f : 0.38f;
            bus.Add(SoftBass(MidiToHz(root + hit.interval), hit.gate), SlotTime(bar, hit.slot), level, 0.0f, 0.0f);
        }
    }
}

void Drums(Bus& bus, Noise& noise)
{
    const std::vector<Mode> block = {{1.0, 0.07, 1.0}, {2.31, 0.04, 0.45}, {3.9, 0.02, 0.2}};
    for (int bar = 0; bar < BARS; ++bar) {
        // The turnaround drops the kick for two bars, so its return lifts the loop back to the top.
        const bool kick = bar != 16 && bar != 17;
        for (int beat = 0; beat < 4; ++beat) {
            const double t = SlotTime(bar, beat * 2);
            if (kick && beat % 2 == 0)
                bus.Add(Thump(130.0, 50.0, 0.03, 0.3), t, 0.4f, 0.0f, 0.0f);
            if (beat % 2 == 1) {
                bus.Add(Strike(1250.0, block, 5.0, 0.12), t, 0.22f, -0.2f, 0.4f);
                bus.Add(NoiseHit(0.12, 1800.0, 0.16, noise), t, 0.07f, -0.1f, 0.3f);
            }
        }
        for (int slot = 0; slot < SLOTS_PER_BAR; ++slot) {
            const float level = slot % 2 == 1 ? 0.09f : 0.05f;
            bus.Add(NoiseHit(0.035, 7000.0, 0.06, noise), SlotTime(bar, slot), level, 0.35f, 0.0f);
        }
        if (bar >= 8 && bar < 16)
            for (int sixteenth = 0; sixteenth < 2 * SLOTS_PER_BAR; ++sixteenth) {
                const float level = sixteenth % 2 == 1 ? 0.035f : 0.02f;
                bus.Add(NoiseHit(0.025, 5000.0, 0.04, noise), SlotTime(bar, sixteenth * 0.5), level, -0.4f, 0.0f);
            }
        // Little wood-block fills at the end of each phrase.
        if (bar == 7 || bar == 15 || bar == 19) {
            const double pitches[] = {1500.0, 1300.0, 1100.0};
            for (int k = 0; k < 3; ++k)
                bus.Add(Strike(pitches[k], block, 5.0, 0.12), SlotTime(bar, 6.0 + 0.5 * k), 0.18f, 0.25f, 0.4f);
        }
    }
}

} // namespace

AudioBuffer RenderBackgroundMusic()
{
    const std::size_t loop = FramesOf(SlotTime(BARS, 0));
    Bus bus;
    Noise noise(7);
    Melody(bus, noise);
    Chords(bus, noise);
    Bass(bus);
    Drums(bus, noise);

    // Notes ringing past the end belong to the start of the next pass.
    FoldIntoLoop(bus.dry, loop);
    FoldIntoLoop(bus.send, loop);
    for (int c = 0; c < 2; ++c) {
        Reverb room(c == 0 ? 0 : 23);
        Signal& wet = bus.send.Channel(c);
        ProcessPeriodic(wet, room);
        AddInto(bus.dry.Channel(c), wet, 0, 0.5f);
    }
    Master(bus.dry, 0.7f, 0.8f);
    return std::move(bus.dry);
}

} // namespace pw::synth
