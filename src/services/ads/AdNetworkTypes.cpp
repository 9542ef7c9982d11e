/*
 * Maps ad enum values to fixed names for logs and reports; a value outside the enumerators yields
 * "Unknown".
 */
#include "services/ads/AdNetworkTypes.h"

namespace pw {

const char* AdPrecisionName(AdPrecision precision) {
    // With no default label, compilers can warn here when a new enumerator lacks a case.
    switch (precision) {
    case AdPrecision::Estimated: return "Estimated";
    case AdPrecision::PublisherProvided: return "PublisherProvided";
    case AdPrecision::Precise: return "Precise";
    case AdPrecision::Unknown: break;
    }
    return "Unknown";
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::RewardedInterstitial: return "RewardedInterstitial";
    case AdFormat::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

}  // namespace pw
