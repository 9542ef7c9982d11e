#pragma once
// The grid of one board: its anchors and edge slots, the four orientation lists,
// the start and end of the road, the drop area and the grid lines.
//
// Authored once (BuildObject, InitDefaultBar) and then read by the rest of the
// board: at run time only the slots' occupancy and the anchors' joints change.
// Lives inside its board (the owner component) and works on the owner's object
// and its three child containers.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "puzzle/BlockTypeEnum.h"
#include "puzzle/BoardGeometry.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace pw {

class Anchor;
class AnchorsObj;
class Block;
class BlocksObj;
class GridRenderer;
class Joint;

class BoardGrid {
public:
    explicit BoardGrid(engine::Component& owner) : _owner(owner) {}

    // --- Authoring.
    // The grid's dimensions; BuildObject builds from them. scale is the distance
    // across between anchors (upwards it is scale / 2), yOffset the margin of the
    // drop area all round.
    void SetSize(int width, int height, float scale, float yOffset);
    // Builds anchors, slots and grid lines into the three (empty) child containers,
    // then sorts the slots and sizes the board's drop area and collider. Logs and
    // builds nothing without the containers or with a negative size.
    void BuildObject();
    // Destroys everything in the three containers at once; empties anchors and
    // blocks (the orientation lists are left as they are).
    void ClearObject();
    // Lays every bar found on the board in its nearest slot of its orientation and
    // pins every joint to its nearest anchor; "FixedJointStart"/"FixedJointEnd"
    // joints make that anchor the start/end.
    void InitDefaultBar();
    void SetStart(Anchor* anchor);
    void SetEnd(Anchor* anchor);
    // Template resource paths for an anchor and a slot; a path nobody registered
    // gives a bare object.
    void SetTemplates(std::string anchorTemplate, std::string blockTemplate);

    // --- Run-time set-up.
    // The back-references a saved board leaves out: every occupied slot's bar gets
    // its block, every joint on an anchor its connectedAnchor.
    void LinkPieces();
    // Finds the three child containers again (after the tree below the board changed).
    void FindContainers();
    // Hides or shows the grid-line container.
    void ShowGridLines(bool shown);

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
    static void AddJoint(Anchor* anchor, Joint* joint);
    // The board's drop area in world space: the grid plus yOffset all round (its
    // collider's bounds when it has one).
    engine::Rect GetBounds() const;
    // The slots of one orientation, in blocks order.
    const std::vector<engine::Ref<Block>>& BlocksOf(BlockTypeEnum type) const;
    // Nearest by 2D distance between world positions; ties to the earliest; null
    // when empty. `distance`, when given, receives the distance to the one returned.
    static Block* GetNearestBlock(const std::vector<engine::Ref<Block>>& blocks, engine::Vector2 point);
    static Anchor* GetNearestAnchor(const std::vector<engine::Ref<Anchor>>& anchors, engine::Vector2 point,
                                    float* distance = nullptr);
    // The grid lines drawn by InitRenderer, as their end points in world space.
    std::vector<BoardGeometry::Segment> gridLines() const;

    // --- Queries.
    int width() const { return _width; }
    int height() const { return _height; }
    float scale() const { return _scale; }
    float yOffset() const { return _yOffset; }
    // The size of the drop area, collider and rectangle, set by BuildObject.
    engine::Vector2 size() const { return _size; }
    const std::vector<engine::Ref<Anchor>>& anchors() const { return _anchors; }  // (x, y) at x + y * (width + 1)
    const std::vector<engine::Ref<Block>>& blocks() const { return _blocks; }     // in creation order
    const std::vector<engine::Ref<Block>>& blocksHorizontal() const { return _blocksHorizontal; }
    const std::vector<engine::Ref<Block>>& blocksVertical() const { return _blocksVertical; }
    const std::vector<engine::Ref<Block>>& blocksDiagLeft() const { return _blocksDiagLeft; }
    const std::vector<engine::Ref<Block>>& blocksDiagRight() const { return _blocksDiagRight; }
    Anchor* start() const;
    Anchor* end() const;
    engine::BoxCollider2D* collider() const { return _collider.Get(); }

    static constexpr const char* LINE_MATERIAL = "Materials/LineMaterial";

private:
    engine::GameObject& board() const;
    bool InRange(int x, int y, std::size_t* index) const;

    engine::Component& _owner;
    int _width = 0;
    int _height = 0;
    float _scale = 1.0f;
    float _yOffset = 0.5f;
    engine::Vector2 _size;
    std::vector<engine::Ref<Anchor>> _anchors;
    std::vector<engine::Ref<Block>> _blocks;
    std::vector<engine::Ref<Block>> _blocksHorizontal;
    std::vector<engine::Ref<Block>> _blocksVertical;
    std::vector<engine::Ref<Block>> _blocksDiagLeft;
    std::vector<engine::Ref<Block>> _blocksDiagRight;
    engine::Ref<Anchor> _start;
    engine::Ref<Anchor> _end;
    std::string _anchorPrefab = "Prefabs/Board/Anchor";
    std::string _blockPrefab = "Prefabs/Board/Block";

    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<AnchorsObj> _anchorsObj;
    engine::Ref<BlocksObj> _blocksObj;
    engine::Ref<GridRenderer> _gridRenderer;
    engine::Color _gridColor = engine::Color(1, 1, 1, 1);
    float _gridLineThickness = 0.02f;
    std::string _lineMaterial;
};

}  // namespace pw
