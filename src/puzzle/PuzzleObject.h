#pragma once
// One puzzle board (a stage of a level): a grid of anchors joined by edge slots,
// the pieces the player places on it, and the road search that decides whether the
// board may be run.
//
// Life of a board: authored (SetSize, BuildObject, InitDefaultBar; saved or loaded
// from a board file), first frame (Start, or EnsureSetUp called earlier by the
// level), made current by the level (SetCurrentPuzzle, Init), built by the player
// (AttachConstruction, drags and drops, CalculateRoad after every road change),
// then run (Run) until it is won (Win) or lost (GameOver).
//
// The board is the face the level, the trays and the tools see; the work is done
// by plain parts, one concern each: BoardGrid (anchors, slots, drop area, grid
// lines), PiecePlacement (the piece in hand), RoadValidator (road graph and
// search), RoadPreview (the beams and effects) and StructureBuilder (joining at Go
// and the structure's end).
#include <string>
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardGrid.h"
#include "puzzle/PiecePlacement.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/RoadPreview.h"
#include "puzzle/RoadValidator.h"
#include "puzzle/RunReport.h"
#include "puzzle/StructureBuilder.h"

namespace pw {

class Anchor;
class Bar;
class Block;
class Character;
class CheckPoint;
class Construction;
class ISoundPlayer;
class Joint;
class StartPosition;

class PuzzleObject : public BaseController {
public:
    using AnchorPathFinder = RoadValidator::AnchorPathFinder;

    PuzzleObject();

    // --- Authoring (the board-file loader and level tools; never the running game).
    // The grid's dimensions: cells across and up, the distance across between
    // anchors (upwards it is scale / 2) and the drop area's margin, which is also
    // how high a held piece floats over the finger. BuildObject builds from them.
    void SetSize(int width, int height, float scale = 1.0f, float yOffset = 0.5f);
    // Builds anchors, slots and grid lines from the size into the three (empty)
    // child containers, then sorts the slots and sizes the board.
    void BuildObject() { _grid.BuildObject(); }
    // Destroys everything in the three containers at once; empties anchors and blocks
    // (the orientation lists are left as they are).
    void ClearObject() { _grid.ClearObject(); }
    // Lays every bar found on the board in its nearest slot of its orientation and
    // pins every joint to its nearest anchor; "FixedJointStart"/"FixedJointEnd"
    // joints make that anchor the board's start/end.
    void InitDefaultBar() { _grid.InitDefaultBar(); }
    void Convert() {}
    // Where the road must begin and the anchor it must reach.
    void SetStart(Anchor* anchor) { _grid.SetStart(anchor); }
    void SetEnd(Anchor* anchor) { _grid.SetEnd(anchor); }
    // The template of the automatic joint Go puts on a support bar's empty end.
    void SetJointPrefab(std::string path) { _structure.SetJointPrefab(std::move(path)); }
    // Adds one entry to the stock the tray is built from.
    void AddItem(PuzzleItem item) { _items2.push_back(std::move(item)); }
    // Whether the board shows the tutorial hand.
    void SetEnableTutorial(bool enabled) { _enableTutorial = enabled; }
    // Where the stickman stands before this board, and the board's goal. Found among
    // the board's descendants when it is created; set them before its first frame,
    // which wires the goal's touch to Win.
    void SetStartPosition(StartPosition* marker);
    void SetCheckPoint(CheckPoint* goal);

    // --- Grid.
    // Refills the four orientation lists from blocks, in order.
    void InitBlock() { _grid.InitBlock(); }
    // Draws the grid lines through every anchor.
    void InitRenderer() { _grid.InitRenderer(); }
    void CreateLineRenderer(engine::Vector2 pointA, engine::Vector2 pointB) { _grid.CreateLineRenderer(pointA, pointB); }
    // The anchor at column x, row y; null, with a warning, when x + y * (width + 1)
    // falls outside the anchors.
    Anchor* GetAnchor(int x, int y) const { return _grid.GetAnchor(x, y); }
    void SetAnchor(int x, int y, Anchor* anchor) { _grid.SetAnchor(x, y, anchor); }
    // Appends the joint to that anchor's joints (its connectedAnchor is not touched).
    void AddJoint(int x, int y, Joint* joint) { _grid.AddJoint(x, y, joint); }
    // Appends the joint to the anchor's joints and pins it there.
    void AddJoint(Anchor* anchor, Joint* joint) { BoardGrid::AddJoint(anchor, joint); }
    // The board's drop area in world space: the grid plus yOffset all round (its
    // collider's bounds when it has one).
    engine::Rect GetBounds() const { return _grid.GetBounds(); }
    // Nearest by 2D distance between world positions; ties to the earliest; null when empty.
    static Block* GetNearestBlock(const std::vector<engine::Ref<Block>>& blocks, engine::Vector2 point) {
        return BoardGrid::GetNearestBlock(blocks, point);
    }
    static Anchor* GetNearestAnchor(const std::vector<engine::Ref<Anchor>>& anchors, engine::Vector2 point) {
        return BoardGrid::GetNearestAnchor(anchors, point);
    }
    // The grid lines drawn by InitRenderer, as their end points in world space.
    std::vector<BoardGeometry::Segment> gridLines() const { return _grid.gridLines(); }

    int width() const { return _grid.width(); }
    int height() const { return _grid.height(); }
    float scale() const { return _grid.scale(); }
    float yOffset() const { return _grid.yOffset(); }
    // The size of the drop area, collider and rectangle, set by BuildObject.
    engine::Vector2 size() const { return _grid.size(); }
    const std::vector<engine::Ref<Anchor>>& anchors() const { return _grid.anchors(); }
    const std::vector<engine::Ref<Block>>& blocks() const { return _grid.blocks(); }
    const std::vector<engine::Ref<Block>>& blocksHorizontal() const { return _grid.blocksHorizontal(); }
    const std::vector<engine::Ref<Block>>& blocksVertical() const { return _grid.blocksVertical(); }
    const std::vector<engine::Ref<Block>>& blocksDiagLeft() const { return _grid.blocksDiagLeft(); }
    const std::vector<engine::Ref<Block>>& blocksDiagRight() const { return _grid.blocksDiagRight(); }
    Anchor* start() const { return _grid.start(); }
    Anchor* end() const { return _grid.end(); }
    const std::string& jointPrefab() const { return _structure.jointPrefab(); }
    engine::BoxCollider2D* collider() const { return _grid.collider(); }

    // --- What the level hands over.
    // The board takes input (only the current board of a level does).
    void SetCurrentPuzzle(bool current) { _isCurrentPuzzle = current; }
    // The level has won and left this board; the board itself does not read it.
    void SetCompleted(bool completed) { _isCompleted = completed; }
    // The stickman that Run starts and the bars' danger reaches; set before Init.
    void SetCharacter(Character* stickman);
    // The level's sound player; null makes the board silent.
    void SetAudioController(ISoundPlayer* player);
    // Marks the stock as holding a joint kind: every drop then stops the anchor
    // markers' highlights. Set together with PrepareJointHighlight.
    void SetHasJoint(bool hasJoint) { _placement.SetHasJoint(hasJoint); }

    bool isCurrentPuzzle() const { return _isCurrentPuzzle; }
    bool isCompleted() const { return _isCompleted; }
    Character* character() const;
    ISoundPlayer* audioController() const;
    bool hasAudioController() const { return _hasAudioController; }
    bool hasJoint() const { return _placement.hasJoint(); }
    const std::vector<PuzzleItem>& items2() const { return _items2; }
    bool enableTutorial() const { return _enableTutorial; }
    StartPosition* startPosition() const;
    CheckPoint* checkPoint() const;

    // --- Placing (the piece in hand).
    // Whether touches build this board now: it is current and not running.
    bool TakesInput() const { return _isCurrentPuzzle && !_isPlaying; }
    // The next piece put in the hand comes from the tray (scaled by the board's
    // scale; a refused drop destroys it without giving it back). Cleared by every drop.
    void SetPlaceNew(bool placeNew) { _placement.SetPlaceNew(placeNew); }
    // Puts a piece in the player's hand; a new piece from the tray (isPlaceNew) is
    // scaled by the board's scale.
    void AttachConstruction(Construction* bar) { _placement.AttachConstruction(bar); }
    // Takes a clickable piece off the board into the hand.
    void ReClickConstructionHandle(Construction& construction) { _placement.ReClickConstructionHandle(construction); }
    // The placed piece a touch at this world point takes while the board is built:
    // a clickable joint near it first, else the clickable bar lying along it; never
    // the piece in the hand. Placed pieces keep their colliders off until Go, so
    // touches find them by where they lie. nullptr when none is near enough.
    Construction* PieceAt(engine::Vector2 world) const { return _placement.PieceAt(world); }
    static constexpr float JOINT_PICK_RADIUS = PiecePlacement::JOINT_PICK_RADIUS;
    static constexpr float BAR_PICK_RADIUS = PiecePlacement::BAR_PICK_RADIUS;
    // The physics layer of the board's drop area (its own trigger, found by touches).
    // It touches no other layer: nothing listens to what enters it, and Box2D would
    // otherwise test every bar and the stickman against it on every step.
    static constexpr int AREA_LAYER = 10;
    // Gives every anchor a copy of the joint marker.
    void PrepareJointHighlight() { _placement.PrepareJointHighlight(); }
    // One drag frame for a finger at this world point: the piece floats yOffset
    // above it and its highlights follow. The board reads no touches itself: the
    // finger that put the piece in the hand carries it (PlacementInput).
    void DragConstructionTo(engine::Vector2 worldPoint) { _placement.DragConstructionTo(worldPoint); }
    void HighlightBar(engine::Vector2 point, Bar* bar) { _placement.HighlightBar(point, bar); }
    void HighlightJoint() { _placement.HighlightJoint(); }
    // Whether the piece in hand may be dropped where it is now.
    bool CheckIfCanPlace() { return _placement.CheckIfCanPlace(); }
    void CreatePlaceObj() { _placement.CreatePlaceObj(); }
    // The drop: places the piece or destroys it, then empties the hand.
    void HandlePlaceConstruction() { _placement.HandlePlaceConstruction(); }

    Construction* currentPlaceObj() const { return _placement.currentPlaceObj(); }
    bool isPlaceNew() const { return _placement.isPlaceNew(); }
    bool isDragging() const { return _placement.isDragging(); }
    Block* nearestBlock() const { return _placement.nearestBlock(); }
    Anchor* nearestAnchor() const { return _placement.nearestAnchor(); }
    const std::vector<engine::Ref<Anchor>>& possibleAnchors() const { return _placement.possibleAnchors(); }
    // The hand itself, for whoever follows the finger (BeginHold, DragTo, Release,
    // Cancel). Check TakesInput first.
    PiecePlacement& placement() { return _placement; }

    // --- Life.
    // The first-frame set-up (goal wiring, authored pieces held still, slot and
    // anchor back-references, portals). Runs once: the level calls it before Init so
    // that it never depends on which Start the engine runs first; Start calls it too.
    void EnsureSetUp();
    bool isSetUp() const { return _isSetUp; }
    // Go: pins every bar (CalculateJoint, JointAll), turns the structure dynamic,
    // starts the stickman and hides the grid lines; a road end without a joint ends
    // the board at once. Does nothing while the board runs.
    void Run();
    // The stickman reached the goal: the structure freezes, WinAction. Only while running.
    void Win();
    // The board is lost: the structure falls apart. Only while running; the
    // delayed GameOverAction follows when the stickman had started and was off the road.
    // Without a reason the loss is a fall (the water's report), put down to what
    // the run saw (RunReport::FallReason).
    void GameOver();
    void GameOver(FailureReason why);
    // Why the last run was lost and where it first broke; reset by Run.
    const RunReport& runReport() const { return _report; }
    // The first hinge broken by its load since the last Go, as soon as it broke.
    const FirstBreak& firstBreak() const { return _structure.firstBreak(); }
    // Bars of the next runs show their load in the stress palette.
    void SetStressView(bool shown) { _structure.SetStressView(shown); }
    // GameOver, then the delayed GameOverAction whatever the stickman's state.
    void ForceGameOver();
    // Empties the stock: every entry of items2 keeps its kind with amount 0.
    void ResetItems();
    bool isPlaying() const { return _isPlaying; }
    // The result of the last JointAll.
    bool jointSuccess() const { return _jointSuccess; }

    // --- Joining (inside Run).
    // Puts an automatic joint (jointPrefab) on each end anchor of a support bar that
    // has no joint; road bars get none.
    void CalculateJoint(Bar* bar) { _structure.CalculateJoint(bar); }
    // Hinges every bar collected by Run to the first joint of each end anchor, welds
    // further joints on an anchor to the first, and wires the bars' events to the
    // board. False when some road bar has an end without a joint (each such end logged).
    bool JointAll() { return _structure.JointAll(); }
    // A hinge of this bar broke: a road bar ends the board; a support bar comes loose
    // at both ends and its temporary neighbour joints get heavy (mass 100).
    void JointBrokenHandle(Bar& bar) { _structure.JointBrokenHandle(bar); }
    // The bars collected by the last Run.
    const std::vector<engine::Ref<Bar>>& bars() const { return _structure.bars(); }

    // --- Road.
    // Builds the road graph over the anchors and starts the first search.
    void Init() { _road.Init(); }
    // Rebuilds the road edges and starts a search stepped once per frame, the first
    // step at once. Asked for while a search runs, it queues one follow-up search
    // that starts when the running one ends, from the pieces then on the board.
    void CalculateRoad() { _road.CalculateRoad(); }
    // Copies the last search's path (start first) and its running costs.
    void UpdatePath() { _road.UpdatePath(); }
    // The Go button without a road: the stickman's reaction and the partial preview.
    void PlayInvalidRoadAnimation();
    // The light trails along the path, the connected effect at the start and the end
    // effect (connected or not) once the trails have arrived.
    void RenderRoadAnimation();
    engine::Routine DelayInstantiate(std::string particle, engine::Vector3 position, float delay) {
        return _preview.DelayInstantiate(std::move(particle), position, delay);
    }

    // The last finished search found a road.
    bool canGo() const { return _road.canGo(); }
    // The search; null before Init.
    AnchorPathFinder* MPathFinder() const { return _road.MPathFinder(); }
    AnchorGraph* graph() const { return _road.graph(); }
    const std::vector<engine::Ref<Anchor>>& possiblePaths() const { return _road.possiblePaths(); }
    const std::vector<float>& possibleCosts() const { return _road.possibleCosts(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // --- Events.
    engine::Event<> WinAction;       // at the end of Win
    engine::Event<> GameOverAction;  // DELAY_GAME_OVER after a game over reported by the board
    engine::Event<> LostAction;      // at the end of every game over, at once (runReport() says why)
    engine::Event<> AttachContructionAction;
    engine::Event<Construction&> PlaceSuccessAction;    // a piece from the tray was placed
    engine::Event<Construction&> DestroySuccessAction;  // a piece from the board was dropped where it cannot go
    engine::Event<> HandlePlaceConstructionCallback;    // at the end of every drop
    // Every search that finds a road (a single listener; a new one replaces it).
    engine::Slot<> RoadValidCallback;
    // canGo changed: true when the road has just become valid, false when it has
    // just stopped being valid (a bar taken away, the board emptied).
    engine::Event<bool> RoadChangedAction;

    // --- Resource paths.
    static constexpr const char* DROP_WOOD_1 = PiecePlacement::DROP_WOOD_1;
    static constexpr const char* DROP_WOOD_2 = PiecePlacement::DROP_WOOD_2;
    static constexpr const char* DRAG_WOOD = PiecePlacement::DRAG_WOOD;
    static constexpr const char* BROKEN_BRIDGE = "Bridge_Sound/broken bridge";
    static const std::vector<std::string>& PlaceWoodSounds;
    static constexpr const char* JOINT_HIGHLIGHT = PiecePlacement::JOINT_HIGHLIGHT;
    static constexpr const char* CONNECTION_HORIZONTAL = PiecePlacement::CONNECTION_HORIZONTAL;
    static constexpr const char* CONNECTION_VERTICAL = PiecePlacement::CONNECTION_VERTICAL;
    static constexpr const char* CONNECTION_DIAG_LEFT = PiecePlacement::CONNECTION_DIAG_LEFT;
    static constexpr const char* CONNECTION_DIAG_RIGHT = PiecePlacement::CONNECTION_DIAG_RIGHT;
    static constexpr const char* ROAD_HORIZONTAL = PiecePlacement::ROAD_HORIZONTAL;
    static constexpr const char* ROAD_DIAG_LEFT = PiecePlacement::ROAD_DIAG_LEFT;
    static constexpr const char* ROAD_DIAG_RIGHT = PiecePlacement::ROAD_DIAG_RIGHT;
    static constexpr const char* BUILD_FX = PiecePlacement::BUILD_FX;
    static constexpr const char* VFX_ROAD_CHECK = RoadPreview::VFX_ROAD_CHECK;
    static constexpr const char* VFX_CONNECTED = RoadPreview::VFX_CONNECTED;
    static constexpr const char* VFX_DISCONNECTED = RoadPreview::VFX_DISCONNECTED;
    static constexpr const char* LINE_MATERIAL = BoardGrid::LINE_MATERIAL;
    static constexpr float BLOCK_EFFECT_DURATION = 0.1f;
    // Game seconds between a game over and the GameOverAction the board raises for it.
    static constexpr float DELAY_GAME_OVER = 0.5f;
    static constexpr float BAR_Z_STEP = StructureBuilder::BAR_Z_STEP;
    static constexpr float BROKEN_NEIGHBOUR_MASS = StructureBuilder::BROKEN_NEIGHBOUR_MASS;

private:
    void PlaySound(const std::string& sound);
    // Raises GameOverAction DELAY_GAME_OVER seconds from now.
    engine::Routine DelayGameOver();
    // Raises WinAction 0.1 s from now; nothing starts it.
    engine::Routine DelayWin();
    void OnRoadFound();
    void PlayCharacterInvalidRoadAnimation();

    BoardGrid _grid;
    PiecePlacement _placement;
    RoadValidator _road;
    RoadPreview _preview;
    StructureBuilder _structure;

    std::vector<PuzzleItem> _items2;
    bool _enableTutorial = false;
    bool _isCompleted = false;
    bool _isCurrentPuzzle = false;
    engine::Ref<Character> _character;
    engine::Ref<StartPosition> _startPosition;
    engine::Ref<CheckPoint> _checkPoint;
    engine::Ref<ISoundPlayer> _audioController;
    bool _hasAudioController = false;

    bool _isSetUp = false;
    bool _isPlaying = false;
    bool _jointSuccess = false;
    RunReport _report;
};

}  // namespace pw
