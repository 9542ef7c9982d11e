#pragma once
#include <string>

namespace pw {

// What a tray button is made from.
struct CreateButtonData {
    std::string icon;
    std::string created;  // resource path of the piece template
    int count = 0;
};

}  // namespace pw
