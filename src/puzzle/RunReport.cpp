/*
 * Turns what a run recorded into player-facing text: a fixed sentence for why it was lost, and a
 * rounded label for the first broken hinge.
 */
#include "puzzle/RunReport.h"

#include <cmath>

namespace pw {

std::string FailureLine(FailureReason reason) {
    switch (reason) {
        case FailureReason::None:
            return "";
        case FailureReason::RoadNotJoined:
            return "The road was not joined to its bank.";
        case FailureReason::BarBroke:
            return "A bar broke under the load.";
        case FailureReason::StickmanFell:
            return "The stickman fell.";
        case FailureReason::PortalNowhere:
            return "A portal led nowhere.";
    }
    return "";
}

std::string BreakLabel(const FirstBreak& broken) {
    if (!broken.happened) return "";
    const long newtons = std::lround(broken.force);
    // A ratio of 1.34 gives 134; an infinite or NaN ratio gives 0, because lround has no
    // meaningful result for it.
    const long percent = std::isfinite(broken.ratio) ? std::lround(broken.ratio * 100.0f) : 0;
    return std::to_string(newtons) + " N, " + std::to_string(percent) + "% of its hold";
}

}  // namespace pw
