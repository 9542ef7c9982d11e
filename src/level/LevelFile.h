#pragma once
// One level's content as read from its file in assets/levels/ ("Level3.json" for
// the level scene "Level3"): its boards in play order, the banks between them,
// the stickman, the water and its creature, theme and flags, the decorative
// data, and a reference solution per board.
//
//   {
//     "name": "Level1", "level": 1, "theme": "day", "animationPrefix": "",
//     "storyScene": "", "hasNewPuzzleItem": false, "newPuzzleType": 0, "isGetReward": false,
//     "stickman": {"noAutomaticSetStart": false},
//     "water": {"position": [x, y], "width": 40, "depth": 8, "fishType": "Piranha"},
//     "banks": [{"name": "Bank A", "left": -9, "right": -1.5, "top": 0.3}],
//     "cinematics": {"beginSeconds": 1.5, "endSeconds": 1.5},
//     "decorations": [ decorative objects as DecorationReader.h describes them ],
//     "boards": [ board descriptions as BoardReader.h describes them ],
//     "solutions": [ [ {"piece": "road_horizontal", "slot": "Hoz-1-1"},
//                      {"piece": "joint", "anchor": [1, 1]} ], ... ],
//     "wrongBuilds": [ [ {"name": "no pins", "moves": [ placements as above ]}, ... ], ... ]
//   }
//
// Reading checks the whole level without building anything: its own fields, every
// board, the theme and the decorations' skeletons against their catalogues, and
// that each reference solution places pieces the board's tray offers (no more of
// a kind than its stock) into slots and onto anchors the board has.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"
#include "level/LevelDecoration.h"
#include "puzzle/BoardDefinition.h"
#include "world/water/FishManager.h"

namespace pw {

class ContentReader;
class PieceCatalogue;
class SkeletonCatalogue;
class ThemeLibrary;

// One placement of a reference solution: a bar into a slot, or a joint onto an anchor.
struct SolutionMove {
    std::string piece;
    std::string slot;  // bars
    int x = -1;        // joints: the anchor's column and row
    int y = -1;
    bool isBar() const { return !slot.empty(); }
};

// A build a player might try that must not win its board: the content check
// plays it and requires the board lost, or Go refused. Its placements are checked
// like a solution's: pieces the tray offers, into slots and onto anchors the board has.
struct WrongBuild {
    std::string name;  // what is wrong with it, unique on its board ("no supports")
    std::vector<SolutionMove> moves;
};

struct LevelBank {
    std::string name;
    float left = 0.0f, right = 0.0f, top = 0.0f;
};

// What a level's names are checked against; a catalogue left null is not checked.
struct LevelReferences {
    const PieceCatalogue& pieces;
    const ThemeLibrary* themes = nullptr;
    const SkeletonCatalogue* skeletons = nullptr;
};

class LevelFile {
public:
    // Reads a level, recording every problem in `reader`; none when there was any.
    static std::optional<LevelFile> Read(const nlohmann::json& description, ContentReader& reader,
                                         const LevelReferences& references);
    // Whether `name` is a level scene name: "Level" and a number from 1, optionally
    // followed by "_" and a variant suffix of small letters and digits ("Level12_b"),
    // or the placeholder "LevelComingSoon".
    static bool IsLevelName(const std::string& name);
    // Whether `name` is the placeholder played after the last level: a resting scene
    // whose board cannot be completed.
    static bool IsPlaceholder(const std::string& name);

    static constexpr const char* COMING_SOON = "LevelComingSoon";
    // What one level may hold (shipped levels use at most 6 banks and 40
    // decorations): each bank and decoration is a body or a sprite of its own.
    static constexpr std::size_t MAX_BANKS = 64;
    static constexpr std::size_t MAX_DECORATIONS = 500;

    std::string name;
    int level = 0;
    std::string theme;
    std::string animationPrefix;
    std::string storyScene;
    bool hasNewPuzzleItem = false;
    int newPuzzleType = 0;  // Balloon 0, Weight 1, Teleport 2
    bool isGetReward = false;
    bool noAutomaticSetStart = false;
    engine::Vector2 waterPosition{0.0f, -2.0f};
    float waterWidth = 40.0f;
    float waterDepth = 8.0f;
    FishManager::FishEnum fishType = FishManager::FishEnum::Random;
    std::vector<LevelBank> banks;
    std::vector<BoardDefinition> boards;
    std::vector<std::vector<SolutionMove>> solutions;
    // One list per board, empty lists when the file names none.
    std::vector<std::vector<WrongBuild>> wrongBuilds;
    // Seconds of the begin and end cinematics; none keeps the controller's own.
    std::optional<float> beginCinematicSeconds;
    std::optional<float> endCinematicSeconds;
    std::vector<LevelDecoration> decorations;
};

}  // namespace pw
