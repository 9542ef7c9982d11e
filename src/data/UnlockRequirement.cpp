/*
 * Turns unlock types into names and reads them back from text or numbers, giving an empty result
 * for an unknown value instead of a default.
 */
#include "data/UnlockRequirement.h"

#include <cctype>
#include <string>

namespace pw {

const char* UnlockTypeName(UnlockType type) { return type == UnlockType::Video ? "Video" : "Gold"; }

std::optional<UnlockType> UnlockTypeFromNumber(long long number) {
    if (number == 0) return UnlockType::Gold;
    if (number == 1) return UnlockType::Video;
    return std::nullopt;
}

std::optional<UnlockType> ParseUnlockType(std::string_view text) {
    std::string lower;
    // std::tolower needs a value in the unsigned char range.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "gold" || lower == "0") return UnlockType::Gold;
    if (lower == "video" || lower == "1") return UnlockType::Video;
    return std::nullopt;
}

}  // namespace pw
