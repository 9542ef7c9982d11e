#pragma once
// The building aids of a level, our own additions around its rules: undo, redo
// and clear on the board being built; Rebuild, which puts back the build last
// run on a lost board; hints from the board's reference solution, bought with
// gems and shown as ghosts in place; and on a desktop the keys (Space Go, R
// restart the board, Tab step through the tray, Ctrl+Z / Ctrl+Y undo and redo),
// wheel zoom and the help overlay listing them. Each can be switched off in the
// settings record, and then shows and does nothing.
//
// Rebuild is a button rather than the build coming back by itself: the level's
// restart from its saved board stays exactly as it was (a fresh tray), a player
// who wants to start over does nothing, and one tap (undoable) brings a near miss
// back to be tweaked.
//
// One per level scene, beside the GameController; it follows whichever board is
// current and reads the controller, never the other way round.
#include <string>
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Object.h"
#include "level/BuildAidsLayout.h"
#include "puzzle/tray/BuildHistory.h"

namespace engine {
class GameObject;
}

namespace pw {

class GameController;
class ItemTray;
class PuzzleObject;

class BuildAids : public BaseController {
public:
    engine::Ref<GameController> controller;
    engine::Ref<ItemTray> tray;
    BuildAidsLayout::Parts parts;
    // The level scene's name, for the boards' keys (BuildMemory::Key).
    std::string levelName;

    // --- What the buttons and keys do (each does nothing while its switch is off).
    bool Undo();
    bool Redo();
    bool Clear();
    // Puts back the build last run on this board; false when there is none to put.
    bool Rebuild();
    // Buys the next hint piece; false when none is offered or the gems are short.
    bool BuyHint();
    void ToggleHelp();
    // R: while building, the board back as the level gave it; while it runs, the
    // run is given up (the level's own loss and restart follow).
    void RestartBoard();
    // Tab: the tray's row one step on, back to its start after the end.
    void StepTray();
    // The wheel: `notches` towards the board zooms in, within the board's room.
    void Zoom(float notches);

    // --- What is shown now.
    bool helpShown() const;
    bool hintOffered() const;
    bool rebuildOffered() const;
    // The ghosts of the hint pieces shown on the current board.
    const std::vector<engine::Ref<engine::GameObject>>& ghosts() const { return _ghosts; }
    float zoom() const { return _zoom; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr float ZOOM_STEP = 0.05f;
    static constexpr float MIN_ZOOM = 0.8f;
    static constexpr float GHOST_ALPHA = 0.4f;

private:
    PuzzleObject* Board() const;
    std::string Key() const;
    BuildHistory* History() const;
    void Follow(PuzzleObject* board);
    void HandleKeys();
    void Refresh();
    void ShowGhosts();
    void ClearGhosts();
    void AddGhost(std::size_t solutionIndex);
    int Losses() const;
    void ApplyZoom(float zoom);

    engine::Ref<PuzzleObject> _board;
    bool _wasOpen = false;  // play was open on the board last frame
    Build _lastBuild;
    std::vector<engine::Ref<engine::GameObject>> _ghosts;
    std::string _tip;
    float _zoom = 1.0f;
};

}  // namespace pw
