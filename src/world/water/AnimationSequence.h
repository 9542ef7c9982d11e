#pragma once
// One attack of a water creature: animation names played one after another.
#include <string>
#include <vector>

namespace pw {

struct AnimationSequence {
    std::vector<std::string> attackAnimations;
    bool operator==(const AnimationSequence&) const = default;
};

}  // namespace pw
