/*
 * Moves one piece at a time from the tray or the board to a slot or anchor, and finds the placed
 * piece under a touch. A hold stores the piece, each drag frame moves it and works out what glows,
 * and the drop settles the piece using what the drag left behind: the lit slot for a bar, the
 * gathered anchors for a joint. Every drop, successful or not, ends by emptying the hand and
 * resetting the drag state. The board hears of it through hooks, and picking works by distance to
 * anchors and slot lines rather than by colliders.
 */
#include "puzzle/PiecePlacement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/BoardGrid.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/SpawnHelpers.h"

namespace pw {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

const std::vector<std::string> PiecePlacement::PlaceWoodSounds = {DROP_WOOD_1, DROP_WOOD_2};

namespace {

// Any hook may be left unset: calling an empty std::function would throw, so an unset one is
// skipped.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// The owner and the grid are kept by reference, so both must outlive this object. The owner's game
// object is asked for at each call of board(), not here.
PiecePlacement::PiecePlacement(engine::Component& owner, BoardGrid& grid, Hooks hooks)
    : _owner(owner), _grid(grid), _hooks(std::move(hooks)) {}

GameObject& PiecePlacement::board() const { return _owner.gameObject(); }

// ---------------------------------------------------------------- the hand

void PiecePlacement::AttachConstruction(Construction* piece) {
    _currentPlaceObj = piece;
    // SetPlaceNew must come before the hold for this to apply. A piece lifted off the board keeps
    // the scale it has: on a board of scale 0.8 a second multiplication would leave it at 0.64.
    if (piece && _isPlaceNew) {
        Vector3 s = piece->transform().localScale();
        piece->transform().SetLocalScale(s * _grid.scale());
    }
    Call(_hooks.playSound, std::string(DRAG_WOOD));
    Call(_hooks.attached);
}

void PiecePlacement::ReClickConstructionHandle(Construction& construction) {
    // The link is held on both sides, in the anchor's list and in the joint, so both are undone
    // together.
    if (auto* joint = dynamic_cast<Joint*>(&construction)) {
        if (Anchor* anchor = joint->connectedAnchor.Get()) std::erase(anchor->joints, Ref<Joint>(joint));
        joint->connectedAnchor.Reset();
    }
    // Freeing the slot lets the bar be dropped back where it came from; CreatePlaceObj refuses an
    // occupied slot.
    if (auto* bar = dynamic_cast<Bar*>(&construction)) {
        if (Block* slot = bar->block.Get()) {
            slot->isOccupied = false;
            slot->bar.Reset();
        }
        bar->block.Reset();
    }
    AttachConstruction(&construction);
}

// Each call adds new markers, so call it once per board. An anchor whose marker could not be made
// stays without one, and the loops that light or stop markers check for that.
void PiecePlacement::PrepareJointHighlight() {
    for (const auto& ref : _grid.anchors()) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        GameObject* marker = engine::Templates::Instantiate(JOINT_HIGHLIGHT, &anchor->transform());
        if (marker) anchor->jointHighlight = EnsureComponent<JointHighlight>(*marker);
    }
}

// ---------------------------------------------------------------- dragging

void PiecePlacement::DragConstructionTo(Vector2 worldPoint) {
    _isDragging = true;
    Construction* piece = _currentPlaceObj.Get();
    if (!piece) return;
    // The raised point, not the finger, also chooses the slot, so the glow matches what the player
    // sees: with the finger at (2, 1) and an offset of 0.5, the slot nearest (2, 1.5) lights.
    Vector2 held{worldPoint.x, worldPoint.y + _grid.yOffset()};
    piece->transform().SetPosition(Vector3(held.x, held.y, 0.0f));
    if (dynamic_cast<Joint*>(piece)) {
        HighlightJoint();
    } else if (auto* bar = dynamic_cast<Bar*>(piece)) {
        HighlightBar(held, bar);
    }
}

void PiecePlacement::HighlightBar(Vector2 point, Bar* bar) {
    if (!bar) return;
    if (!_grid.GetBounds().Contains(point)) {
        // Outside the drop area a release is refused, so nothing may glow: a slot
        // left lit from the last frame inside would promise a landing there.
        _canPlace = false;
        ClearBarHighlight();
        return;
    }
    // This only means the point is inside the drop area. Whether the slot is taken is checked in
    // CreatePlaceObj.
    _canPlace = true;
    const char* effect = ROAD_HORIZONTAL;
    // The look follows orientation and road or connection; a vertical bar has no road look and
    // gets the connection one either way.
    switch (bar->blockType) {
        case BlockTypeEnum::Horizontal: effect = bar->isRoad ? ROAD_HORIZONTAL : CONNECTION_HORIZONTAL; break;
        case BlockTypeEnum::Vertical: effect = CONNECTION_VERTICAL; break;
        case BlockTypeEnum::DiagLeft: effect = bar->isRoad ? ROAD_DIAG_LEFT : CONNECTION_DIAG_LEFT; break;
        case BlockTypeEnum::DiagRight: effect = bar->isRoad ? ROAD_DIAG_RIGHT : CONNECTION_DIAG_RIGHT; break;
    }
    _nearestBlock = BoardGrid::GetNearestBlock(_grid.BlocksOf(bar->blockType), point);
    // On the first frame inside the area there is no earlier slot, so the comparison below finds
    // no change and clears nothing.
    if (!_lastBlock) _lastBlock = _nearestBlock;
    // A board without slots of this orientation has nothing to highlight.
    if (Block* nearest = _nearestBlock.Get()) nearest->Highlight(effect, _grid.scale());
    // The bar has moved to another slot: the old one goes dark and the new one is remembered for
    // the next frame.
    if (_lastBlock.Get() != _nearestBlock.Get()) {
        if (Block* last = _lastBlock.Get()) last->ClearHighlight();
        _lastBlock = _nearestBlock;
    }
}

// Forgets the slots as well as darkening them, so a bar released afterwards has no target until it
// is dragged inside the area again.
void PiecePlacement::ClearBarHighlight() {
    if (Block* slot = _nearestBlock.Get()) slot->ClearHighlight();
    if (Block* slot = _lastBlock.Get()) slot->ClearHighlight();
    _nearestBlock.Reset();
    _lastBlock.Reset();
}

void PiecePlacement::HighlightJoint() {
    // Runs on every drag frame but gathers once; Drop clears the flag for the next drag.
    if (_alreadyPrepareJointHighlight) return;
    _possibleAnchors.clear();
    _alreadyPrepareJointHighlight = true;
    for (Bar* bar : board().GetComponentsInChildren<Bar>()) {
        Block* slot = bar->block.Get();
        if (!slot) continue;
        for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
            if (!anchor) continue;
            // Bars that meet share an anchor, which is listed once: bars A-B and B-C give A, B and
            // C.
            if (std::find(_possibleAnchors.begin(), _possibleAnchors.end(), Ref<Anchor>(anchor)) ==
                _possibleAnchors.end())
                _possibleAnchors.push_back(anchor);
        }
    }
    Construction* piece = _currentPlaceObj.Get();
    for (const auto& ref : _possibleAnchors) {
        Anchor* anchor = ref.Get();
        if (anchor && anchor->jointHighlight && piece) anchor->jointHighlight->Highlight(piece->id);
    }
}

// ---------------------------------------------------------------- the drop

bool PiecePlacement::CheckIfCanPlace() {
    Construction* piece = _currentPlaceObj.Get();
    if (!piece) return false;
    // A bar relies on the last HighlightBar, while a joint is measured here from where it now
    // floats.
    if (!dynamic_cast<Joint*>(piece)) return _canPlace;
    float distance = 0.0f;
    Anchor* nearest = BoardGrid::GetNearestAnchor(_possibleAnchors, piece->transform().position().xy(), &distance);
    _nearestAnchor = nearest;
    // The null test comes first because the distance means nothing without an anchor. The radius
    // is in world units and does not grow with the board: 0.5 is accepted, 0.6 refused.
    return nearest && distance <= _placeableRadius;
}

void PiecePlacement::CreatePlaceObj() {
    Construction* piece = _currentPlaceObj.Get();
    if (!piece) return;
    if (auto* joint = dynamic_cast<Joint*>(piece)) {
        // Set by CheckIfCanPlace, which must therefore run first.
        Anchor* target = _nearestAnchor.Get();
        if (!target) {
            _placeSuccess = false;
            return;
        }
        joint->transform().SetPosition(target->transform().position());
        // Leaves any earlier anchor before joining the new one, so the joint is not listed by
        // both.
        if (Anchor* previous = joint->connectedAnchor.Get()) std::erase(previous->joints, Ref<Joint>(joint));
        target->joints.push_back(joint);
        joint->connectedAnchor = target;
        _placeSuccess = true;
    } else if (auto* bar = dynamic_cast<Bar*>(piece)) {
        Block* slot = _nearestBlock.Get();
        if (!slot || slot->isOccupied) {
            _placeSuccess = false;
            return;
        }
        slot->AddBar(bar);
        engine::Templates::Instantiate(BUILD_FX, slot->transform().position());
        _placeSuccess = true;
        if (bar->isRoad) Call(_hooks.roadChanged);
        // With two sounds the index must be 0 or 1, so this relies on Range leaving out its upper
        // bound.
        Call(_hooks.playSound, PlaceWoodSounds[static_cast<std::size_t>(
                                   engine::Random::Range(0, static_cast<int>(PlaceWoodSounds.size())))]);
    }
    if (_isPlaceNew) Call(_hooks.placedNew, *piece);
}

void PiecePlacement::HandlePlaceConstruction() { Drop(true); }

void PiecePlacement::Cancel() {
    // With an empty hand a cancel does nothing, not even dropEnded, whereas a release still runs
    // Drop to its end.
    if (!_currentPlaceObj) return;
    Drop(false);
}

void PiecePlacement::Drop(bool mayPlace) {
    Construction* piece = _currentPlaceObj.Get();
    if (mayPlace && CheckIfCanPlace()) CreatePlaceObj();
    if (!_placeSuccess) {
        // Reported before the piece is destroyed, because the hook receives the piece itself.
        if (!_isPlaceNew && piece) Call(_hooks.returned, *piece);
        if (piece) engine::DestroyImmediate(&piece->gameObject());
        Call(_hooks.roadChanged);
    }
    // The candidates are gathered again on the next drag whatever the stock holds:
    // a joint picked up from the board must see the bars placed since.
    _alreadyPrepareJointHighlight = false;
    if (_hasJoint) {
        for (const auto& ref : _possibleAnchors) {
            Anchor* anchor = ref.Get();
            if (anchor && anchor->jointHighlight) anchor->jointHighlight->StopHighlight();
        }
    }
    // Must follow CreatePlaceObj, which takes its target slot from the reference reset here.
    ClearBarHighlight();
    _currentPlaceObj.Reset();
    _canPlace = false;
    _isDragging = false;
    _placeSuccess = false;
    _isPlaceNew = false;
    // Comes last, so a listener finds the hand empty and may start a new hold without the resets
    // above wiping it.
    Call(_hooks.dropEnded);
}

// ---------------------------------------------------------------- picking

namespace {
// Projects p onto the line and clamps to the ends. For a (0, 0), b (2, 0) and p (3, 1), t is 6 / 4
// = 1.5, clamped to 1, so the distance is measured to b: about 1.41. A segment of no length gives
// t = 0 instead of a division by zero.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float lengthSquared = ab.sqrMagnitude();
    float t = lengthSquared > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}
}  // namespace

Construction* PiecePlacement::PieceAt(Vector2 world) const {
    // Placed pieces keep their colliders off until Go, so touches find them by
    // where they lie.
    const Construction* inHand = _currentPlaceObj.Get();
    // Pick radii grow with the board: at scale 2 a joint is taken within 0.6 and a bar within
    // 0.44.
    const float reach = _grid.scale();
    Construction* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Asked on every frame a finger moves: one walk over the board finds both kinds.
    std::vector<Joint*>& joints = _pickJoints;
    std::vector<Bar*>& bars = _pickBars;
    // The lists hold plain pointers that are good for this call alone, since pieces may be
    // destroyed between calls.
    joints.clear();
    bars.clear();
    board().Visit(
        [&](engine::GameObject& go) {
            go.ForEachComponent<Joint>([&](Joint& joint) { joints.push_back(&joint); });
            go.ForEachComponent<Bar>([&](Bar& bar) { bars.push_back(&bar); });
            return true;
        },
        false);
    // Joints sit on the ends of bars, so a touch near an anchor means the joint.
    for (Joint* joint : joints) {
        if (joint == inHand || !joint->isClickable) continue;
        float d = Vector2::Distance(joint->transform().position().xy(), world);
        if (d <= JOINT_PICK_RADIUS * reach && d < bestDistance) {
            best = joint;
            bestDistance = d;
        }
    }
    // Any joint within reach wins, even over a closer bar: at scale 1 a joint 0.25 away beats a
    // bar 0.05 away.
    if (best) return best;
    for (Bar* bar : bars) {
        Block* slot = bar->block.Get();
        if (bar == inHand || !bar->isClickable || !slot) continue;
        Anchor* a = slot->anchorStart.Get();
        Anchor* b = slot->anchorEnd.Get();
        if (!a || !b) continue;
        float d = DistanceToSegment(world, a->transform().position().xy(), b->transform().position().xy());
        if (d <= BAR_PICK_RADIUS * reach && d < bestDistance) {
            best = bar;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace pw
