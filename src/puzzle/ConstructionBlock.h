#pragma once
#include <string>

namespace pw {

// A catalogue entry: one piece kind as the tray offers it.
struct ConstructionBlock {
    std::string icon;     // the tray image
    std::string created;  // resource path of the piece template
};

}  // namespace pw
