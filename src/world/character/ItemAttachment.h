#pragma once
// An item the stickman holds: which attachment its skeleton shows in which slot
// ("f_tool" is the hand that carries the goal's prize).
#include <string>

namespace pw {

struct ItemAttachment {
    std::string slot;
    std::string attachment;
    bool operator==(const ItemAttachment&) const = default;
};

}  // namespace pw
