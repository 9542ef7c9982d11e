#pragma once
// The level scenes: every level file in assets/levels/ is read at start-up and
// registered as the scene of its name; loading the scene builds the level from
// its file (banks, water and creature, boards, stickman, camera, the Go and Skip
// buttons, the tray, the level base, the controller and the decorations under it).
#include <memory>
#include <string>
#include <vector>

namespace pw {

class GameController;
class LevelFile;
class PieceCatalogue;

class LevelScene {
public:
    // Reads every level file of `assetsDir`/levels ("Level<N>.json", its variants
    // "Level<N>_<suffix>.json" and "LevelComingSoon.json") and registers a scene per
    // good file (a bad file is logged and left out). False when the piece
    // catalogue cannot be read or a level file is bad.
    static bool RegisterAll(const std::string& assetsDir);
    // The registered levels a player can win, in level order, each variant right
    // after its level (Level1, ..., Level12, Level12_b, ...). The placeholder
    // "LevelComingSoon" is registered as a scene and has a File, but is not here:
    // its board is not meant to be won.
    static const std::vector<std::string>& Names();
    // The file a registered level was built from; null for any other name.
    static const LevelFile* File(const std::string& name);
    // Builds the level into the current scene; its controller, or null when a
    // board could not be built.
    static GameController* Build(const LevelFile& level, const std::shared_ptr<const PieceCatalogue>& catalogue);
    // The files of a folder that name a level, sorted by level number, each variant
    // after its level and the placeholder last.
    static std::vector<std::string> LevelFiles(const std::string& folder);

    // Canvas units from the bottom edge of the screen to the Go button's centre.
    static constexpr float GO_HEIGHT = 470.0f;
};

}  // namespace pw
