#pragma once
#include <string>

namespace pw {

// One look of an anchor marker: the sprite shown while a piece of kind `id` is held.
struct JointHighlightData {
    std::string id;
    std::string sprite;  // resource path of the sprite
};

}  // namespace pw
