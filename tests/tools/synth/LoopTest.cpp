#include "Probe.h"

#include "synth/Analysis.h"
#include "synth/Loop.h"
#include "synth/Pluck.h"
#include "synth/Reverb.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace pw::synth {
namespace {

AudioBuffer MonoOf(const Signal& signal)
{
    AudioBuffer buffer(1, 0);
    buffer.Mix(signal, 0);
    return buffer;
}

TEST(Loop, FoldingMakesANoteThatRingsPastTheEndSeamless)
{
    // A one-second loop whose last note is plucked a tenth of a second before the end and rings
    // on for most of a second. Cut at the loop length, it stops dead: the player hears a click
    // each time round. Folded, its ring carries on into the start of the next pass.
    const std::size_t loop = FramesOf(1.0);
    Signal render(FramesOf(0.9), 0.0f);
    Pluck string(330.0, 0.8, 0.6, 3);
    AddInto(render, string.Render(0.8), FramesOf(0.9));

    Signal cut = render;
    cut.resize(loop);
    EXPECT_FALSE(MeasureSeam(MonoOf(cut)).seamless);

    Signal folded = render;
    FoldIntoLoop(folded, loop);
    ASSERT_EQ(folded.size(), loop);
    for (std::size_t i = 0; i + loop < render.size(); ++i)
        ASSERT_FLOAT_EQ(folded[i], render[i] + render[i + loop]);
    const SeamReport seam = MeasureSeam(MonoOf(folded));
    EXPECT_TRUE(seam.seamless) << seam.stepRatio << " " << seam.bendRatio;
}

TEST(Loop, FoldingPadsAShortRenderWithSilence)
{
    Signal short_ = {0.5f, 0.25f};
    FoldIntoLoop(short_, 4);
    EXPECT_EQ(short_, (Signal{0.5f, 0.25f, 0.0f, 0.0f}));
    Signal any = {1.0f};
    FoldIntoLoop(any, 0);
    EXPECT_TRUE(any.empty());
}

struct SineSeam {
    const char* what;
    double cycles;  // per loop
    bool seamless;
};

class SeamOfASine : public ::testing::TestWithParam<SineSeam> {};

TEST_P(SeamOfASine, IsJudgedByItsStepAndItsSlope)
{
    const SineSeam c = GetParam();
    const std::size_t loop = FramesOf(0.5);
    const double hz = c.cycles * SAMPLE_RATE / static_cast<double>(loop);
    AudioBuffer buffer = MonoOf(test::Sine(hz, 0.5, 0.5));
    ASSERT_EQ(buffer.Frames(), loop);
    const SeamReport seam = MeasureSeam(buffer);
    EXPECT_EQ(seam.seamless, c.seamless) << c.what << ": step " << seam.stepRatio << ", bend " << seam.bendRatio;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeamOfASine,
    ::testing::Values(SineSeam{"whole cycles", 100.0, true},
        // Ends on a zero crossing going down, starts going up: no step, but a kink.
        SineSeam{"half a cycle over", 100.5, false},
        // Ends on a crest, starts at zero: a step.
        SineSeam{"a quarter cycle over", 100.25, false}),
    case_names::ByField<&SineSeam::what>{});

TEST(Loop, SilenceIsSeamlessAndTooShortCannotBeJudged)
{
    EXPECT_TRUE(MeasureSeam(AudioBuffer(2, FramesOf(1.0))).seamless);
    EXPECT_FALSE(MeasureSeam(AudioBuffer(1, 4 * SEAM_WINDOW - 1)).seamless);
}

TEST(Loop, StereoSeamIsJudgedOnEveryChannel)
{
    AudioBuffer buffer(2, 0);
    buffer.Mix(test::Sine(441.0, 0.5, 0.5), 0, 1.0f, -1.0f);  // whole cycles on the left
    buffer.Mix(test::Sine(441.5, 0.5, 0.5), 0, 1.0f, 1.0f);   // not on the right
    EXPECT_FALSE(MeasureSeam(buffer).seamless);
}

TEST(Loop, PeriodicProcessingGivesTheSteadyStateOfARepeatingLoop)
{
    // A short percussive loop through a reverb. Played three times through a fresh reverb, the
    // third pass is what a listener hears once the loop has been going a while; ProcessPeriodic
    // must give that pass directly, and so a seamless loop.
    const std::size_t loop = FramesOf(1.5);
    Signal pattern(loop, 0.0f);
    Pluck string(523.0, 0.3, 0.8, 4);
    AddInto(pattern, string.Render(0.3), FramesOf(1.2));
    FoldIntoLoop(pattern, loop);

    Reverb fresh;
    Signal third;
    for (int pass = 0; pass < 3; ++pass)
        for (float s : pattern) {
            const float y = fresh.Process(s);
            if (pass == 2)
                third.push_back(y);
        }

    Signal wet = pattern;
    Reverb room;
    ProcessPeriodic(wet, room);
    ASSERT_EQ(wet.size(), third.size());
    for (std::size_t i = 0; i < wet.size(); ++i)
        ASSERT_NEAR(wet[i], third[i], 1e-4f) << i;
    EXPECT_TRUE(MeasureSeam(MonoOf(wet)).seamless);

    // Without the settling pass, the start of the loop misses the previous pass's tail.
    Signal cold = pattern;
    Reverb coldRoom;
    for (float& s : cold)
        s = coldRoom.Process(s);
    EXPECT_FALSE(MeasureSeam(MonoOf(cold)).seamless);
}

} // namespace
} // namespace pw::synth
