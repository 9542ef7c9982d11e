#pragma once
// One puzzle board (a stage of a level): a grid of anchors joined by edge slots,
// the pieces the player places on it, and the road search that decides whether the
// board may be run.
//
// Life of a board: authored (BuildObject, InitDefaultBar; saved or loaded from a
// board file), first frame (Start, or EnsureSetUp called earlier by the level),
// made current by the level (isCurrentPuzzle, Init), built by the player
// (AttachConstruction, drags and drops, CalculateRoad after every road change),
// then run (Run) until it is won (Win) or lost (GameOver).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/BaseController.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "puzzle/AStarPathFinder.h"
#include "puzzle/Anchor.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/PuzzleItem.h"

namespace pw {

class AnchorsObj;
class Bar;
class Block;
class BlocksObj;
class Character;
class CheckPoint;
class Construction;
class GridRenderer;
class ISoundPlayer;
class Joint;
class Portal;
class StartPosition;

class PuzzleObject : public BaseController {
public:
    using AnchorPathFinder = AStarPathFinder<engine::Ref<Anchor>>;

    // --- Authoring (the board-file loader and level tools; never the running game).
    // Builds anchors, slots and grid lines from width, height, scale and yOffset into
    // the three (empty) child containers, then sorts the slots and sizes the board.
    void BuildObject();
    // Destroys everything in the three containers at once; empties anchors and blocks
    // (the orientation lists are left as they are).
    void ClearObject();
    // Lays every bar found on the board in its nearest slot of its orientation and
    // pins every joint to its nearest anchor; "FixedJointStart"/"FixedJointEnd"
    // joints make that anchor the board's start/end.
    void InitDefaultBar();
    void Convert() {}

    // --- Grid.
    // Refills the four orientation lists from blocks, in order.
    void InitBlock();
    // Draws the grid lines through every anchor.
    void InitRenderer();
    void CreateLineRenderer(engine::Vector2 pointA, engine::Vector2 pointB);
    // The anchor at column x, row y; null, with a warning, when x + y * (width + 1)
    // falls outside the anchors.
    Anchor* GetAnchor(int x, int y) const;
    void SetAnchor(int x, int y, Anchor* anchor);
    // Appends the joint to that anchor's joints (its connectedAnchor is not touched).
    void AddJoint(int x, int y, Joint* joint);
    // Appends the joint to the anchor's joints and pins it there.
    void AddJoint(Anchor* anchor, Joint* joint);
    // The board's drop area in world space: the grid plus yOffset all round (its
    // collider's bounds when it has one).
    engine::Rect GetBounds() const;

    // --- Placing (the piece in hand).
    // Puts a piece in the player's hand; a new piece from the tray (isPlaceNew) is
    // scaled by the board's scale.
    void AttachConstruction(Construction* bar);
    // Takes a clickable piece off the board into the hand.
    void ReClickConstructionHandle(Construction& construction);
    // The placed piece a touch at this world point takes while the board is built:
    // a clickable joint near it first, else the clickable bar lying along it; never
    // the piece in the hand. Placed pieces keep their colliders off until Go, so
    // touches find them by where they lie. nullptr when none is near enough.
    Construction* PieceAt(engine::Vector2 world) const;
    // How close a touch must come, in cells of scale 1: about a fingertip at phone size.
    static constexpr float JOINT_PICK_RADIUS = 0.3f;
    static constexpr float BAR_PICK_RADIUS = 0.22f;  // from the slot's line
    // Gives every anchor a copy of the joint marker.
    void PrepareJointHighlight();
    // One drag frame for a finger at this world point: the piece floats yOffset
    // above it and its highlights follow. The board reads no touches itself: the
    // finger that put the piece in the hand carries it (PlacementInput).
    void DragConstructionTo(engine::Vector2 worldPoint);
    void HighlightBar(engine::Vector2 point, Bar* bar);
    void HighlightJoint();
    // Whether the piece in hand may be dropped where it is now.
    bool CheckIfCanPlace();
    void CreatePlaceObj();
    // The drop: places the piece or destroys it, then empties the hand.
    void HandlePlaceConstruction();
    // Nearest by 2D distance between world positions; ties to the earliest; null when empty.
    static Block* GetNearestBlock(const std::vector<engine::Ref<Block>>& blocks, engine::Vector2 point);
    static Anchor* GetNearestAnchor(const std::vector<engine::Ref<Anchor>>& anchors, engine::Vector2 point);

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
    void GameOver();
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
    void CalculateJoint(Bar* bar);
    // Hinges every bar of _bars to the first joint of each end anchor, welds further
    // joints on an anchor to the first, and wires the bars' events to the board.
    // False when some road bar has an end without a joint (each such end logged).
    bool JointAll();
    // A hinge of this bar broke: a road bar ends the board; a support bar comes loose
    // at both ends and its temporary neighbour joints get heavy (mass 100).
    void JointBrokenHandle(Bar& bar);

    // --- Road.
    // Builds the road graph over the anchors and starts the first search.
    void Init();
    // Rebuilds the road edges and starts a search stepped once per frame, the first
    // step at once; dropped (not queued) while a search is running.
    void CalculateRoad();
    // Copies the last search's path (start first) and its running costs.
    void UpdatePath();
    // The Go button without a road: the stickman's reaction and the partial preview.
    void PlayInvalidRoadAnimation();
    // The light trails along the path, the connected effect at the start and the end
    // effect (connected or not) once the trails have arrived.
    void RenderRoadAnimation();
    engine::Routine DelayInstantiate(std::string particle, engine::Vector3 position, float delay);

    const std::vector<engine::Ref<Anchor>>& possiblePaths() const { return _possiblePaths; }
    const std::vector<float>& possibleCosts() const { return _possibleCosts; }
    AnchorGraph* graph() const { return _graph.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // --- Grid fields (authored).
    int width = 0;
    int height = 0;
    float scale = 1.0f;    // across between anchors; upwards it is scale / 2
    float yOffset = 0.5f;  // margin of the drop area; height of a dragged piece over the finger
    std::vector<engine::Ref<Anchor>> anchors;  // (x, y) at x + y * (width + 1)
    std::vector<engine::Ref<Block>> blocks;    // every slot, in creation order
    std::vector<engine::Ref<Block>> blocksHorizontal;
    std::vector<engine::Ref<Block>> blocksVertical;
    std::vector<engine::Ref<Block>> blocksDiagLeft;
    std::vector<engine::Ref<Block>> blocksDiagRight;
    engine::Ref<Anchor> start;
    engine::Ref<Anchor> end;
    // Templates by resource path; a path nobody registered gives a bare object.
    std::string anchorPrefab = "Prefabs/Board/Anchor";
    std::string blockPrefab = "Prefabs/Board/Block";
    std::string jointPrefab = "Prefabs/Board/Joint";
    // The size of the board's drop area, collider and rectangle, set by BuildObject.
    engine::Vector2 size;

    // --- Board fields.
    std::vector<PuzzleItem> items2;  // the stock the tray is built from
    bool enableTutorial = false;
    bool isCompleted = false;
    bool isCurrentPuzzle = false;
    engine::Ref<Character> character;
    // Where the stickman stands before this board, and the board's goal: the first
    // of each among the board's descendants, taken when the board is created.
    engine::Ref<StartPosition> startPosition;
    engine::Ref<CheckPoint> checkPoint;

    // --- Placing.
    engine::Ref<Construction> currentPlaceObj;
    bool isPlaceNew = false;
    bool hasJoint = false;
    // The level's sound player; without it the board is silent.
    engine::Ref<ISoundPlayer> audioController;
    bool hasAudioController = false;

    // --- Road.
    std::unique_ptr<AnchorPathFinder> MPathFinder;
    bool canGo = false;
    engine::Slot<> RoadValidCallback;

    // --- Events.
    engine::Event<> WinAction;       // at the end of Win
    engine::Event<> GameOverAction;  // DELAY_GAME_OVER after a game over reported by the board
    engine::Event<> AttachContructionAction;
    engine::Event<Construction&> PlaceSuccessAction;
    engine::Event<Construction&> DestroySuccessAction;
    engine::Event<> HandlePlaceConstructionCallback;

    // --- Resource paths.
    static constexpr const char* DROP_WOOD_1 = "Bridge_Sound/drop wood 1";
    static constexpr const char* DROP_WOOD_2 = "Bridge_Sound/drop wood 2";
    static constexpr const char* DRAG_WOOD = "Bridge_Sound/drag wood";
    static constexpr const char* BROKEN_BRIDGE = "Bridge_Sound/broken bridge";
    static const std::vector<std::string> PlaceWoodSounds;
    static constexpr const char* JOINT_HIGHLIGHT = "Prefabs/Highlight/JointHighlight";
    static constexpr const char* CONNECTION_HORIZONTAL = "Prefabs/Highlight/ConnectionHorizontalHighlight";
    static constexpr const char* CONNECTION_VERTICAL = "Prefabs/Highlight/ConnectionVerticalHighlight";
    static constexpr const char* CONNECTION_DIAG_LEFT = "Prefabs/Highlight/ConnectionDiagLeftHighlight";
    static constexpr const char* CONNECTION_DIAG_RIGHT = "Prefabs/Highlight/ConnectionDiagRightHighlight";
    static constexpr const char* ROAD_HORIZONTAL = "Prefabs/Highlight/RoadHorizontalHighlight";
    static constexpr const char* ROAD_DIAG_LEFT = "Prefabs/Highlight/RoadDiagLeftHighlight";
    static constexpr const char* ROAD_DIAG_RIGHT = "Prefabs/Highlight/RoadDiagRightHighlight";
    static constexpr const char* BUILD_FX = "Bridge FX/Prefab/Build_FX";
    static constexpr const char* VFX_ROAD_CHECK = "Bridge FX/Prefab/VFX_RoadCheck";
    static constexpr const char* VFX_CONNECTED = "Bridge FX/Prefab/VFX_Connected";
    static constexpr const char* VFX_DISCONNECTED = "Bridge FX/Prefab/VFX_Disconnected";
    static constexpr const char* LINE_MATERIAL = "Materials/LineMaterial";
    static constexpr float BLOCK_EFFECT_DURATION = 0.1f;
    // Game seconds between a game over and the GameOverAction the board raises for it.
    static constexpr float DELAY_GAME_OVER = 0.5f;
    // Each bar of a running board lies this much further back than the one before,
    // so overlapping planks draw in a steady order.
    static constexpr float BAR_Z_STEP = 0.01f;
    // What a temporary joint weighs once a support bar next to it has broken.
    static constexpr float BROKEN_NEIGHBOUR_MASS = 100.0f;

    // The grid lines drawn by InitRenderer, as their end points in world space.
    std::vector<BoardGeometry::Segment> gridLines() const;
    bool isDragging() const { return _isDragging; }
    const std::vector<engine::Ref<Bar>>& bars() const { return _bars; }
    engine::BoxCollider2D* collider() const { return _collider.Get(); }
    Block* nearestBlock() const { return _nearestBlock.Get(); }
    Anchor* nearestAnchor() const { return _nearestAnchor.Get(); }
    const std::vector<engine::Ref<Anchor>>& possibleAnchors() const { return _possibleAnchors; }

private:
    void FindContainers();
    void PlaySound(const std::string& sound, float volume);
    // Raises GameOverAction DELAY_GAME_OVER seconds from now.
    engine::Routine DelayGameOver();
    // Raises WinAction 0.1 s from now; nothing starts it.
    engine::Routine DelayWin();
    // Unhooks JointBrokenHandle and the danger callbacks from a bar.
    void UnwireBar(Bar& bar);
    void OnRoadFound();
    void OnRoadNotFound();
    void UpdatePortals(bool isValidRoad);
    void PlaySound(const std::string& sound);
    void StartRoadStepping();
    engine::Routine StepRoadSearch();
    void PlayCharacterInvalidRoadAnimation();
    static float RoadTraversalCost(const engine::Ref<Anchor>& a, const engine::Ref<Anchor>& b);

    // Grid.
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<AnchorsObj> _anchorsObj;
    engine::Ref<BlocksObj> _blocksObj;
    engine::Ref<GridRenderer> _gridRenderer;
    engine::Color _gridColor = engine::Color(1, 1, 1, 1);
    float _gridLineThickness = 0.02f;
    std::string _lineMaterial;

    // Placing.
    bool _isDragging = false;
    bool _canPlace = false;
    bool _placeSuccess = false;
    engine::Ref<Block> _nearestBlock;
    engine::Ref<Block> _lastBlock;
    engine::Ref<Anchor> _nearestAnchor;
    float _placeableRadius = 0.5f;
    std::vector<engine::Ref<Anchor>> _possibleAnchors;
    bool _alreadyPrepareJointHighlight = false;
    std::vector<engine::Ref<Bar>> _bars;

    // Road.
    std::unique_ptr<AnchorGraph> _graph;
    std::vector<engine::Ref<Anchor>> _possiblePaths;
    std::vector<float> _possibleCosts;
    std::vector<engine::Ref<Portal>> _portals;
    engine::RoutineId _roadStepper;
    bool _roadRecalculationPending = false;  // asked for while a search ran

    // Run.
    bool _isSetUp = false;
    bool _isPlaying = false;
    bool _jointSuccess = false;
    // The JointBrokenHandle subscription on each wired bar, for taking it off again.
    std::vector<std::pair<engine::Ref<Bar>, engine::Event<Bar&>::Handle>> _brokenHandlers;
};

}  // namespace pw
