#pragma once
#include <cstdint>

namespace pw {

// Orientation of an edge slot, and the direction a road bar in it may be walked:
//   Horizontal  (x, y)     -> (x + 1, y)      left to right
//   Vertical    (x, y + 1) -> (x, y)          top to bottom
//   DiagLeft    (x, y + 1) -> (x + 1, y)      upper left to lower right
//   DiagRight   (x, y)     -> (x + 1, y + 1)  lower left to upper right
// Stored as a 32-bit integer in board files.
enum class BlockTypeEnum : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
    DiagLeft = 2,
    DiagRight = 3,
};

}  // namespace pw
