#pragma once
// Names for the cases of a parameterised test, so `ctest -N` reads
// "Tags/KeyTagTest.OnlyTheStickmanTakesIt/Untagged" and says the same in every
// build. Without a name, a case is listed by its parameter's bytes, and those
// hold addresses that change from build to build. Every INSTANTIATE_TEST_SUITE_P
// names its cases with one of these or with a generator of its own.
//
//   INSTANTIATE_TEST_SUITE_P(Ramps, SlopeTest, ::testing::Values(...), case_names::ByField<&SlopeCase::name>{});
//   INSTANTIATE_TEST_SUITE_P(Tags, KeyTagTest, ::testing::Values("Bar", "Joint"), case_names::ByValue{});
//   INSTANTIATE_TEST_SUITE_P(Counts, KeyCountTest, ::testing::Values(0, 41, -1),
//                            [](const auto& info) { return case_names::Of("from", info.param); });
//
// A name is more than a bare number ("from_41", not "41"): a bare number is what
// a suite without names gets, and tools/check-test-names.sh looks for those.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace case_names {

// `text` as a case name (letters, digits and '_'): letters and digits stay, a '-'
// before a digit reads "minus", and every other run of characters becomes one '_'
// ("Hoz-1-2" -> "Hoz_1_2", "-1.5" -> "minus1_5", "lowpass at cutoff" -> "lowpass_at_cutoff").
inline std::string Identifier(std::string_view text) {
    auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isAlnum(c)) {
            if (gap && !name.empty()) name += '_';
            gap = false;
            name += c;
        } else if (c == '-' && i + 1 < text.size() && isDigit(text[i + 1]) && (i == 0 || !isAlnum(text[i - 1]))) {
            if (!name.empty()) name += '_';
            gap = false;
            name += "minus";
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

// One part of a name as text: numbers in their shortest exact form (so 1.0000001f
// and 1.0f stay apart), truth values as words, anything else as it streams.
template <class T>
std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[64];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// The parts, each as text, joined and made a name: Of("radius", 0.5f) -> "radius_0_5".
template <class... Parts>
std::string Of(const Parts&... parts) {
    std::string text;
    ((text += Text(parts), text += ' '), ...);
    return Identifier(text);
}

// Anything streamable, printed and made a name.
template <class T>
std::string Named(const T& value) {
    return Identifier(Text(value));
}

// Names each case after one field of its parameter: ByField<&Case::name>{}.
template <auto Field>
struct ByField {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return Named(info.param.*Field);
    }
};

// Names each case after its parameter, printed: numbers, texts.
struct ByValue {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return Named(info.param);
    }
};

}  // namespace case_names
