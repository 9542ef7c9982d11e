#pragma once
// The vocabulary of the mobile ads network as the game meets it: the formats it
// serves, the requests it takes, the errors, rewards and paid values it reports.
// The simulated network speaks it; the adapter listens.
#include <cstdint>
#include <map>
#include <string>

namespace pw {

enum class AdFormat { Rewarded, RewardedInterstitial, AppOpen };

// The network's error codes, as a mobile ads SDK numbers them.
enum class AdErrorCode : int {
    Internal = 0,        // something went wrong inside the network
    InvalidRequest = 1,  // e.g. an empty ad unit id
    NetworkError = 2,    // the request did not get through
    NoFill = 3,          // the request was fine but no advertisement was there
    AlreadyShowing = 4,  // another full-screen advertisement is on screen
    NotReady = 5,        // shown before it loaded, or shown twice
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
};

// How sure the network is of a paid value.
enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };
const char* AdPrecisionName(AdPrecision precision);

struct AdValue {
    std::int64_t valueMicros = 0;  // in millionths of the currency unit
    std::string currencyCode;
    AdPrecision precision = AdPrecision::Unknown;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Extras travel with a request ("npa" = "1": non-personalised advertisements).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

const char* AdFormatName(AdFormat format);

}  // namespace pw
