#pragma once
// The game plays itself, headless, from the boot scene on: a scripted finger taps
// the intro tutorial's continue, the lobby's Play, the popups' buttons and, on
// every board, carries the reference solution's pieces out of the tray and
// presses Go, the way a player would, for a number of levels.
//
// Every scene the run enters is reported ("autoplay: scene Loading"), and so is
// every board; after 10, 30 and 65 levels, what the player owns (gems, keys,
// skins, decor), so a seeded run is a check of the game's economy. The run fails with one line when a board is lost, a popup cannot
// be got past, or a scene does not move on within STUCK_TIMEOUT game seconds.
#include <ostream>
#include <string>

namespace engine {
class HeadlessHost;
}

namespace pw {

class AutoPlayer {
public:
    struct Result {
        bool ok = false;
        int levelsWon = 0;
        std::string error;  // one line when !ok
    };

    // Loads "Boot" and plays until `levels` levels have been won and the next
    // scene has come in. The scenes must be registered (GameStartup). With
    // `takeAds` each level-complete popup's advertised reward is taken when an
    // advertisement can be had. A full-screen advertisement is closed by its close
    // button once it offers one.
    static Result Run(engine::HeadlessHost& host, int levels, std::ostream& out, bool takeAds = false);

    // Game seconds a scene may wait for its next step before the run counts as stuck.
    static constexpr double STUCK_TIMEOUT = 60.0;
    static constexpr const char* BOOT_SCENE = "Boot";
    // Game seconds an advertised reward may take before the level's own is taken.
    static constexpr double AD_WAIT_TIMEOUT = 15.0;
    // After these many levels the run reports the gems, keys, skins and decor owned.
    static constexpr int ECONOMY_LEVELS[] = {10, 30, 65};
};

}  // namespace pw
