#pragma once
// The game plays itself from the boot scene on: a scripted finger taps the intro
// tutorial's continue, the lobby's Play, the popups' buttons and, on every board,
// carries the reference solution's pieces out of the tray and presses Go, the way
// a player would, for a number of levels. Story scenes are watched to their end.
//
// The play is a routine of the runtime, one step a frame, so whichever host runs
// the frames drives it: the headless host (Run) or a window (Start, then the
// window's loop). Its touches go into the input queue as the mouse's do.
//
// Every scene the run enters is reported ("autoplay: scene Loading"), and so is
// every board; after 10, 30 and 65 levels, what the player owns (gems, keys,
// skins, decor), so a seeded run is a check of the game's economy. The run fails
// with one line when a board is lost, a popup cannot be got past, or a scene does
// not move on within STUCK_TIMEOUT seconds.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class HeadlessHost;
}

namespace pw {

class AutoPlayer {
public:
    struct Result {
        bool finished = false;  // the run has ended, either way
        bool ok = false;
        int levelsWon = 0;
        std::string error;  // one line when finished && !ok
        engine::RoutineId routine;  // the play's routine while it runs
    };

    // Loads "Boot" and starts the play as a routine of the current runtime; the
    // result fills in as it goes and is final once `finished`. With `quitWhenDone`
    // the runtime is asked to quit at the end, so a window's loop ends there. With
    // `takeAds` each level-complete popup's advertised reward (and a later prize
    // chest's advertised opening) is taken when an advertisement can be had. A
    // full-screen advertisement is always closed by its close button once it
    // offers one.
    static std::shared_ptr<const Result> Start(int levels, std::ostream& out, bool quitWhenDone,
                                               bool takeAds = false);
    // Start, then headless frames until the run has ended. A frame lets real time
    // pass while the game waits for a worker thread (the remote configuration).
    // `stop`, when given, ends the frames early (the run is then not finished).
    static Result Run(engine::HeadlessHost& host, int levels, std::ostream& out, bool takeAds = false,
                      const std::function<bool()>& stop = {});

    // Seconds a scene may wait for its next step before the run counts as stuck
    // (unscaled: a game that stands still is stuck too).
    static constexpr double STUCK_TIMEOUT = 60.0;
    static constexpr const char* BOOT_SCENE = "Boot";
    // Game seconds an advertised reward may take before the level's own is taken.
    static constexpr double AD_WAIT_TIMEOUT = 15.0;
    // After these many levels the run reports the gems, keys, skins and decor owned.
    static constexpr int ECONOMY_LEVELS[] = {10, 30, 65};
};

}  // namespace pw
