#pragma once
// Game-over counts per board of the level being played (part of the saved game).
#include <string>

#include "data/OrderedMap.h"

namespace pw {

class LevelStatistic {
public:
    LevelStatistic() = default;
    // A statistic for `level` with no counts yet.
    explicit LevelStatistic(int level) : level(level) {}

    int level = 0;                     // the level these counts belong to
    OrderedMap<int, int> dieCounts;    // board index -> game-overs on that board

    bool operator==(const LevelStatistic&) const = default;
};

// The saved text of a statistic (compact JSON: "level", then "dieCounts").
std::string ToJsonText(const LevelStatistic& statistic);
// Reads `text` over `statistic`; false (with `error`) when unreadable, and then
// `statistic` is unchanged.
bool ReadJsonText(const std::string& text, LevelStatistic& statistic, std::string* error = nullptr);

}  // namespace pw
