/*
 * Converts decor categories to and from text; parsing compares against the same names that
 * DecorCategoryName gives out, so the two directions cannot drift apart.
 */
#include "data/DecorCategory.h"

#include <cctype>

namespace pw {

const char* DecorCategoryName(DecorCategory category) {
    switch (category) {
        case DecorCategory::Wall: return "Wall";
        case DecorCategory::Floor: return "Floor";
        case DecorCategory::Curtain: return "Curtain";
        case DecorCategory::Carpet: return "Carpet";
        case DecorCategory::Sofa: return "Sofa";
        case DecorCategory::Table: return "Table";
        case DecorCategory::Light: return "Light";
    }
    return "Unknown";
}

std::optional<DecorCategory> ParseDecorCategory(std::string_view text) {
    // The cast relies on the enumerators running from 0 to 6 without gaps: "3" gives Carpet, while
    // "7" and "03" fall through to the names and match none.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '6') return static_cast<DecorCategory>(text[0] - '0');
    for (DecorCategory c : DECOR_CATEGORIES) {
        std::string_view name = DecorCategoryName(c);
        if (name.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // tolower is undefined for negative char values, hence the casts.
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(text[i]));
        }
        if (same) return c;
    }
    return std::nullopt;
}

}  // namespace pw
