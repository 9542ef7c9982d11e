#include <gtest/gtest.h>

#include "common/art/ColourVision.h"
#include "common/art/StressPalette.h"

namespace {

using pw::ColourVision;
using pw::ColourVisionModel;
using pw::StressPalette;

// Quarter steps of load must read as different colours to every player, not only
// to those with full colour vision: neighbours at least this far apart (CIE76).
constexpr float MIN_STEP_DIFFERENCE = 20.0f;

TEST(StressPaletteTest, QuarterStepsOfLoadStayApartUnderEachColourVision) {
    for (ColourVision vision : {ColourVision::Normal, ColourVision::Deuteranopia, ColourVision::Protanopia}) {
        for (int step = 0; step < 4; ++step) {
            const auto a = ColourVisionModel::Simulate(StressPalette::ColorFor(step * 0.25f), vision);
            const auto b = ColourVisionModel::Simulate(StressPalette::ColorFor((step + 1) * 0.25f), vision);
            EXPECT_GE(ColourVisionModel::Difference(a, b), MIN_STEP_DIFFERENCE)
                << "vision " << static_cast<int>(vision) << ", load " << step * 0.25f << " to " << (step + 1) * 0.25f;
        }
    }
}

// A red and a green on each vision's confusion line: plainly apart to full colour
// vision, nearly one colour to the simulation, or the check above proves nothing.
TEST(StressPaletteTest, TheSimulationMergesTheRedAndGreenEachDeficiencyConfuses) {
    struct Case {
        ColourVision vision;
        engine::Color red, green;
    };
    const engine::Color red(0.80f, 0.25f, 0.20f);
    for (const Case& c : {Case{ColourVision::Deuteranopia, red, {0.45f, 0.50f, 0.15f}},
                          Case{ColourVision::Protanopia, red, {0.15f, 0.40f, 0.20f}}}) {
        EXPECT_GT(ColourVisionModel::Difference(c.red, c.green), 60.0f);
        EXPECT_LT(ColourVisionModel::Difference(ColourVisionModel::Simulate(c.red, c.vision),
                                                ColourVisionModel::Simulate(c.green, c.vision)),
                  5.0f)
            << "vision " << static_cast<int>(c.vision);
    }
}

TEST(StressPaletteTest, LoadsOutsideZeroToOneTakeTheEndColours) {
    struct Case {
        float ratio;
        engine::Color expected;
    };
    for (const Case& c : {Case{-1.0f, StressPalette::CALM}, Case{0.0f, StressPalette::CALM},
                          Case{1.0f, StressPalette::BREAKING}, Case{3.5f, StressPalette::BREAKING}}) {
        const engine::Color got = StressPalette::ColorFor(c.ratio);
        EXPECT_LT(ColourVisionModel::Difference(got, c.expected), 0.01f) << c.ratio;
    }
}

}  // namespace
