#pragma once
// The development scene "Sandbox": one 8 x 4 board with a stock of every piece
// kind, a development tray below it and a Go button, over a sky, two cliffs and
// water, so a player can try the board by hand in a window. "SandboxShowcase" is the
// same scene with a few bars already placed and a road bar held over a slot that
// is taken, for screenshots of the board's looks.
//
// SandboxScene is the scene's controller, the small stand-in for a level's: it
// makes the board current, fills the tray, lets touches pick placed pieces up again
// (through the board picker on its object), frames the camera and answers the Go
// button.
#include <string>

#include "common/GameSetup.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace pw {

class Construction;
class DevTray;
class WaterArea;
class PieceCatalogue;
class PuzzleObject;

// Loads the piece catalogue from the assets, registers the piece, board and tray
// templates (once per process) and the scenes "Sandbox" and "SandboxShowcase".
// False, with the reason logged, when the catalogue cannot be read.
bool RegisterSandboxScene(const GameSetup& setup);

class SandboxScene : public engine::Component {
public:
    static constexpr const char* SCENE = "Sandbox";
    static constexpr const char* SHOWCASE_SCENE = "SandboxShowcase";

    // The Go button: runs the board when its road joins start and end (the tray and
    // Go then leave until Reset), else plays the invalid-road reaction. Nothing once
    // the board runs.
    void Go();
    // The board's piece that a touch at this world point takes: a clickable joint
    // near it first, else the clickable bar lying along it; never the piece in the
    // hand. Null when none is near enough.
    static Construction* PieceAt(const PuzzleObject& board, engine::Vector2 world);

    PuzzleObject* board() const { return puzzle.Get(); }
    DevTray* tray() const { return devTray.Get(); }
    bool running() const { return _running; }

    void Awake() override;
    // The stickman at the board's start, told about the board, the water and the goal.
    void PlaceStickman(PuzzleObject& board);
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    engine::Ref<PuzzleObject> puzzle;
    engine::Ref<DevTray> devTray;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Button> goButton;
    engine::Ref<engine::Image> goFace;
    engine::Ref<engine::Text> status;
    // The interface element the tray lays its buttons out in.
    engine::Ref<engine::GameObject> trayArea;
    // The catalogue the tray takes its pictures from; outlives every scene.
    const PieceCatalogue* catalogue = nullptr;
    // Place the showcase pieces and hold a bar over a taken slot.
    bool showcase = false;
    // The water under the board, with its creature.
    engine::Ref<WaterArea> water;

    // World units across the view: the board, its margin and the cliff edges.
    static constexpr float VIEW_WIDTH = 9.8f;
    // Where the board's centre sits, as a share of the view height from the top:
    // in the middle of the space between the title card and the tray.
    static constexpr float BOARD_FROM_TOP = 0.39f;

private:
    void FrameCamera();
    void PlaceShowcasePieces();
    engine::Routine HoldBarOverTakenSlot();

    bool _running = false;
    // How the run ended, as the board reported it (win, failure, water); empty
    // until then.
    std::string _verdict;
};

}  // namespace pw
