#pragma once
// The ad unit ids in use, one per advertisement kind.
#include <string>

namespace pw {

struct AdmobKeyEntity {
    std::string banner;
    std::string interstitial;
    std::string reward_video;
    std::string reward_interstitial;
    std::string open_ad;
};

}  // namespace pw
