/*
 * Synthesizes single notes and hits as mono sample buffers, computed offline from pitch, timing
 * and loudness arguments. Struck sounds build a short excitation, a smooth pulse or a noise burst,
 * and pass it to RenderModes, which sums one resonator per mode. The other voices run a sample
 * loop in which an oscillator or noise source goes through a filter or an envelope. Voices that
 * take a Noise draw from the caller's generator and advance it, so the order and length of such
 * calls change what later calls sound like.
 */
#include "synth/Voices.h"

#include "synth/Adsr.h"
#include "synth/Biquad.h"
#include "synth/Dynamics.h"
#include "synth/OnePole.h"
#include "synth/Oscillator.h"
#include "synth/Resonator.h"

#include <algorithm>
#include <cmath>

namespace pw::synth {

namespace {

constexpr double TWO_PI = 6.28318530717958647692;

// Raised-cosine pulse of `frames` samples with unit area, so mallet hardness does not change loudness much.
Signal Pulse(std::size_t frames)
{
    // Two frames is the least that works: the first sample of the curve is 0, so a one-frame pulse
    // would have zero area and the division below would fail. Two frames give 0, 1.
    frames = std::max<std::size_t>(frames, 2);
    Signal pulse(frames);
    double area = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        pulse[i] = static_cast<float>(0.5 - 0.5 * std::cos(TWO_PI * static_cast<double>(i) / static_cast<double>(frames)));
        area += pulse[i];
    }
    // Dividing by the sum makes the samples add up to 1. Four frames start as 0, 0.5, 1, 0.5 with
    // area 2 and end as 0, 0.25, 0.5, 0.25.
    for (float& s : pulse)
        s = static_cast<float>(s / area);
    return pulse;
}

// Runs the whole excitation through a fresh resonator for each mode and adds the results, so modes
// do not affect one another and their order does not matter. The output is cut at `seconds` even
// if a mode still rings, which is why the end is faded.
Signal RenderModes(double frequency, const std::vector<Mode>& modes, const Signal& excitation, double seconds)
{
    Signal out(FramesOf(seconds), 0.0f);
    for (const Mode& mode : modes) {
        const double f = frequency * mode.ratio;
        if (f >= 0.45 * SAMPLE_RATE)
            continue;  // a mode above the band would fold back as a stray tone
        Resonator resonator(f, mode.decaySeconds);
        // Beyond ten decay times the mode is far under the 16-bit floor.
        const std::size_t length = std::min(out.size(), FramesOf(mode.decaySeconds * 1.2) + excitation.size());
        // The loop covers the excitation plus 1.2 decay times, or the whole output if that is
        // shorter. A mode with a 0.05 s decay stops 0.06 s after the excitation ends, which saves
        // work on short upper modes.
        for (std::size_t i = 0; i < length; ++i) {
            const float x = i < excitation.size() ? excitation[i] : 0.0f;
            out[i] += static_cast<float>(mode.gain) * resonator.Process(x);
        }
    }
    // The fade lasts 20 ms, but at most a fifth of the sound, so that hits under 0.1 s keep their
    // body.
    FadeOut(out, std::min(0.02, seconds * 0.2));
    return out;
}

} // namespace

// Twelve steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. Fractional notes are
// valid and land between the keys.
double MidiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Parses an upper-case letter, an optional # or b, and one octave digit from 0 to 8 that must end
// the name. "Bb3" gives 12 * 4 + 10 = 58. Valid names give 11 ("Cb0") to 120 ("B#8"), so -1 cannot
// be mistaken for a note.
int NoteNumber(std::string_view name)
{
    if (name.size() < 2)
        return -1;
    // Semitones above C, not above A, because octave numbers change at C. An accidental may step
    // outside 0 to 11: "Cb4" becomes 60 - 1 = 59, the same as "B3".
    static constexpr int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return -1;
    int semitone = STEPS[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // The length test comes first, so a name that ends after its accidental, such as "A#", is
    // rejected before the missing digit is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return -1;
    const int octave = name[at] - '0';
    return 12 * (octave + 1) + semitone;
}

Signal Strike(double frequency, const std::vector<Mode>& modes, double hardness, double seconds)
{
    // A raised cosine of length W has its first spectral null at 2 / W.
    const double malletSeconds = 2.0 / (std::max(hardness, 0.5) * frequency);
    // A unit-area pulse rings each mode at about its own gain, as long as the pulse is short
    // against the mode's period; higher modes are softened, which is the mallet's effect.
    return RenderModes(frequency, modes, Pulse(FramesOf(malletSeconds)), seconds);
}

// Velocity acts three ways: it scales the whole note, scales the upper partials again, and
// shortens the mallet pulse. At 0.5 the second partial's gain is 0.32 * 0.5 * 0.5 = 0.08 while the
// fundamental's is 0.5. Ring time is 1.4 s at 440 Hz and 0.7 s at 1760 Hz, held between 0.45 and
// 2.2 s.
Signal Marimba(double frequency, double velocity)
{
    // Low bars ring longer than high ones.
    const double ring = std::clamp(1.4 * std::sqrt(440.0 / frequency), 0.45, 2.2);
    const std::vector<Mode> modes = {
        {1.0, ring, 1.0},
        {3.93, ring * 0.28, 0.32 * velocity},
        {9.2, ring * 0.09, 0.12 * velocity},
    };
    // Harder hits bring out more of the upper partials.
    Signal note = Strike(frequency, modes, 6.0 + 4.0 * std::clamp(velocity, 0.0, 1.0), ring * 0.9);
    for (float& s : note)
        s *= static_cast<float>(velocity);
    return note;
}

// Unlike Marimba, decay times do not depend on pitch and velocity changes only loudness, not tone.
// Hardness 14 puts the pulse's first null above the highest partial at 8.933, so all four are
// excited.
Signal Glockenspiel(double frequency, double velocity)
{
    const std::vector<Mode> modes = {
        {1.0, 1.8, 1.0},
        {2.756, 0.7, 0.35},
        {5.404, 0.3, 0.18},
        {8.933, 0.12, 0.08},
    };
    Signal note = Strike(frequency, modes, 14.0, 1.8);
    for (float& s : note)
        s *= static_cast<float>(velocity);
    return note;
}

Signal NoiseStrike(double frequency, const std::vector<Mode>& modes, double burstSeconds, double seconds, Noise& noise)
{
    // A burst of noise shaped by a fast-decaying envelope: the hit's texture differs each time.
    Signal burst(std::max<std::size_t>(FramesOf(burstSeconds), 4));
    OnePole tone(OnePole::Mode::LowPass, 5000.0);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(burst.size());
        // Rises along a quarter sine over the first quarter of the burst while an exponential
        // pulls it down to about 2 percent by the end.
        const double shape = std::sin(3.14159265358979323846 * std::min(1.0, u * 4.0) * 0.5) * std::exp(-4.0 * u);
        burst[i] = static_cast<float>(tone.Process(noise.Next()) * shape * 3.0);
    }
    // The level of a noise-driven bank depends on the draw; callers mix knocks at known levels.
    Signal out = RenderModes(frequency, modes, burst, seconds);
    NormalizePeak(out, 1.0f);
    return out;
}

// Pitch falls exponentially towards endHz: from 150 to 65 Hz with a 0.02 s drop, it is at about 96
// Hz after 20 ms. The floor on dropSeconds lets zero mean an almost immediate drop.
Signal Thump(double startHz, double endHz, double dropSeconds, double seconds)
{
    Signal out(FramesOf(seconds));
    double phase = 0.0;
    const double attack = 0.002;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double f = endHz + (startHz - endHz) * std::exp(-t / std::max(dropSeconds, 1e-4));
        // The linear last factor brings the level to zero at `seconds`, where the exponential
        // alone would leave 1 percent, so no separate fade is needed.
        const double level = std::min(1.0, t / attack) * std::exp(-4.6 * t / seconds) * (1.0 - t / seconds);
        out[i] = static_cast<float>(std::sin(phase) * level);
        // Phase is accumulated rather than computed as f * t, which would give a wrong pitch while
        // f changes.
        phase += TWO_PI * f / SAMPLE_RATE;
    }
    return out;
}

Signal NoiseHit(double decaySeconds, double highPassHz, double seconds, Noise& noise)
{
    Signal out(FramesOf(seconds));
    Biquad highPass(Biquad::Type::HighPass, highPassHz, 0.7);
    const double attack = 0.0008;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // exp(-6.9) is about 0.001, so the noise is 60 dB down at decaySeconds. If `seconds` is
        // shorter than that, the fade below closes the sound.
        const double level = std::min(1.0, t / attack) * std::exp(-6.9 * t / decaySeconds);
        out[i] = static_cast<float>(highPass.Process(noise.Next()) * level);
    }
    FadeOut(out, std::min(0.005, seconds * 0.3));
    return out;
}

Signal Bubble(double frequency, double rise, double decaySeconds)
{
    const double seconds = decaySeconds * 1.2;
    Signal out(FramesOf(seconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Pitch climbs in a straight line and reaches frequency * (1 + rise) at the end: 400 Hz
        // with a rise of 0.5 ends at 600 Hz.
        const double f = frequency * (1.0 + rise * t / seconds);
        const double level = std::min(1.0, t / 0.0015) * std::exp(-6.9 * t / decaySeconds);
        out[i] = static_cast<float>(std::sin(phase) * level);
        phase += TWO_PI * f / SAMPLE_RATE;
    }
    FadeOut(out, seconds * 0.15);
    return out;
}

Signal Brass(double frequency, double gate, double brightness)
{
    const Adsr amp(0.025, 0.25, 0.7, 0.25);
    const double seconds = amp.Length(gate);
    Signal out(FramesOf(seconds));
    Oscillator a(Wave::Saw), b(Wave::Saw, 0.37);
    Biquad filter(Biquad::Type::LowPass, 1000.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Brass brightens as it is blown harder: the filter follows the envelope.
        const double env = amp.At(t, gate);
        // The cutoff is refreshed every 16 samples, starting at sample 0, so the 1000 Hz given
        // above never shapes the sound. At 220 Hz, brightness 1 and envelope 0.7 it is 220 * 5 =
        // 1100 Hz.
        if (i % 16 == 0)
            filter.SetFrequency(frequency * (1.5 + 5.0 * brightness * env));
        // Vibrato is absent for the first 0.15 s, then grows to its full 0.4 percent depth at 0.4
        // s.
        const double vibrato = 1.0 + 0.004 * std::sin(TWO_PI * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) * 4.0);
        // The second saw runs 0.3 percent sharp, so the pair beats slowly: about 1.3 times a
        // second at 440 Hz.
        const double s = 0.5 * a.Next(frequency * vibrato) + 0.5 * b.Next(frequency * vibrato * 1.003);
        out[i] = static_cast<float>(filter.Process(static_cast<float>(s)) * env);
    }
    return out;
}

Signal SoftBass(double frequency, double gate)
{
    const Adsr amp(0.006, 0.3, 0.45, 0.08);
    const double seconds = amp.Length(gate);
    Signal out(FramesOf(seconds));
    Oscillator body(Wave::Triangle), sub(Wave::Sine);
    OnePole tone(OnePole::Mode::LowPass, 700.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Both oscillators run at the same frequency, so the sine strengthens the triangle's
        // fundamental and does not add a lower octave.
        const double s = 0.6 * body.Next(frequency) + 0.5 * sub.Next(frequency);
        out[i] = static_cast<float>(tone.Process(static_cast<float>(s)) * amp.At(t, gate));
    }
    return out;
}

Signal SquareLead(double frequency, double gate, double pulseWidth)
{
    const Adsr amp(0.004, 0.12, 0.55, 0.12);
    const double seconds = amp.Length(gate);
    Signal out(FramesOf(seconds));
    Oscillator osc(Wave::Square);
    osc.SetPulseWidth(pulseWidth);
    // The cutoff follows the note, 3520 Hz at 440 Hz, so the tone stays alike across pitches until
    // the 9000 Hz cap takes over above 1125 Hz.
    OnePole soften(OnePole::Mode::LowPass, std::min(9000.0, frequency * 8.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        out[i] = static_cast<float>(soften.Process(osc.Next(frequency)) * amp.At(t, gate));
    }
    return out;
}

// A line without a pitch or level function gives silence of the requested length.
Signal Voice(const VoiceLine& line, Noise& noise)
{
    Signal out(FramesOf(line.seconds));
    if (out.empty() || !line.pitch || !line.level)
        return out;
    const auto vowelAt = [&](double t) {
        if (line.vowels.empty())
            return Formants::Of(Vowel::A);
        if (t <= line.vowels.front().first)
            return Formants::Of(line.vowels.front().second);
        // Finds the first key at or after t, so keys must be in ascending time order. Before the
        // first key and after the last, the end vowel is held.
        for (std::size_t k = 1; k < line.vowels.size(); ++k) {
            const auto& [t1, v1] = line.vowels[k];
            if (t <= t1) {
                const auto& [t0, v0] = line.vowels[k - 1];
                const double u = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
                // Smoothstep: the mouth eases from one shape into the next.
                return Formants::Blend(Formants::Of(v0), Formants::Of(v1), u * u * (3.0 - 2.0 * u));
            }
        }
        return Formants::Of(line.vowels.back().second);
    };
    FormantFilter formants(vowelAt(0.0), line.sizeScale);
    Oscillator glottis(Wave::Saw);
    OnePole tilt(OnePole::Mode::LowPass, 2500.0);
    OnePole breathTone(OnePole::Mode::HighPass, 1200.0);
    OnePole jitterSmooth(OnePole::Mode::LowPass, 12.0);
    OnePole rumble(OnePole::Mode::HighPass, 120.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double pitch = line.pitch(t);
        // Formants move in steps of 32 samples. The last argument is 90 up to a pitch of 150 Hz
        // and grows above that, to 180 at 300 Hz.
        if (i % 32 == 0)
            formants.Set(vowelAt(t), line.sizeScale, std::max(90.0, 0.6 * pitch));
        // A slow random wander of pitch keeps the voice from sounding like a machine.
        const double jitter = 1.0 + 0.06 * jitterSmooth.Process(noise.Next());
        // Breath noise is drawn even when breath is 0, so each sample takes two draws and changing
        // breath leaves the random sequence of later sounds as it was.
        const double source = tilt.Process(glottis.Next(pitch * jitter))
            + line.breath * breathTone.Process(noise.Next());
        out[i] = static_cast<float>(rumble.Process(formants.Process(static_cast<float>(source))) * line.level(t));
    }
    // Only the end is faded here. The onset follows line.level, which has to start at zero for a
    // click-free start.
    FadeOut(out, std::min(0.02, line.seconds * 0.1));
    return out;
}

} // namespace pw::synth
