#pragma once
// One level's content as read from its file in assets/levels/ ("Level3.json" for
// the level scene "Level3"): its boards in play order, the banks between them,
// the stickman, the water and its creature, theme and flags, the decorative
// data, and a reference solution per board.
//
//   {
//     "name": "Level1", "level": 1, "theme": "Meadow", "animationPrefix": "",
//     "storyScene": "", "hasNewPuzzleItem": false, "newPuzzleType": 0, "isGetReward": false,
//     "stickman": {"noAutomaticSetStart": false},
//     "water": {"position": [x, y], "width": 40, "depth": 8, "fishType": "Piranha"},
//     "banks": [{"name": "Bank A", "left": -9, "right": -1.5, "top": 0.3}],
//     "cinematics": {"beginSeconds": 1.5, "endSeconds": 1.5},
//     "decorations": [ decorative objects as LevelDecoration.h describes them ],
//     "boards": [ board descriptions as the board loader reads them ],
//     "solutions": [ [ {"piece": "road_horizontal", "slot": "Hoz-1-1"},
//                      {"piece": "joint", "anchor": [1, 1]} ], ... ],
//     "wrongBuilds": [ [ {"name": "no pins", "moves": [ placements as above ]}, ... ], ... ]
//   }
//
// Reading checks every field the level itself owns; the boards are checked by the
// board loader when the scene is built. A bad file gives one line naming the
// file, the field and what was wrong, and no level.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector2.h"
#include "level/LevelDecoration.h"
#include "world/water/FishManager.h"

namespace pw {

// One placement of a reference solution: a bar into a slot, or a joint onto an anchor.
struct SolutionMove {
    std::string piece;
    std::string slot;  // bars
    int x = -1;        // joints: the anchor's column and row
    int y = -1;
    bool isBar() const { return !slot.empty(); }
};

// A build a player might try that must not win its board: the content check
// plays it and requires the board lost, or Go refused.
struct WrongBuild {
    std::string name;  // what is wrong with it, unique on its board ("no supports")
    std::vector<SolutionMove> moves;
};

struct LevelBank {
    std::string name;
    float left = 0.0f, right = 0.0f, top = 0.0f;
};

class LevelFile {
public:
    // False, with one logged line, when the file is missing or malformed; `out` is
    // then unchanged.
    static bool Load(const std::string& path, LevelFile& out);
    // The same for a description already read; `source` names it in the message.
    static bool Parse(const nlohmann::json& description, const std::string& source, LevelFile& out,
                      std::string* error = nullptr);
    // Whether `name` is a level scene name: "Level" and a number from 1, optionally
    // followed by "_" and a variant suffix of small letters and digits ("Level12_b"),
    // or the placeholder "LevelComingSoon".
    static bool IsLevelName(const std::string& name);
    // Whether `name` is the placeholder played after the last level: a resting scene
    // whose board cannot be completed.
    static bool IsPlaceholder(const std::string& name);

    static constexpr const char* COMING_SOON = "LevelComingSoon";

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
    nlohmann::json boards = nlohmann::json::array();
    std::vector<std::vector<SolutionMove>> solutions;
    // One list per board, empty lists when the file names none.
    std::vector<std::vector<WrongBuild>> wrongBuilds;
    nlohmann::json cinematics = nlohmann::json::object();
    std::vector<LevelDecoration> decorations;
};

}  // namespace pw
