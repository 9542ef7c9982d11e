#pragma once
#include <cstdint>

namespace pw {

// The two families of placeable pieces; stored as a 32-bit integer.
enum class ConstructionType : std::int32_t {
    Bar = 0,
    Joint = 1,
};

}  // namespace pw
