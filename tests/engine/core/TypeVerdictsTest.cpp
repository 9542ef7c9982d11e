// The remembered "is this type a T?" answers that component lookups stand on:
// every answer must come back as given, through the table's growth, and a type
// never asked about must read as unknown rather than as somebody else's answer.
#include <gtest/gtest.h>

#include <array>
#include <typeinfo>
#include <utility>

#include "engine/core/TypeVerdicts.h"

namespace {

using engine::detail::TypeVerdicts;

template <int N>
struct Tag {};

template <int... N>
std::array<const std::type_info*, sizeof...(N)> Types(std::integer_sequence<int, N...>) {
    return {&typeid(Tag<N>)...};
}

TEST(TypeVerdictsTest, EveryAnswerComesBackAsGivenThroughGrowthAndUnaskedTypesReadUnknown) {
    // Far more types than the table starts with, so it grows several times.
    const auto types = Types(std::make_integer_sequence<int, 300>{});
    TypeVerdicts verdicts;
    for (std::size_t i = 0; i + 1 < types.size(); ++i) {
        verdicts.Add(types[i], i % 3 == 0);
        // What was added before stays right while the table fills and grows.
        const std::size_t earlier = i / 2;
        EXPECT_EQ(verdicts.Find(types[earlier]), earlier % 3 == 0 ? TypeVerdicts::Yes : TypeVerdicts::No);
    }
    for (std::size_t i = 0; i + 1 < types.size(); ++i) {
        EXPECT_EQ(verdicts.Find(types[i]), i % 3 == 0 ? TypeVerdicts::Yes : TypeVerdicts::No) << i;
    }
    EXPECT_EQ(verdicts.Find(types.back()), TypeVerdicts::Unknown);
    EXPECT_EQ(verdicts.Find(&typeid(int)), TypeVerdicts::Unknown);
}

}  // namespace
