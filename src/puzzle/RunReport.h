#pragma once
// What a run of a board left to tell: why it was lost, in one line a player reads,
// and the first hinge that broke under its load (which bar, which end, where and
// how hard it was pulled). The board fills it while it runs; it stays as it is on
// the lost board until the next Go.
#include <string>

#include "engine/core/Vector2.h"

namespace pw {

// Why a board was lost, the most telling reason first when several apply.
enum class FailureReason {
    None,           // not lost (still building, running or won)
    RoadNotJoined,  // a road end had no joint at Go
    BarBroke,       // a hinge gave way under the load
    StickmanFell,   // the stickman fell with nothing broken
    PortalNowhere,  // the stickman entered a portal that has no exit
};

// The first hinge broken by its load during a run.
struct FirstBreak {
    bool happened = false;
    std::string bar;           // the bar's object name (its slot while it lies in one)
    bool atStart = true;       // the hinge on the slot's anchorStart, else anchorEnd
    engine::Vector2 position;  // where the hinge was, in world space
    float force = 0.0f;        // newtons pulling it when it broke
    float ratio = 0.0f;        // that force as a fraction of its break force (above 1)
};

struct RunReport {
    FailureReason reason = FailureReason::None;
    FirstBreak firstBreak;
    // Some portal of the board swallowed the stickman without an exit to send it to.
    bool portalLedNowhere = false;

    // The reason a fall is put down to: a portal without an exit explains it best,
    // then a bar that broke before it; otherwise the stickman simply fell.
    FailureReason FallReason() const {
        if (portalLedNowhere) return FailureReason::PortalNowhere;
        if (firstBreak.happened) return FailureReason::BarBroke;
        return FailureReason::StickmanFell;
    }
};

// The line a lost board shows; empty for None.
std::string FailureLine(FailureReason reason);
// The first-break marker's label: "412 N, 134% of its hold".
std::string BreakLabel(const FirstBreak& broken);

}  // namespace pw
