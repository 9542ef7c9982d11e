#pragma once
// The level scenes: every level the content database read without a problem is
// registered as the scene of its name; loading the scene builds the level from
// its definition (banks, water and creature, boards, stickman, camera, the Go and
// Skip buttons, the tray, the level base, the controller and the decorations under it).
#include <memory>
#include <string>
#include <vector>

namespace pw {

class ContentDatabase;
class GameController;
class LevelFile;
class PieceCatalogue;

class LevelScene {
public:
    // Registers the piece and board templates and a scene per level of the
    // database's level catalogue (levels with problems were left out when it was
    // loaded), replacing the level scenes an earlier call registered. False when
    // the database holds no levels catalogue.
    static bool RegisterAll(const ContentDatabase& content);
    // The registered levels a player can win, in level order, each variant right
    // after its level (Level1, ..., Level12, Level12_b, ...). The placeholder
    // "LevelComingSoon" is registered as a scene and has a File, but is not here:
    // its board is not meant to be won.
    static const std::vector<std::string>& Names();
    // The file a registered level was built from; null for any other name.
    static const LevelFile* File(const std::string& name);
    // Builds the level into the current scene, in the theme it names among the
    // registered ones; its controller, or null when a board could not be built.
    static GameController* Build(const LevelFile& level, const std::shared_ptr<const PieceCatalogue>& catalogue);
};

}  // namespace pw
