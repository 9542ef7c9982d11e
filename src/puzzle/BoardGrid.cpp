/*
 * Spawns a board's anchors, edge slots and grid lines as child objects, then answers lookups by
 * cell, by orientation or by nearest position. BuildObject fills the anchor array first because
 * slots look their end anchors up in it, and then sorts the slots into four orientation lists.
 * InitDefaultBar depends on those lists to match bars to slots, so it has to run after a build and
 * after the pieces have been placed. Pieces and containers are held through Ref and tested for
 * null before use, since the objects behind them can be absent.
 */
#include "puzzle/BoardGrid.h"

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/Anchor.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/SpawnHelpers.h"

namespace pw {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Str;
using engine::Vector2;
using engine::Vector3;

namespace {

// Linear scan that skips empty references. The strict comparison keeps the earliest candidate on a
// tie: distances 2, 1, 1 return the second entry. A null result means the list held nothing
// usable.
template <class T>
T* NearestTo(const std::vector<Ref<T>>& candidates, Vector2 point, float* distance) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : candidates) {
        T* c = ref.Get();
        if (!c) continue;
        float d = Vector2::Distance(c->transform().position().xy(), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    // Written even when nothing was found. The value is then the largest float, so a caller
    // comparing it with a reach limit sees it as out of reach.
    if (distance) *distance = bestDistance;
    return best;
}

}  // namespace

GameObject& BoardGrid::board() const { return _owner.gameObject(); }

// Only stores the numbers; existing anchors are not moved or re-indexed. The width is also the row
// stride used by InRange, so a change has to be followed by BuildObject: going from width 2 to 3
// moves the index of (0, 1) from 3 to 4.
void BoardGrid::SetSize(int width, int height, float scale, float yOffset) {
    _width = width;
    _height = height;
    _scale = scale;
    _yOffset = yOffset;
}

void BoardGrid::SetStart(Anchor* anchor) { _start = anchor; }
void BoardGrid::SetEnd(Anchor* anchor) { _end = anchor; }
Anchor* BoardGrid::start() const { return _start.Get(); }
Anchor* BoardGrid::end() const { return _end.Get(); }

void BoardGrid::SetTemplates(std::string anchorTemplate, std::string blockTemplate) {
    _anchorPrefab = std::move(anchorTemplate);
    _blockPrefab = std::move(blockTemplate);
}

// ---------------------------------------------------------------- authoring

void BoardGrid::FindContainers() {
    // All four references are overwritten, so one whose component is no longer found becomes empty
    // instead of keeping its earlier value. The collider is looked up on the board itself, the
    // other three among its children.
    _collider = board().GetComponent<engine::BoxCollider2D>();
    _anchorsObj = board().GetComponentInChildren<AnchorsObj>();
    _blocksObj = board().GetComponentInChildren<BlocksObj>();
    _gridRenderer = board().GetComponentInChildren<GridRenderer>();
}

void BoardGrid::BuildObject() {
    FindContainers();
    // Both checks come before the lists are cleared, so a refused build leaves the previous
    // anchors and slots in place.
    if (!_anchorsObj || !_blocksObj || !_gridRenderer) {
        Log::Warning(Str("Board ", board().name(),
                         ": BuildObject needs its anchors, slots and grid-line containers; nothing built"));
        return;
    }
    if (_width < 0 || _height < 0) {
        Log::Warning(Str("Board ", board().name(), ": invalid size ", _width, "x", _height, "; nothing built"));
        return;
    }
    _blocks.clear();
    // Sized up front because the loop below runs column by column while the array is stored row by
    // row. With width 2 and height 1 there are 6 entries, and the second anchor made, (0, 1), goes
    // to index 3.
    _anchors.assign(static_cast<std::size_t>(BoardGeometry::AnchorCount(_width, _height)), nullptr);

    engine::Transform& anchorParent = _anchorsObj->transform();
    for (int x = 0; x <= _width; ++x) {
        for (int y = 0; y <= _height; ++y) {
            GameObject* go = SpawnOrBare(_anchorPrefab, &anchorParent);
            go->SetName(BoardGeometry::AnchorName(board().name(), x, y));
            go->transform().SetLocalPosition(BoardGeometry::AnchorPosition(x, y, _width, _height, _scale));
            Anchor* anchor = EnsureComponent<Anchor>(*go);
            anchor->posX = x;
            anchor->posY = y;
            SetAnchor(x, y, anchor);
        }
    }

    engine::Transform& blockParent = _blocksObj->transform();
    for (const auto& layout : BoardGeometry::SlotsInOrder(_width, _height)) {
        GameObject* go = SpawnOrBare(_blockPrefab, &blockParent);
        go->SetName(BoardGeometry::SlotName(layout.type, layout.x, layout.y));
        Block* slot = EnsureComponent<Block>(*go);
        slot->blockType = layout.type;
        // Needs the anchor loop to be complete: a slot's ends may lie in any column or row next to
        // it, and GetAnchor would give null for an entry not yet filled.
        slot->anchorStart = GetAnchor(layout.anchorStart.x, layout.anchorStart.y);
        slot->anchorEnd = GetAnchor(layout.anchorEnd.x, layout.anchorEnd.y);
        slot->size = BoardGeometry::SlotSize(layout.type, _scale);
        go->transform().SetLocalPosition(
            BoardGeometry::SlotPosition(layout.type, layout.x, layout.y, _width, _height, _scale));
        _blocks.push_back(slot);
    }

    InitRenderer();
    // Has to follow the slot loop, since it sorts what _blocks holds at this moment.
    InitBlock();
    _size = BoardGeometry::BoardSize(_width, _height, _scale, _yOffset);
    // The collider is optional. The size is kept in _size as well, which GetBounds falls back on
    // when there is no collider.
    if (engine::BoxCollider2D* box = _collider.Get()) box->SetSize(_size);
}

void BoardGrid::ClearObject() {
    FindContainers();
    for (engine::Transform* container :
         {_anchorsObj ? &_anchorsObj->transform() : nullptr, _blocksObj ? &_blocksObj->transform() : nullptr,
          _gridRenderer ? &_gridRenderer->transform() : nullptr}) {
        if (!container) continue;
        // Counts down because children are destroyed at once: removing the last one leaves the
        // lower indices valid, while counting up would skip every other child.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            if (engine::Transform* child = container->GetChild(i)) engine::DestroyImmediate(&child->gameObject());
        }
    }
    _blocks.clear();
    _anchors.clear();
}

// Matching is by world position, so bars and joints must already stand where they belong. A bar is
// only compared with slots of its own orientation, which keeps it out of a closer slot of another
// one. The bar's own link back to its slot is not set here; LinkPieces does that.
void BoardGrid::InitDefaultBar() {
    for (Bar* bar : board().GetComponentsInChildren<Bar>()) {
        if (Block* slot = GetNearestBlock(BlocksOf(bar->blockType), bar->transform().position().xy())) {
            slot->bar = bar;
            slot->isOccupied = true;
        }
    }
    auto raw = board().GetComponentsInChildren<Anchor>();
    // Wrapped in Ref because GetNearestAnchor takes the same list type as the stored anchors.
    std::vector<Ref<Anchor>> boardAnchors(raw.begin(), raw.end());
    for (Joint* joint : board().GetComponentsInChildren<Joint>()) {
        Anchor* anchor = GetNearestAnchor(boardAnchors, joint->transform().position().xy());
        if (!anchor) continue;
        Log::Info(Str("Joint: ", joint->gameObject().name(), " - Nearest Anchor: ", anchor->gameObject().name()));
        const std::string& name = joint->gameObject().name();
        // The start and end follow from the joint's object name alone. A later SetStart or SetEnd
        // replaces what is found here.
        if (name == "FixedJointStart") _start = anchor;
        if (name == "FixedJointEnd") _end = anchor;
        anchor->joints.push_back(joint);
        // The link is made in both directions: the anchor lists the joint, and the joint knows its
        // anchor.
        joint->connectedAnchor = anchor;
    }
}

// ---------------------------------------------------------------- run-time set-up

void BoardGrid::LinkPieces() {
    for (const auto& ref : _blocks) {
        Block* slot = ref.Get();
        // A slot whose bar reference is set but which is not marked occupied is left alone.
        if (slot && slot->isOccupied && slot->bar) slot->bar->block = slot;
    }
    for (const auto& ref : _anchors) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        for (const auto& joint : anchor->joints) {
            if (joint) joint->connectedAnchor = anchor;
        }
    }
}

void BoardGrid::ShowGridLines(bool shown) {
    if (GridRenderer* grid = _gridRenderer.Get()) grid->gameObject().SetActive(shown);
}

// ---------------------------------------------------------------- grid

void BoardGrid::InitBlock() {
    _blocksHorizontal = {};
    _blocksVertical = {};
    _blocksDiagLeft = {};
    _blocksDiagRight = {};
    // The reserved numbers are only a starting capacity, not a limit. A 3x3 board has 3 * 4 = 12
    // horizontal and 4 * 3 = 12 vertical slots, so the vertical list grows past its 10.
    _blocksHorizontal.reserve(20);
    _blocksVertical.reserve(10);
    _blocksDiagLeft.reserve(10);
    _blocksDiagRight.reserve(10);
    for (const auto& ref : _blocks) {
        Block* slot = ref.Get();
        if (!slot) continue;
        switch (slot->blockType) {
            case BlockTypeEnum::Horizontal: _blocksHorizontal.push_back(slot); break;
            case BlockTypeEnum::Vertical: _blocksVertical.push_back(slot); break;
            case BlockTypeEnum::DiagLeft: _blocksDiagLeft.push_back(slot); break;
            case BlockTypeEnum::DiagRight: _blocksDiagRight.push_back(slot); break;
        }
    }
}

const std::vector<Ref<Block>>& BoardGrid::BlocksOf(BlockTypeEnum type) const {
    switch (type) {
        case BlockTypeEnum::Horizontal: return _blocksHorizontal;
        case BlockTypeEnum::Vertical: return _blocksVertical;
        case BlockTypeEnum::DiagLeft: return _blocksDiagLeft;
        case BlockTypeEnum::DiagRight: return _blocksDiagRight;
    }
    // Reached only for a value outside the four enumerators; the function returns a reference, so
    // it needs some list to give back.
    return _blocksHorizontal;
}

void BoardGrid::InitRenderer() {
    _lineMaterial = LINE_MATERIAL;
    for (const auto& line : BoardGeometry::GridLines(board().transform().position().xy(), _width, _height, _scale)) {
        CreateLineRenderer(line.a, line.b);
    }
}

void BoardGrid::CreateLineRenderer(Vector2 pointA, Vector2 pointB) {
    // Made at the world origin and moved under the container keeping its world
    // placement, so points in its own coordinates are world points of the board as
    // it stands now, and the lines travel with the board afterwards.
    GameObject* go = GameObject::Create("Line");
    if (_gridRenderer) go->transform().SetParent(&_gridRenderer->transform(), true);
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = _gridLineThickness;
    line->endWidth = _gridLineThickness;
    line->startColor = _gridColor;
    line->endColor = _gridColor;
    line->SetPositions({Vector3(pointA.x, pointA.y, 0.0f), Vector3(pointB.x, pointB.y, 0.0f)});
}

std::vector<BoardGeometry::Segment> BoardGrid::gridLines() const {
    std::vector<BoardGeometry::Segment> out;
    if (!_gridRenderer) return out;
    for (engine::LineRenderer* line : _gridRenderer->gameObject().GetComponentsInChildren<engine::LineRenderer>()) {
        // A Segment has room for two end points, so a line with any other number of points is left
        // out.
        if (line->positionCount() != 2) continue;
        engine::Transform& t = line->transform();
        // The stored points are in the line's own coordinates. Transforming them on each call
        // gives the position of the board as it is now, even if it moved after the lines were
        // drawn.
        out.push_back({t.TransformPoint(line->GetPosition(0).xy()), t.TransformPoint(line->GetPosition(1).xy())});
    }
    return out;
}

bool BoardGrid::InRange(int x, int y, std::size_t* index) const {
    // Only the combined index is checked, as the board files were authored against.
    long i = static_cast<long>(x) + static_cast<long>(y) * (_width + 1);
    // With width 2 and height 1 there are 6 anchors: (2, 1) gives 2 + 1 * 3 = 5 and passes, (0, 2)
    // gives 6 and is refused. The index is written only on success.
    if (i < 0 || i >= static_cast<long>(_anchors.size())) return false;
    *index = static_cast<std::size_t>(i);
    return true;
}

Anchor* BoardGrid::GetAnchor(int x, int y) const {
    std::size_t index = 0;
    if (!InRange(x, y, &index)) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return nullptr;
    }
    // Can still be null without a warning, when the cell is in range but its entry is empty.
    return _anchors[index].Get();
}

void BoardGrid::SetAnchor(int x, int y, Anchor* anchor) {
    std::size_t index = 0;
    if (!InRange(x, y, &index)) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return;
    }
    _anchors[index] = anchor;
}

void BoardGrid::AddJoint(int x, int y, Joint* joint) {
    std::size_t index = 0;
    // An index out of range and an empty entry end in the same warning, and the joint is then not
    // added anywhere.
    Anchor* anchor = InRange(x, y, &index) ? _anchors[index].Get() : nullptr;
    if (!anchor) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return;
    }
    anchor->joints.push_back(joint);
}

void BoardGrid::AddJoint(Anchor* anchor, Joint* joint) {
    if (!anchor || !joint) return;
    anchor->joints.push_back(joint);
    joint->connectedAnchor = anchor;
}

engine::Rect BoardGrid::GetBounds() const {
    if (const engine::BoxCollider2D* box = _collider.Get()) return box->bounds();
    // Without a collider the area is rebuilt from the stored size and the board's world scale. The
    // absolute values keep a mirrored board from getting a negative width: size 4x3 at scale (-2,
    // 1) centred on (10, 5) gives an 8x3 rectangle with its corner at (6, 3.5).
    Vector3 centre = board().transform().position();
    Vector3 lossy = board().transform().lossyScale();
    float w = _size.x * std::abs(lossy.x);
    float h = _size.y * std::abs(lossy.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

Block* BoardGrid::GetNearestBlock(const std::vector<Ref<Block>>& list, Vector2 point) {
    return NearestTo(list, point, nullptr);
}

Anchor* BoardGrid::GetNearestAnchor(const std::vector<Ref<Anchor>>& list, Vector2 point, float* distance) {
    return NearestTo(list, point, distance);
}

}  // namespace pw
