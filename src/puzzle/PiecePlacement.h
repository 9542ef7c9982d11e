#pragma once
// The piece in the player's hand: taking it, carrying it over the board with the
// highlights that follow it, and the drop that places or refuses it.
//
// Pointer-agnostic: whoever follows the finger (PlacementInput, which the event
// system hands a finger to, or a script) calls BeginHold, DragTo, Release or Cancel.
// What glows is what a release does: a bar's slot lights white only while the
// bar would land there on release, red over a taken slot, and nothing outside
// the drop area; a joint lights the anchors it may go to.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace pw {

class Anchor;
class Bar;
class Joint;
class Block;
class BoardGrid;
class Construction;

class PiecePlacement {
public:
    // What a hold and a drop tell the board.
    struct Hooks {
        std::function<void()> attached;                   // a piece was taken in hand
        std::function<void(Construction&)> placedNew;     // a piece from the tray was placed
        std::function<void(Construction&)> returned;      // a piece from the board was refused
        std::function<void()> dropEnded;                  // the end of every drop
        std::function<void()> roadChanged;                // a road bar placed, or any refused drop
        std::function<void(const std::string&)> playSound;
    };

    PiecePlacement(engine::Component& owner, BoardGrid& grid, Hooks hooks);

    // --- Holding a piece (no pointer involved).
    // Puts the piece in the hand (AttachConstruction). Only one piece is held at a time.
    void BeginHold(Construction& piece) { AttachConstruction(&piece); }
    // One drag frame with the finger at this world point: the piece floats yOffset
    // above it and its highlights follow.
    void DragTo(engine::Vector2 worldPoint) { DragConstructionTo(worldPoint); }
    // The finger lifts: the piece is placed where it glows, or refused
    // (HandlePlaceConstruction). Empties the hand.
    void Release() { HandlePlaceConstruction(); }
    // The hold is taken away (a modal layer, a cancelled touch): the piece is
    // refused as if dropped where it cannot go. Empties the hand.
    void Cancel();
    bool isHolding() const { return static_cast<bool>(_currentPlaceObj); }

    // --- The hand.
    // The next piece put in the hand comes from the tray: it is scaled by the
    // board's scale, and a refused drop destroys it without giving it back.
    // Cleared by every drop.
    void SetPlaceNew(bool placeNew) { _isPlaceNew = placeNew; }
    // The board's stock holds a joint kind and the anchors carry markers: every
    // drop stops their highlights.
    void SetHasJoint(bool hasJoint) { _hasJoint = hasJoint; }
    Construction* currentPlaceObj() const { return _currentPlaceObj.Get(); }
    bool isPlaceNew() const { return _isPlaceNew; }
    bool hasJoint() const { return _hasJoint; }
    bool isDragging() const { return _isDragging; }
    // The slot under the bar in hand: lit white when free (a release lands there),
    // red when taken; null outside the drop area or while nothing is held.
    Block* nearestBlock() const { return _nearestBlock.Get(); }
    Anchor* nearestAnchor() const { return _nearestAnchor.Get(); }
    // The anchors the joint in hand may go to during this drag.
    const std::vector<engine::Ref<Anchor>>& possibleAnchors() const { return _possibleAnchors; }

    // --- The steps (BeginHold .. Release are made of these).
    // Puts a piece in the hand; a new piece from the tray (isPlaceNew) is scaled by
    // the board's scale.
    void AttachConstruction(Construction* piece);
    // Takes a piece off the board (out of its slot or off its anchor) into the hand.
    void ReClickConstructionHandle(Construction& construction);
    void DragConstructionTo(engine::Vector2 worldPoint);
    // Lights the slot a bar at `point` would land in (see the top of this file).
    void HighlightBar(engine::Vector2 point, Bar* bar);
    // Collects, once per drag, the anchors at the ends of placed bars and lights them.
    void HighlightJoint();
    // Whether the piece in hand may be dropped where it is now.
    bool CheckIfCanPlace();
    void CreatePlaceObj();
    // The drop: places the piece or refuses it (destroyed; a piece from the board
    // is reported returned), then empties the hand.
    void HandlePlaceConstruction();
    // Gives every anchor a copy of the joint marker.
    void PrepareJointHighlight();
    // The placed piece a touch at this world point takes: a clickable joint near it
    // first, else the clickable bar lying along it; never the piece in hand.
    // nullptr when none is near enough.
    Construction* PieceAt(engine::Vector2 world) const;

    // How close a joint must be dropped to an anchor, in world units.
    static constexpr float PLACEABLE_RADIUS = 0.5f;
    // How close a touch must come to pick a piece up, in cells of scale 1: about a
    // fingertip at phone size.
    static constexpr float JOINT_PICK_RADIUS = 0.3f;
    static constexpr float BAR_PICK_RADIUS = 0.22f;  // from the slot's line

    static constexpr const char* DRAG_WOOD = "Bridge_Sound/drag wood";
    static constexpr const char* DROP_WOOD_1 = "Bridge_Sound/drop wood 1";
    static constexpr const char* DROP_WOOD_2 = "Bridge_Sound/drop wood 2";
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

private:
    // PieceAt's lists of the board's pieces, kept between calls so a pick allocates nothing.
    mutable std::vector<Joint*> _pickJoints;
    mutable std::vector<Bar*> _pickBars;
    engine::GameObject& board() const;
    void Drop(bool mayPlace);
    void ClearBarHighlight();

    engine::Component& _owner;
    BoardGrid& _grid;
    Hooks _hooks;

    engine::Ref<Construction> _currentPlaceObj;
    bool _isPlaceNew = false;
    bool _hasJoint = false;
    bool _isDragging = false;
    bool _canPlace = false;
    bool _placeSuccess = false;
    engine::Ref<Block> _nearestBlock;
    engine::Ref<Block> _lastBlock;
    engine::Ref<Anchor> _nearestAnchor;
    float _placeableRadius = PLACEABLE_RADIUS;
    std::vector<engine::Ref<Anchor>> _possibleAnchors;
    bool _alreadyPrepareJointHighlight = false;
};

}  // namespace pw
