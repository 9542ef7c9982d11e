#pragma once
// How a skin or decor item is unlocked: a gem price or one rewarded advertisement.
#include <optional>
#include <string_view>

namespace pw {

enum class UnlockType { Gold = 0, Video = 1 };

struct UnlockRequirement {
    UnlockType type = UnlockType::Gold;
    int value = 0;  // the gem price for Gold

    bool operator==(const UnlockRequirement&) const = default;
};

// "Gold" or "Video".
const char* UnlockTypeName(UnlockType type);
// From the name (any case) or the number; none otherwise.
std::optional<UnlockType> ParseUnlockType(std::string_view text);
std::optional<UnlockType> UnlockTypeFromNumber(long long number);

}  // namespace pw
