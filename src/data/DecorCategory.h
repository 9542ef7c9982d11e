#pragma once
// The seven places of the lobby room that take a decor item.
#include <array>
#include <optional>
#include <string_view>

namespace pw {

enum class DecorCategory { Wall = 0, Floor = 1, Curtain = 2, Carpet = 3, Sofa = 4, Table = 5, Light = 6 };

// Every category in enumeration order.
inline constexpr std::array<DecorCategory, 7> DECOR_CATEGORIES = {
    DecorCategory::Wall, DecorCategory::Floor, DecorCategory::Curtain, DecorCategory::Carpet,
    DecorCategory::Sofa, DecorCategory::Table, DecorCategory::Light};

// "Wall", "Floor", ...
const char* DecorCategoryName(DecorCategory category);
// A category from its name (any case) or its number ("0" to "6"); none otherwise.
std::optional<DecorCategory> ParseDecorCategory(std::string_view text);

}  // namespace pw
