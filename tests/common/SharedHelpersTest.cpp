// FormatMoney, GetRandomWeightedIndex, RandomValue and RoundDecimalPlaces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "common/MyFunc.h"
#include "common/PrimitiveExtensions.h"
#include "engine/core/Random.h"

using pw::MyFunc;
using pw::PrimitiveExtensions;

namespace {

// The amounts sit on both sides of each place where a separator appears: 999 stays whole and 1000
// gains a comma. For -999 the minus sign must not count as a digit, or the text would become
// "-,999". INT64_MIN is included because its positive counterpart does not fit in an int64, so
// plain negation would overflow.
TEST(FormatMoneyTest, GroupsDigitsInThrees) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    for (auto c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                   Case{1234567, "1,234,567"}, Case{-1500, "-1,500"}, Case{-999, "-999"},
                   Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(MyFunc::FormatMoney(c.amount), c.text) << c.amount;
    }
}

TEST(WeightedIndexTest, MissingEmptyAndUnusableWeights) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(nullptr), -1);
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(std::vector<float>{}), -1);
    // With no positive weight there is nothing to pick, so the result is -1, the same as for a
    // missing or empty list.
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(std::vector<float>{0, 0}), -1);
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(std::vector<float>{-1, nan}), -1);
    // +infinity wins at once, even after a NaN and ahead of a later infinity.
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(std::vector<float>{1, nan, inf, inf}), 2);
    // -infinity is just a negative weight.
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(std::vector<float>{-inf, 0, 3}, 0.5f), 2);
}

TEST(WeightedIndexTest, WalkSkipsNegativeNaNAndZeroAndUsesInclusiveBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> w{1, -5, nan, 0, 3};  // counted: 1 and 3, sum 4
    struct Case {
        float v;
        int index;
    };
    // The second argument is a fraction of the counted total. 0.25 * 4 = 1 equals the running sum
    // at index 0, and the inclusive bound keeps it there. The next case lands just above 1, so the
    // walk passes the three unusable entries and stops at index 4.
    for (auto c : {Case{0.0f, 0}, Case{0.25f, 0}, Case{0.2500001f, 4}, Case{1.0f, 4}}) {
        EXPECT_EQ(MyFunc::GetRandomWeightedIndex(w, c.v), c.index) << c.v;
    }
    // Fractions that sum to a hair under one must still give a draw of 1 an index.
    std::vector<float> sevenths{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    EXPECT_EQ(MyFunc::GetRandomWeightedIndex(sevenths, 1.0f), 6);
}

TEST(WeightedIndexTest, DrawsFollowTheWeights) {
    engine::Random::Seed(42);
    std::vector<float> w{1, 0, 3};
    int counts[3] = {0, 0, 0};
    // The result is used directly as a subscript, so -1 must not occur here; the positive weights
    // 1 and 3 rule it out.
    for (int i = 0; i < 8000; ++i) ++counts[MyFunc::GetRandomWeightedIndex(w)];
    EXPECT_EQ(counts[1], 0);
    // Index 2 holds 3 of the total weight 4, hence 0.75. Over 8000 draws the standard deviation is
    // about 0.005, so the tolerance is roughly six of them.
    EXPECT_NEAR(counts[2] / 8000.0, 0.75, 0.03);
}

TEST(RandomValueTest, PicksEveryElementAndHandlesEmpty) {
    engine::Random::Seed(7);
    std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(MyFunc::RandomValue(names));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(MyFunc::RandomValue({}), "");
}

TEST(RoundDecimalPlacesTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int places;
        double expected;
    };
    // 2.5, 0.125 and 0.375 are exact in binary, so they are true ties. 0.125 is 12.5 hundredths
    // and goes to 12, while 0.375 is 37.5 and goes to 38. Negative places round left of the point:
    // 1250 is 12.5 hundreds and gives 1200.
    for (auto c : {Case{2.5, 0, 2.0}, Case{3.5, 0, 4.0}, Case{-2.5, 0, -2.0}, Case{0.125, 2, 0.12},
                   Case{0.375, 2, 0.38}, Case{1.23456, 3, 1.235}, Case{1250, -2, 1200}, Case{1350, -2, 1400}}) {
        EXPECT_DOUBLE_EQ(PrimitiveExtensions::RoundDecimalPlaces(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
    }
    EXPECT_FLOAT_EQ(PrimitiveExtensions::RoundDecimalPlaces(0.125f, 2), 0.12f);
}

TEST(RandomTest, SameSeedSameSequenceAndInclusiveRange) {
    engine::Random::Seed(123);
    float a = engine::Random::value();
    int b = engine::Random::Range(0, 10);
    // Seeding again restarts the sequence, so the draws must be repeated in the same order: value
    // first, then Range.
    engine::Random::Seed(123);
    EXPECT_EQ(engine::Random::value(), a);
    EXPECT_EQ(engine::Random::Range(0, 10), b);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

}  // namespace
