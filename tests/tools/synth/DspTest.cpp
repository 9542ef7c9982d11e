/*
 * Feeds the generators, filters, envelopes and level tools known input and checks figures measured
 * from the output, such as pitch, gain at one frequency or peak. Filters reach GainAt through
 * lambdas that capture them by reference, so each measurement gets its own filter object and the
 * ringing of an earlier tone cannot colour it. Noise sources take fixed seeds, which gives the
 * same draws on every run. The parameterised suites run one body over a table whose fields also
 * name the tests.
 */
#include "Probe.h"

#include "synth/Adsr.h"
#include "synth/Biquad.h"
#include "synth/Dynamics.h"
#include "synth/FormantFilter.h"
#include "synth/Noise.h"
#include "synth/OnePole.h"
#include "synth/Oscillator.h"
#include "synth/Pluck.h"
#include "synth/Resonator.h"
#include "synth/Voices.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pw::synth {
namespace {

using test::EstimatePitch;
using test::GainAt;
using test::Rms;
using test::ToneLevel;

TEST(Noise, SameSeedSameSequenceOtherSeedOther)
{
    Noise a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t x = a.NextBits();
        EXPECT_EQ(x, b.NextBits());
        // Once a difference is found, the short circuit stops drawing from c, which then lags
        // behind; the answer is settled by then. a and b must stay in step.
        differs = differs || x != c.NextBits();
    }
    EXPECT_TRUE(differs);
}

TEST(Noise, WhiteSamplesAreCentredAndInRange)
{
    Noise noise(7);
    double sum = 0.0, squares = 0.0;
    // The mean of 200000 uniform samples has a standard error of about 0.577 / 447 = 0.0013, so
    // the 0.01 tolerance is over seven of them wide. A much smaller N would need a looser bound.
    constexpr int N = 200000;
    for (int i = 0; i < N; ++i) {
        const float s = noise.Next();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
        sum += s;
        squares += static_cast<double>(s) * s;
    }
    EXPECT_NEAR(sum / N, 0.0, 0.01);
    EXPECT_NEAR(squares / N, 1.0 / 3.0, 0.01);  // variance of a uniform on [-1, 1)
    for (int i = 0; i < 1000; ++i) {
        const int k = noise.Index(5);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
    }
    EXPECT_EQ(noise.Index(0), 0);
}

const char* WaveName(Wave wave)
{
    switch (wave) {
    case Wave::Sine: return "Sine";
    case Wave::Triangle: return "Triangle";
    case Wave::Square: return "Square";
    case Wave::Saw: return "Saw";
    }
    return "Unknown";
}

struct WaveCase {
    Wave wave;
    double hz;
};

class OscillatorPitch : public ::testing::TestWithParam<WaveCase> {};

// Runs for one second, so the number of upward crossings should equal the frequency in hertz, give
// or take one at the ends. Asking for below zero and then at or above zero counts a sample of
// exactly 0 once. The first sample is left out of the sum, which moves the mean by far less than
// the tolerance.
TEST_P(OscillatorPitch, CrossesZeroUpwardOncePerCycleAndStaysInRange)
{
    const auto [wave, hz] = GetParam();
    Oscillator osc(wave, 0.1);
    float previous = osc.Next(hz);
    int crossings = 0;
    float peak = 0.0f;
    double sum = 0.0;
    for (int i = 1; i < SAMPLE_RATE; ++i) {
        const float s = osc.Next(hz);
        if (previous < 0.0f && s >= 0.0f)
            ++crossings;
        previous = s;
        peak = std::max(peak, std::fabs(s));
        sum += s;
    }
    EXPECT_NEAR(crossings, hz, 1.0);
    EXPECT_LT(peak, 1.15f);
    EXPECT_NEAR(sum / SAMPLE_RATE, 0.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPitch,
    ::testing::Values(WaveCase{Wave::Sine, 110}, WaveCase{Wave::Sine, 3000}, WaveCase{Wave::Triangle, 440},
        WaveCase{Wave::Square, 220}, WaveCase{Wave::Square, 2500}, WaveCase{Wave::Saw, 440}, WaveCase{Wave::Saw, 1800}),
    [](const auto& info) { return case_names::Of(WaveName(info.param.wave), info.param.hz); });

// A pulse at +1 for a quarter of the cycle and -1 for the rest averages 0.25 - 0.75 = -0.5, so a
// mean near zero shows that the oscillator removes that offset.
TEST(Oscillator, NarrowPulseHasNoDcOffset)
{
    Oscillator osc(Wave::Square);
    osc.SetPulseWidth(0.25);
    double sum = 0.0;
    for (int i = 0; i < SAMPLE_RATE; ++i)
        sum += osc.Next(330.0);
    EXPECT_NEAR(sum / SAMPLE_RATE, 0.0, 0.01);
}

TEST(Oscillator, BandLimitedSquareAliasesFarLessThanANaiveOne)
{
    // A 5 kHz square's 7th harmonic (35 kHz) folds back to 44.1 - 35 = 9.1 kHz.
    constexpr double HZ = 5000.0;
    Oscillator osc(Wave::Square);
    Signal blep(SAMPLE_RATE / 2), naive(SAMPLE_RATE / 2);
    double phase = 0.0;
    for (std::size_t i = 0; i < blep.size(); ++i) {
        blep[i] = osc.Next(HZ);
        naive[i] = phase < 0.5 ? 1.0f : -1.0f;
        phase += HZ / SAMPLE_RATE;
        phase -= std::floor(phase);
    }
    const double alias = 9100.0;
    // Shows first that the naive square does alias here; otherwise the ratio below would compare
    // two levels near zero and prove nothing.
    EXPECT_GT(ToneLevel(naive, alias), 0.05);
    EXPECT_LT(ToneLevel(blep, alias), 0.5 * ToneLevel(naive, alias));
    // The fundamental is unharmed: 4/pi for a unit square.
    EXPECT_NEAR(ToneLevel(blep, HZ), 4.0 / 3.14159265358979, 0.1);
}

TEST(Adsr, WalksThroughItsSegments)
{
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. The second argument of At is
    // the moment of release: with 1.0, the decay ends at 0.1 + 0.2 = 0.3 and the sound at 1.0 +
    // 0.3 = 1.3.
    const Adsr env(0.1, 0.2, 0.5, 0.3);
    EXPECT_DOUBLE_EQ(env.At(-0.1, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(env.At(0.0, 1.0), 0.0);
    EXPECT_NEAR(env.At(0.05, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(env.At(0.1, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(env.At(0.3, 1.0), 0.5, 0.01);   // decay ends within 1% of the sustain
    EXPECT_NEAR(env.At(0.9, 1.0), 0.5, 1e-6);
    EXPECT_NEAR(env.At(1.0 + 1e-9, 1.0), env.At(1.0 - 1e-9, 1.0), 1e-6);  // no jump at release
    EXPECT_DOUBLE_EQ(env.At(1.3, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(env.At(2.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(env.Length(1.0), 1.3);
}

TEST(Adsr, EarlyReleaseStartsFromTheLevelReached)
{
    const Adsr env(0.2, 0.1, 0.5, 0.1);
    // Released half-way up the attack: falls from 0.5, never jumps to the full level.
    EXPECT_NEAR(env.At(0.1, 0.1), 0.5, 1e-6);
    for (double t = 0.1; t < 0.2; t += 0.01)
        EXPECT_LE(env.At(t, 0.1), 0.5 + 1e-9);
}

// low and high are inclusive bounds on the linear gain at the probe frequency, not decibels.
struct FilterCase {
    const char* name;
    Biquad::Type type;
    double cutoff;
    double probe;
    double low;
    double high;
};

class BiquadResponse : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BiquadResponse, PassesAndStopsWhereItShould)
{
    const FilterCase c = GetParam();
    // With Q = 0.7071 a second-order low-pass has a gain of Q at its cutoff, hence the band of
    // 0.67 to 0.74. A decade away it falls to about 1/100, but a band-pass only to 1 / sqrt(1 +
    // 0.5 * 9.9 * 9.9) = 0.14, which is why its stop cases allow 0.15.
    Biquad filter(c.type, c.cutoff, 0.7071);
    const double gain = GainAt([&](float x) { return filter.Process(x); }, c.probe);
    EXPECT_GE(gain, c.low) << c.name;
    EXPECT_LE(gain, c.high) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Responses, BiquadResponse,
    ::testing::Values(FilterCase{"lowpass passes lows", Biquad::Type::LowPass, 1000, 100, 0.97, 1.03},
        FilterCase{"lowpass at cutoff", Biquad::Type::LowPass, 1000, 1000, 0.67, 0.74},
        FilterCase{"lowpass stops highs", Biquad::Type::LowPass, 1000, 10000, 0.0, 0.02},
        FilterCase{"highpass stops lows", Biquad::Type::HighPass, 1000, 100, 0.0, 0.02},
        FilterCase{"highpass passes highs", Biquad::Type::HighPass, 1000, 10000, 0.97, 1.03},
        FilterCase{"bandpass peaks at centre", Biquad::Type::BandPass, 1000, 1000, 0.97, 1.03},
        FilterCase{"bandpass stops far below", Biquad::Type::BandPass, 1000, 100, 0.0, 0.15},
        FilterCase{"bandpass stops far above", Biquad::Type::BandPass, 1000, 10000, 0.0, 0.15}),
    case_names::ByField<&FilterCase::name>{});

TEST(Biquad, PeakBoostsByItsGainAtCentre)
{
    Biquad filter(Biquad::Type::Peak, 2000, 1.0, 6.0);
    EXPECT_NEAR(GainAt([&](float x) { return filter.Process(x); }, 2000), std::pow(10.0, 6.0 / 20.0), 0.03);
    Biquad far(Biquad::Type::Peak, 2000, 1.0, 6.0);
    EXPECT_NEAR(GainAt([&](float x) { return far.Process(x); }, 50), 1.0, 0.03);
}

TEST(OnePole, LowPassIsThreeDecibelsDownAtCutoffAndHighPassComplementsIt)
{
    OnePole low(OnePole::Mode::LowPass, 500.0);
    // A first-order slope is gentle, so the limits are wide: at 20 times the cutoff the low-pass
    // still lets through about 1/20 = 0.05, and at 30 Hz the high-pass about 30/500 = 0.06.
    EXPECT_NEAR(GainAt([&](float x) { return low.Process(x); }, 500.0), 0.707, 0.05);
    OnePole low2(OnePole::Mode::LowPass, 500.0);
    EXPECT_LT(GainAt([&](float x) { return low2.Process(x); }, 10000.0), 0.08);
    OnePole high(OnePole::Mode::HighPass, 500.0);
    EXPECT_LT(GainAt([&](float x) { return high.Process(x); }, 30.0), 0.1);
    OnePole high2(OnePole::Mode::HighPass, 500.0);
    EXPECT_GT(GainAt([&](float x) { return high2.Process(x); }, 10000.0), 0.95);
}

TEST(Resonator, ImpulseRingsAtItsFrequencyAndFallsSixtyDecibelsInItsDecay)
{
    constexpr double HZ = 600.0, DECAY = 0.5;
    Resonator mode(HZ, DECAY);
    Signal out(FramesOf(1.0));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = mode.Process(i == 0 ? 1.0f : 0.0f);
    // One period is 44100 / 600 = 73.5 frames; the extra frame makes the window cover a full
    // cycle, so it holds a crest wherever it starts.
    const std::size_t cycle = FramesOf(1.0 / HZ) + 1;
    EXPECT_NEAR(PeakOf(Signal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(cycle))), 1.0, 0.02);
    const std::size_t at = FramesOf(DECAY);
    const float late = PeakOf(Signal(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + cycle)));
    EXPECT_NEAR(20.0 * std::log10(late), -60.0, 1.0);
    EXPECT_NEAR(EstimatePitch(out, 0, FramesOf(0.2), 400, 900), HZ, 1.0);
}

class PluckPitch : public ::testing::TestWithParam<double> {};

TEST_P(PluckPitch, SoundsAtTheRequestedFrequency)
{
    const double hz = GetParam();
    Pluck string(hz, 1.0, 0.6, 5);
    const Signal note = string.Render(0.5);
    // Skip the pick, where the burst is still settling into the loop.
    const double found = EstimatePitch(note, FramesOf(0.05), FramesOf(0.2), hz * 0.7, hz * 1.4);
    // 0.3% is about five cents, too tight for a loop of whole samples: 987.8 Hz needs 44.64
    // samples, and 45 would give 980 Hz, 7.8 Hz off where 2.96 is allowed.
    EXPECT_NEAR(found, hz, hz * 0.003);
}

INSTANTIATE_TEST_SUITE_P(Notes, PluckPitch, ::testing::Values(82.4, 196.0, 261.6, 440.0, 987.8, 2093.0),
    [](const auto& info) { return case_names::Of(info.param, "Hz"); });

TEST(Pluck, FadesByTheDecayTimeAndEndsOnSilence)
{
    Pluck string(220.0, 0.6, 0.5, 9);
    const Signal note = string.Render(1.0);
    // The windows start 0.58 s apart, so a fall of 60 dB in 0.6 s accounts for 60 * 0.58 / 0.6 =
    // 58 dB, enough to clear the 50 dB demanded.
    const double early = Rms(note, FramesOf(0.02), FramesOf(0.07));
    const double late = Rms(note, FramesOf(0.6), FramesOf(0.65));
    // The loop gain alone gives 60 dB; the averaging filter takes the overtones down faster still.
    EXPECT_LT(20.0 * std::log10(late / early), -50.0);
    EXPECT_LT(std::fabs(note.front()), 1e-6f);
    EXPECT_LT(std::fabs(note.back()), 1e-6f);
}

TEST(FormantFilter, VowelsPassTheirFormantsAndNotTheGapsBetween)
{
    // "a" opens wide (first formant high, second close above it); "i" has its first formant low
    // and its second far up, so the two answer 800 Hz and 2140 Hz the other way round.
    const auto gain = [](Vowel vowel, double hz) {
        FormantFilter filter(Formants::Of(vowel));
        return GainAt([&](float x) { return filter.Process(x); }, hz);
    };
    EXPECT_NEAR(gain(Vowel::A, 800), 1.0, 0.1);
    EXPECT_GT(gain(Vowel::A, 800), 10.0 * gain(Vowel::A, 2140));
    EXPECT_GT(gain(Vowel::I, 2140), 1.5 * gain(Vowel::I, 800));
    // Shrinking the speaker moves the resonance up with it.
    FormantFilter small(Formants::Of(Vowel::A), 1.25);
    // A scale of 1.25 moves the 800 Hz formant to 1000 Hz.
    EXPECT_GT(GainAt([&](float x) { return small.Process(x); }, 1000), 0.9);
}

TEST(FormantFilter, BlendLiesBetweenItsEnds)
{
    const Formants a = Formants::Of(Vowel::A), u = Formants::Of(Vowel::U);
    const Formants half = Formants::Blend(a, u, 0.5);
    for (std::size_t k = 0; k < Formants::COUNT; ++k)
        EXPECT_DOUBLE_EQ(half.frequency[k], 0.5 * (a.frequency[k] + u.frequency[k]));
    EXPECT_EQ(Formants::Blend(a, u, 0.0).frequency, a.frequency);
    EXPECT_EQ(Formants::Blend(a, u, 1.0).frequency, u.frequency);
}

TEST(Voice, FollowsItsPitchGlide)
{
    Noise noise(1);
    VoiceLine line;
    line.seconds = 1.0;
    line.breath = 0.0;
    // Falls exponentially from 500 Hz to 200 Hz. Each 0.04 s window is compared with the pitch at
    // its middle: 0.02 + 0.02 = 0.04 gives about 482 Hz, and 0.9 + 0.02 = 0.92 about 215 Hz. The
    // search ranges leave out the octaves on either side.
    line.pitch = [](double t) { return 500.0 * std::pow(200.0 / 500.0, t); };
    line.level = [](double) { return 1.0; };
    line.vowels = {{0.0, Vowel::A}};
    const Signal cry = Voice(line, noise);
    // The voice wanders by a few per cent on purpose, so allow that.
    EXPECT_NEAR(EstimatePitch(cry, FramesOf(0.02), FramesOf(0.04), 380, 650), 500.0 * std::pow(0.4, 0.04), 25.0);
    EXPECT_NEAR(EstimatePitch(cry, FramesOf(0.9), FramesOf(0.04), 150, 300), 500.0 * std::pow(0.4, 0.92), 12.0);
}

TEST(Dynamics, SoftClipIsTransparentBelowItsThresholdAndNeverReachesFullScale)
{
    EXPECT_FLOAT_EQ(SoftClip(0.5f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(SoftClip(-0.75f, 0.75f), -0.75f);
    float previous = 0.0f;
    // Sweeps far past the threshold to show that the curve never turns down. The bound includes
    // 1.0 because a float very close to it may round there.
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = SoftClip(x, 0.75f);
        ASSERT_GE(y, previous);
        ASSERT_LE(y, 1.0f);
        previous = y;
    }
    EXPECT_NEAR(SoftClip(0.7501f, 0.75f), 0.7501f, 1e-4);  // continuous at the knee
    EXPECT_FLOAT_EQ(SoftClip(-3.0f, 0.75f), -SoftClip(3.0f, 0.75f));
}

TEST(Dynamics, MasterSetsThePeakAndLeavesSilenceAlone)
{
    AudioBuffer loud(1, 0);
    loud.Mix(test::Sine(440, 0.1, 3.0), 0);
    Master(loud, 0.8f);
    EXPECT_NEAR(loud.Peak(), 0.8f, 1e-5);
    // Silence has a peak of zero, so scaling by 0.8 / peak would divide by zero and turn the
    // samples into NaN.
    AudioBuffer silent(2, 100);
    Master(silent, 0.8f);
    EXPECT_EQ(silent.Peak(), 0.0f);
}

TEST(Notes, NamesAndNumbers)
{
    // C4 is 60 and an accidental shifts by one: B3 is 59, so Bb3 is 58. The rows with -1 are
    // refused for a letter beyond G, a missing octave, a second octave digit, lower case or an
    // empty name.
    const std::vector<std::pair<const char*, int>> cases = {
        {"A4", 69}, {"C4", 60}, {"F#4", 66}, {"Bb3", 58}, {"C8", 108}, {"B4", 71},
        {"H4", -1}, {"C", -1}, {"C#", -1}, {"C44", -1}, {"c4", -1}, {"", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(NoteNumber(name), number) << name;
    EXPECT_DOUBLE_EQ(MidiToHz(69), 440.0);
    EXPECT_NEAR(MidiToHz(60), 261.626, 0.001);
}

TEST(Voices, NotesStartAndEndOnSilence)
{
    Noise noise(2);
    const std::vector<std::pair<const char*, Signal>> notes = {
        {"marimba", Marimba(523.25)},
        {"glockenspiel", Glockenspiel(1568.0)},
        {"knock", NoiseStrike(250.0, {{1.0, 0.2, 1.0}, {2.7, 0.08, 0.5}}, 0.003, 0.3, noise)},
        {"thump", Thump(150, 50, 0.02, 0.2)},
        {"hit", NoiseHit(0.05, 5000, 0.08, noise)},
        {"bubble", Bubble(700, 0.5, 0.05)},
        {"brass", Brass(392.0, 0.3)},
        {"bass", SoftBass(98.0, 0.3)},
        {"square", SquareLead(523.25, 0.2, 0.25)},
    };
    for (const auto& [name, note] : notes) {
        // This check must be fatal, since front() and back() on an empty signal are undefined. The
        // peak check below keeps an all-zero note from passing just because its ends are silent.
        ASSERT_FALSE(note.empty()) << name;
        EXPECT_LT(std::fabs(note.front()), 0.01f) << name;
        EXPECT_LT(std::fabs(note.back()), 0.002f) << name;
        EXPECT_GT(PeakOf(note), 0.05f) << name;
    }
}

} // namespace
} // namespace pw::synth
