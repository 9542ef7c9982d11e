#pragma once
// The lobby's way back to earlier levels: a LEVELS button opens a panel of every
// level already won (the positions before the player's current one), each with
// its boards and whether its key was taken; a tap replays that level through the
// level sequencer, which leaves the current level where it is. Shown only when
// the settings record's LevelSelect is on and a level has been won.
#include <string>
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class LevelSelect : public BaseController {
public:
    // What one cell of the panel shows.
    struct Entry {
        int level = 0;          // position in the level order
        std::string scene;      // its scene name
        int boards = 0;         // its boards (stages)
        bool keyTaken = false;  // the saved record holds its key
    };
    // The levels already won, in order: positions 0 .. CurrentLevel - 1 of the level order.
    static std::vector<Entry> WonLevels();

    // --- Set when the lobby is built (LevelSelectLayout).
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::Button> closeButton, previousButton, nextButton;
    engine::Ref<engine::Text> pageText;

    void Open();
    void Close();
    void ShowPage(int page);
    // Replays a won level through the root's level sequencer; false without one or
    // for a level not won.
    bool Replay(int level);
    // Whether the LEVELS button may show now (the switch on, a level won); the lobby
    // hides it with its other buttons in decoration mode.
    static bool Offered();
    int page() const { return _page; }
    int pageCount() const;

    void Start() override;

private:
    int _page = 0;
    std::vector<Entry> _entries;
};

}  // namespace pw
