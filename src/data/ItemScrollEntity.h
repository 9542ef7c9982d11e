#pragma once
// One entry of the cross-promotion list ("cross_ad_scroll_list_item").
#include <string>

namespace pw {

struct ItemScrollEntity {
    std::string packageName;  // "package_name"
    std::string iconUrl;      // "icon_url"

    bool operator==(const ItemScrollEntity&) const = default;
};

}  // namespace pw
