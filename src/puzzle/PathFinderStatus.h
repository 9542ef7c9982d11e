#pragma once
#include <cstdint>

namespace pw {

// Where a stepwise search stands; stored as a 32-bit integer.
enum class PathFinderStatus : std::int32_t {
    NOT_INITIALIZED = 0,
    SUCCESS = 1,
    FAILURE = 2,
    RUNNING = 3,
};

}  // namespace pw
