#include "puzzle/PuzzleObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/Bar.h"
#include "puzzle/BeamTrailEffect.h"
#include "puzzle/Block.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/Construction.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/JointHighlight.h"
#include "puzzle/Portal.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "common/ISoundPlayer.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/StartPosition.h"

namespace pw {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Str;
using engine::Vector2;
using engine::Vector3;

const std::vector<std::string> PuzzleObject::PlaceWoodSounds = {DROP_WOOD_1, DROP_WOOD_2};

namespace {

// A copy of the template at `path` under `parent`, or a bare object when no such
// template is registered: a board file may rely on the board's own defaults.
GameObject* Spawn(const std::string& path, engine::Transform* parent) {
    if (!path.empty() && engine::Templates::Exists(path)) return engine::Templates::Instantiate(path, parent);
    return GameObject::Create("GameObject", parent);
}

template <class T>
T* EnsureComponent(GameObject& go) {
    if (T* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}

template <class T>
T* NearestTo(const std::vector<Ref<T>>& candidates, Vector2 point, float* distance = nullptr) {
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
    if (distance) *distance = bestDistance;
    return best;
}

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& raw) {
    return std::vector<Ref<T>>(raw.begin(), raw.end());
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void PuzzleObject::Awake() {
    BaseController::Awake();
    _collider = gameObject().GetComponent<engine::BoxCollider2D>();
    FindContainers();
    startPosition = gameObject().GetComponentInChildren<StartPosition>(true);
    checkPoint = gameObject().GetComponentInChildren<CheckPoint>(true);
    // Bars meet on shared pins and would push each other apart there.
    engine::Physics2D::IgnoreLayerCollision(Bar::LAYER, Bar::LAYER, true);
}

void PuzzleObject::Start() {
    BaseController::Start();
    EnsureSetUp();
}

void PuzzleObject::EnsureSetUp() {
    if (_isSetUp) return;
    _isSetUp = true;
    Ref<PuzzleObject> self(this);
    if (CheckPoint* goal = checkPoint.Get()) {
        goal->OnCollisionWithCharacter.Add([self] {
            if (PuzzleObject* board = self.Get()) board->Win();
        });
    }
    auto reclick = [self](Construction& c) {
        if (PuzzleObject* board = self.Get()) board->ReClickConstructionHandle(c);
    };
    // Pieces the level placed: pick-up wiring and slot back-references.
    // Authored pieces hold still until the board runs.
    for (Bar* bar : gameObject().GetComponentsInChildren<Bar>()) {
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetIsKinematic(true);
        if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(false);
        if (bar->isClickable) bar->ClickAction.Add(reclick);
    }
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) {
        joint->Prepare();
        if (joint->isClickable) joint->ClickAction.Add(reclick);
    }
    for (const auto& ref : blocks) {
        Block* slot = ref.Get();
        if (slot && slot->isOccupied && slot->bar) slot->bar->block = slot;
    }
    for (const auto& ref : anchors) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        for (const auto& joint : anchor->joints) {
            if (joint) joint->connectedAnchor = anchor;
        }
    }
    _portals = Refs(gameObject().GetComponentsInChildren<Portal>());
}

void PuzzleObject::OnEnable() {
    // Deactivating the board stops its routines; a search left half done goes on.
    if (MPathFinder && MPathFinder->Status() == PathFinderStatus::RUNNING) StartRoadStepping();
}

// ---------------------------------------------------------------- authoring

void PuzzleObject::FindContainers() {
    _anchorsObj = gameObject().GetComponentInChildren<AnchorsObj>();
    _blocksObj = gameObject().GetComponentInChildren<BlocksObj>();
    _gridRenderer = gameObject().GetComponentInChildren<GridRenderer>();
}

void PuzzleObject::BuildObject() {
    FindContainers();
    if (!_anchorsObj || !_blocksObj || !_gridRenderer) {
        Log::Warning(Str("Board ", gameObject().name(),
                         ": BuildObject needs its anchors, slots and grid-line containers; nothing built"));
        return;
    }
    if (width < 0 || height < 0) {
        Log::Warning(Str("Board ", gameObject().name(), ": invalid size ", width, "x", height, "; nothing built"));
        return;
    }
    blocks.clear();
    anchors.assign(static_cast<std::size_t>(BoardGeometry::AnchorCount(width, height)), nullptr);

    engine::Transform& anchorParent = _anchorsObj->transform();
    for (int x = 0; x <= width; ++x) {
        for (int y = 0; y <= height; ++y) {
            GameObject* go = Spawn(anchorPrefab, &anchorParent);
            go->SetName(BoardGeometry::AnchorName(gameObject().name(), x, y));
            go->transform().SetLocalPosition(BoardGeometry::AnchorPosition(x, y, width, height, scale));
            Anchor* anchor = EnsureComponent<Anchor>(*go);
            anchor->posX = x;
            anchor->posY = y;
            SetAnchor(x, y, anchor);
        }
    }

    engine::Transform& blockParent = _blocksObj->transform();
    for (const auto& layout : BoardGeometry::SlotsInOrder(width, height)) {
        GameObject* go = Spawn(blockPrefab, &blockParent);
        go->SetName(BoardGeometry::SlotName(layout.type, layout.x, layout.y));
        Block* slot = EnsureComponent<Block>(*go);
        slot->blockType = layout.type;
        slot->anchorStart = GetAnchor(layout.anchorStart.x, layout.anchorStart.y);
        slot->anchorEnd = GetAnchor(layout.anchorEnd.x, layout.anchorEnd.y);
        slot->size = BoardGeometry::SlotSize(layout.type, scale);
        go->transform().SetLocalPosition(BoardGeometry::SlotPosition(layout.type, layout.x, layout.y, width, height, scale));
        blocks.push_back(slot);
    }

    InitRenderer();
    InitBlock();
    size = BoardGeometry::BoardSize(width, height, scale, yOffset);
    _collider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (engine::BoxCollider2D* box = _collider.Get()) box->SetSize(size);
}

void PuzzleObject::ClearObject() {
    FindContainers();
    for (engine::Transform* container :
         {_anchorsObj ? &_anchorsObj->transform() : nullptr, _blocksObj ? &_blocksObj->transform() : nullptr,
          _gridRenderer ? &_gridRenderer->transform() : nullptr}) {
        if (!container) continue;
        for (int i = container->childCount() - 1; i >= 0; --i) {
            if (engine::Transform* child = container->GetChild(i)) engine::DestroyImmediate(&child->gameObject());
        }
    }
    blocks.clear();
    anchors.clear();
}

void PuzzleObject::InitDefaultBar() {
    for (Bar* bar : gameObject().GetComponentsInChildren<Bar>()) {
        const std::vector<Ref<Block>>* list = &blocksHorizontal;
        switch (bar->blockType) {
            case BlockTypeEnum::Horizontal: list = &blocksHorizontal; break;
            case BlockTypeEnum::Vertical: list = &blocksVertical; break;
            case BlockTypeEnum::DiagLeft: list = &blocksDiagLeft; break;
            case BlockTypeEnum::DiagRight: list = &blocksDiagRight; break;
        }
        if (Block* slot = GetNearestBlock(*list, bar->transform().position().xy())) {
            slot->bar = bar;
            slot->isOccupied = true;
        }
    }
    auto boardAnchors = Refs(gameObject().GetComponentsInChildren<Anchor>());
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) {
        Anchor* anchor = GetNearestAnchor(boardAnchors, joint->transform().position().xy());
        if (!anchor) continue;
        Log::Info(Str("Joint: ", joint->gameObject().name(), " - Nearest Anchor: ", anchor->gameObject().name()));
        const std::string& name = joint->gameObject().name();
        if (name == "FixedJointStart") start = anchor;
        if (name == "FixedJointEnd") end = anchor;
        anchor->joints.push_back(joint);
        joint->connectedAnchor = anchor;
    }
}

// ---------------------------------------------------------------- grid

void PuzzleObject::InitBlock() {
    blocksHorizontal = {};
    blocksVertical = {};
    blocksDiagLeft = {};
    blocksDiagRight = {};
    blocksHorizontal.reserve(20);
    blocksVertical.reserve(10);
    blocksDiagLeft.reserve(10);
    blocksDiagRight.reserve(10);
    for (const auto& ref : blocks) {
        Block* slot = ref.Get();
        if (!slot) continue;
        switch (slot->blockType) {
            case BlockTypeEnum::Horizontal: blocksHorizontal.push_back(slot); break;
            case BlockTypeEnum::Vertical: blocksVertical.push_back(slot); break;
            case BlockTypeEnum::DiagLeft: blocksDiagLeft.push_back(slot); break;
            case BlockTypeEnum::DiagRight: blocksDiagRight.push_back(slot); break;
        }
    }
}

void PuzzleObject::InitRenderer() {
    _lineMaterial = LINE_MATERIAL;
    for (const auto& line : BoardGeometry::GridLines(transform().position().xy(), width, height, scale)) {
        CreateLineRenderer(line.a, line.b);
    }
}

void PuzzleObject::CreateLineRenderer(Vector2 pointA, Vector2 pointB) {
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

std::vector<BoardGeometry::Segment> PuzzleObject::gridLines() const {
    std::vector<BoardGeometry::Segment> out;
    if (!_gridRenderer) return out;
    for (engine::LineRenderer* line : _gridRenderer->gameObject().GetComponentsInChildren<engine::LineRenderer>()) {
        if (line->positionCount() != 2) continue;
        engine::Transform& t = line->transform();
        out.push_back({t.TransformPoint(line->GetPosition(0).xy()), t.TransformPoint(line->GetPosition(1).xy())});
    }
    return out;
}

Anchor* PuzzleObject::GetAnchor(int x, int y) const {
    long index = static_cast<long>(x) + static_cast<long>(y) * (width + 1);
    if (index < 0 || index >= static_cast<long>(anchors.size())) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return nullptr;
    }
    return anchors[static_cast<std::size_t>(index)].Get();
}

void PuzzleObject::SetAnchor(int x, int y, Anchor* anchor) {
    long index = static_cast<long>(x) + static_cast<long>(y) * (width + 1);
    if (index < 0 || index >= static_cast<long>(anchors.size())) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return;
    }
    anchors[static_cast<std::size_t>(index)] = anchor;
}

void PuzzleObject::AddJoint(int x, int y, Joint* joint) {
    long index = static_cast<long>(x) + static_cast<long>(y) * (width + 1);
    Anchor* anchor = index >= 0 && index < static_cast<long>(anchors.size())
                         ? anchors[static_cast<std::size_t>(index)].Get()
                         : nullptr;
    if (!anchor) {
        Log::Warning(Str("Invalid anchor position: {", x, ",", y, "}"));
        return;
    }
    anchor->joints.push_back(joint);
}

void PuzzleObject::AddJoint(Anchor* anchor, Joint* joint) {
    if (!anchor || !joint) return;
    anchor->joints.push_back(joint);
    joint->connectedAnchor = anchor;
}

engine::Rect PuzzleObject::GetBounds() const {
    if (const engine::BoxCollider2D* box = _collider.Get()) return box->bounds();
    Vector3 centre = transform().position();
    Vector3 lossy = transform().lossyScale();
    float w = size.x * std::abs(lossy.x);
    float h = size.y * std::abs(lossy.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

// ---------------------------------------------------------------- placing

Block* PuzzleObject::GetNearestBlock(const std::vector<Ref<Block>>& list, Vector2 point) {
    return NearestTo(list, point);
}

Anchor* PuzzleObject::GetNearestAnchor(const std::vector<Ref<Anchor>>& list, Vector2 point) {
    return NearestTo(list, point);
}

void PuzzleObject::AttachConstruction(Construction* bar) {
    currentPlaceObj = bar;
    if (bar && isPlaceNew) {
        Vector3 s = bar->transform().localScale();
        bar->transform().SetLocalScale(s * scale);
    }
    PlaySound(DRAG_WOOD);
    AttachContructionAction.Raise();
}

void PuzzleObject::ReClickConstructionHandle(Construction& construction) {
    if (auto* joint = dynamic_cast<Joint*>(&construction)) {
        if (Anchor* anchor = joint->connectedAnchor.Get()) std::erase(anchor->joints, Ref<Joint>(joint));
        joint->connectedAnchor.Reset();
    }
    if (auto* bar = dynamic_cast<Bar*>(&construction)) {
        if (Block* slot = bar->block.Get()) {
            slot->isOccupied = false;
            slot->bar.Reset();
        }
        bar->block.Reset();
    }
    AttachConstruction(&construction);
}

void PuzzleObject::PrepareJointHighlight() {
    for (const auto& ref : anchors) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        GameObject* marker = engine::Templates::Instantiate(JOINT_HIGHLIGHT, &anchor->transform());
        if (marker) anchor->jointHighlight = EnsureComponent<JointHighlight>(*marker);
    }
}

void PuzzleObject::DragConstructionTo(Vector2 worldPoint) {
    _isDragging = true;
    Construction* piece = currentPlaceObj.Get();
    if (!piece) return;
    Vector2 held{worldPoint.x, worldPoint.y + yOffset};
    piece->transform().SetPosition(Vector3(held.x, held.y, 0.0f));
    if (dynamic_cast<Joint*>(piece)) {
        HighlightJoint();
    } else if (auto* bar = dynamic_cast<Bar*>(piece)) {
        HighlightBar(held, bar);
    }
}

void PuzzleObject::HighlightBar(Vector2 point, Bar* bar) {
    if (!bar) return;
    if (!GetBounds().Contains(point)) {
        _canPlace = false;
        return;
    }
    _canPlace = true;
    const std::vector<Ref<Block>>* list = &blocksHorizontal;
    const char* effect = ROAD_HORIZONTAL;
    switch (bar->blockType) {
        case BlockTypeEnum::Horizontal:
            list = &blocksHorizontal;
            effect = bar->isRoad ? ROAD_HORIZONTAL : CONNECTION_HORIZONTAL;
            break;
        case BlockTypeEnum::Vertical:
            list = &blocksVertical;
            effect = CONNECTION_VERTICAL;
            break;
        case BlockTypeEnum::DiagLeft:
            list = &blocksDiagLeft;
            effect = bar->isRoad ? ROAD_DIAG_LEFT : CONNECTION_DIAG_LEFT;
            break;
        case BlockTypeEnum::DiagRight:
            list = &blocksDiagRight;
            effect = bar->isRoad ? ROAD_DIAG_RIGHT : CONNECTION_DIAG_RIGHT;
            break;
    }
    _nearestBlock = GetNearestBlock(*list, point);
    if (!_lastBlock) _lastBlock = _nearestBlock;
    // A board without slots of this orientation has nothing to highlight.
    if (Block* nearest = _nearestBlock.Get()) nearest->Highlight(effect, scale);
    if (_lastBlock.Get() != _nearestBlock.Get()) {
        if (Block* last = _lastBlock.Get()) last->ClearHighlight();
        _lastBlock = _nearestBlock;
    }
}

void PuzzleObject::HighlightJoint() {
    if (_alreadyPrepareJointHighlight) return;
    _possibleAnchors.clear();
    _alreadyPrepareJointHighlight = true;
    _bars = Refs(gameObject().GetComponentsInChildren<Bar>());
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        Block* slot = bar ? bar->block.Get() : nullptr;
        if (!slot) continue;
        for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
            if (!anchor) continue;
            if (std::find(_possibleAnchors.begin(), _possibleAnchors.end(), Ref<Anchor>(anchor)) ==
                _possibleAnchors.end())
                _possibleAnchors.push_back(anchor);
        }
    }
    Construction* piece = currentPlaceObj.Get();
    for (const auto& ref : _possibleAnchors) {
        Anchor* anchor = ref.Get();
        if (anchor && anchor->jointHighlight && piece) anchor->jointHighlight->Highlight(piece->id);
    }
}

bool PuzzleObject::CheckIfCanPlace() {
    Construction* piece = currentPlaceObj.Get();
    if (!piece) return false;
    if (!dynamic_cast<Joint*>(piece)) return _canPlace;
    float distance = 0.0f;
    Anchor* nearest = NearestTo(_possibleAnchors, piece->transform().position().xy(), &distance);
    _nearestAnchor = nearest;
    return nearest && distance <= _placeableRadius;
}

void PuzzleObject::CreatePlaceObj() {
    Construction* piece = currentPlaceObj.Get();
    if (!piece) return;
    if (auto* joint = dynamic_cast<Joint*>(piece)) {
        Anchor* target = _nearestAnchor.Get();
        if (!target) {
            _placeSuccess = false;
            return;
        }
        joint->transform().SetPosition(target->transform().position());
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
        Vector3 at = slot->transform().position();
        engine::Templates::Instantiate(BUILD_FX, at);
        _placeSuccess = true;
        if (bar->isRoad) CalculateRoad();
        PlaySound(PlaceWoodSounds[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(PlaceWoodSounds.size())))]);
    }
    if (isPlaceNew) PlaceSuccessAction.Raise(*piece);
}

void PuzzleObject::HandlePlaceConstruction() {
    Construction* piece = currentPlaceObj.Get();
    if (CheckIfCanPlace()) CreatePlaceObj();
    if (!_placeSuccess) {
        if (!isPlaceNew && piece) DestroySuccessAction.Raise(*piece);
        if (piece) engine::DestroyImmediate(&piece->gameObject());
        CalculateRoad();
    }
    // The candidates are gathered again on the next drag whatever the stock holds:
    // a joint picked up from the board must see the bars placed since.
    _alreadyPrepareJointHighlight = false;
    if (hasJoint) {
        for (const auto& ref : _possibleAnchors) {
            Anchor* anchor = ref.Get();
            if (anchor && anchor->jointHighlight) anchor->jointHighlight->StopHighlight();
        }
    }
    if (Block* slot = _nearestBlock.Get()) slot->ClearHighlight();
    currentPlaceObj.Reset();
    _canPlace = false;
    _isDragging = false;
    _placeSuccess = false;
    isPlaceNew = false;
    HandlePlaceConstructionCallback.Raise();
}

void PuzzleObject::PlaySound(const std::string& sound) { PlaySound(sound, 1.0f); }

void PuzzleObject::PlaySound(const std::string& sound, float volume) {
    if (!hasAudioController) return;
    if (ISoundPlayer* player = audioController.Get()) player->PlayOneShot(sound, volume);
}

// ---------------------------------------------------------------- road

void PuzzleObject::Init() {
    if (_roadStepper) StopRoutine(_roadStepper);
    _roadStepper = {};
    MPathFinder = std::make_unique<AnchorPathFinder>();
    _graph = std::make_unique<AnchorGraph>();
    for (const auto& ref : anchors) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        auto vertex = std::make_shared<AnchorGraph::Vertex>(ref);
        anchor->node = vertex;
        _graph->AddVertex(vertex);
    }
    // A constant estimate makes A* order by road length alone.
    MPathFinder->HeuristicCost = [](const Ref<Anchor>&, const Ref<Anchor>&) { return 1.0f; };
    MPathFinder->NodeTraversalCost = &PuzzleObject::RoadTraversalCost;
    MPathFinder->onSuccess = [this] { OnRoadFound(); };
    MPathFinder->onFailure = [this] { OnRoadNotFound(); };
    CalculateRoad();
}

float PuzzleObject::RoadTraversalCost(const Ref<Anchor>& a, const Ref<Anchor>& b) {
    Anchor* from = a.Get();
    Anchor* to = b.Get();
    if (!from || !to || !from->node || !to->node) return 0.0f;
    const auto& targets = from->node->Neighbours();
    auto it = std::find(targets.begin(), targets.end(), static_cast<Node<Ref<Anchor>>*>(to->node.get()));
    auto index = static_cast<std::size_t>(it - targets.begin());
    const auto& costs = from->node->Costs();
    return index < costs.size() ? costs[index] : 0.0f;
}

void PuzzleObject::CalculateRoad() {
    if (!MPathFinder || !_graph) {
        Log::Warning(Str("Board ", gameObject().name(), ": road requested before Init"));
        return;
    }
    // A search in progress is not disturbed, but the request is remembered: the road
    // is searched again as soon as it ends, so a bar placed in the meantime is never
    // left out of the road that decides Go.
    if (MPathFinder->Status() == PathFinderStatus::RUNNING) {
        _roadRecalculationPending = true;
        return;
    }
    _roadRecalculationPending = false;

    _bars = Refs(gameObject().GetComponentsInChildren<Bar>());
    for (const auto& vertex : _graph->Vertices()) vertex->Reset();
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        Block* slot = bar ? bar->block.Get() : nullptr;
        if (!bar || !bar->isRoad || !slot) continue;
        Anchor* from = slot->anchorStart.Get();
        Anchor* to = slot->anchorEnd.Get();
        if (from && to) _graph->AddDirectedEdge(from->node.get(), to->node.get(), 1.0f);
    }
    for (const auto& ref : _portals) {
        Portal* portal = ref.Get();
        if (!portal || portal->portalType != Portal::PortalType::In) continue;
        Portal* exit = portal->connected.Get();
        Anchor* from = portal->connectedAnchor.Get();
        Anchor* to = exit ? exit->connectedAnchor.Get() : nullptr;
        if (from && to) _graph->AddDirectedEdge(from->node.get(), to->node.get(), 0.0f);
    }

    Anchor* first = start.Get();
    Anchor* last = end.Get();
    if (!first || !last || !first->node || !last->node) {
        Log::Warning(Str("Board ", gameObject().name(), " has no start or end anchor: no road can be found"));
        canGo = false;
        return;
    }
    if (!MPathFinder->Initialize(first->node.get(), last->node.get())) return;
    StartRoadStepping();
}

void PuzzleObject::StartRoadStepping() {
    // One stepper at a time: a search restarted from inside a finished search's
    // handlers is carried on by the routine already stepping.
    if (_roadStepper && engine::Runtime::Current().routines().IsRunning(_roadStepper)) return;
    _roadStepper = StartRoutine(StepRoadSearch());
}

engine::Routine PuzzleObject::StepRoadSearch() {
    for (;;) {
        while (MPathFinder && MPathFinder->Status() == PathFinderStatus::RUNNING) {
            MPathFinder->Step();
            if (MPathFinder->Status() == PathFinderStatus::RUNNING) co_await engine::NextFrame();
        }
        // Requests that came during the search make one more, from the current pieces.
        if (!_roadRecalculationPending) co_return;
        CalculateRoad();
    }
}

void PuzzleObject::OnRoadFound() {
    canGo = true;
    UpdatePath();
    RenderRoadAnimation();
    RoadValidCallback.Raise();
    UpdatePortals(true);
}

void PuzzleObject::OnRoadNotFound() {
    canGo = false;
    UpdatePath();
    UpdatePortals(false);
}

void PuzzleObject::UpdatePortals(bool isValidRoad) {
    for (const auto& ref : _portals) {
        if (Portal* portal = ref.Get()) {
            portal->isValidRoad = isValidRoad;
            portal->UpdatePortal();
        }
    }
}

void PuzzleObject::UpdatePath() {
    _possiblePaths.clear();
    _possibleCosts.clear();
    if (!MPathFinder) return;
    for (const auto* record = MPathFinder->CurrentNode(); record; record = record->Parent) {
        _possiblePaths.push_back(record->Location->Value());
        _possibleCosts.push_back(record->GCost);
    }
    std::reverse(_possiblePaths.begin(), _possiblePaths.end());
    std::reverse(_possibleCosts.begin(), _possibleCosts.end());
}

void PuzzleObject::PlayInvalidRoadAnimation() {
    PlayCharacterInvalidRoadAnimation();
    RenderRoadAnimation();
}

void PuzzleObject::PlayCharacterInvalidRoadAnimation() {
    // Without a stickman the preview alone plays.
    Character* stickman = character.Get();
    if (!stickman) return;
    if (CharacterAnimationHandle* handle = stickman->animationHandle.Get()) handle->PlayInvalidRoadAnimation();
}

void PuzzleObject::RenderRoadAnimation() {
    const std::size_t n = _possiblePaths.size();
    Anchor* first = start.Get();
    if (n == 0) {
        if (first) engine::Templates::Instantiate(VFX_DISCONNECTED, &first->transform());
        return;
    }
    if (first) engine::Templates::Instantiate(VFX_CONNECTED, &first->transform());

    // Built in one frame: the moves play one after another, beam k starting
    // 0.05 s + (k - 1) x 0.1 s from now.
    auto sequence = engine::Sequence::Create();
    // The preview goes with the board: a scene left while the beams still travel
    // takes the beams along, and the sequence must not move them after that.
    sequence->SetTarget(&gameObject());
    sequence->AppendInterval(0.05f);
    for (std::size_t i = 1; i < n; ++i) {
        // A portal jump costs nothing and gets no beam.
        if (_possibleCosts[i] - _possibleCosts[i - 1] != 0.0f) {
            Anchor* from = _possiblePaths[i - 1].Get();
            Anchor* to = _possiblePaths[i].Get();
            GameObject* beamObject = from && to ? engine::Templates::Instantiate(VFX_ROAD_CHECK, &from->transform()) : nullptr;
            if (beamObject) {
                if (auto* beam = beamObject->GetComponent<BeamTrailEffect>()) {
                    beam->SetWidth(scale);
                    beam->SetDuration(static_cast<float>(i) * 0.1f);
                }
                // Once at its anchor the beam lets its trail fade, then goes: the glow
                // must not stay on the road as a dot.
                engine::Ref<GameObject> beamRef(beamObject);
                float linger = static_cast<float>(i) * 0.1f + 0.2f;
                auto move = engine::DOMove(beamObject->transform(), to->transform().position(), 0.1f);
                move->OnComplete([beamRef, linger] {
                    if (GameObject* b = beamRef.Get()) engine::Destroy(b, linger);
                });
                sequence->Append(move);
            }
        }
    }
    sequence->PlaySequence();

    Anchor* last = _possiblePaths.back().Get();
    if (!last) return;
    StartRoutine(DelayInstantiate(canGo ? VFX_CONNECTED : VFX_DISCONNECTED, last->transform().position(),
                                  static_cast<float>(n) * 0.1f));
}

engine::Routine PuzzleObject::DelayInstantiate(std::string particle, Vector3 position, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Templates::Instantiate(particle, position);
}

// ---------------------------------------------------------------- run

void PuzzleObject::Run() {
    if (_isPlaying) return;
    _bars = Refs(gameObject().GetComponentsInChildren<Bar>());
    for (const auto& ref : blocks) {
        Block* slot = ref.Get();
        if (slot && slot->isOccupied) CalculateJoint(slot->bar.Get());
    }
    _isPlaying = true;
    _jointSuccess = JointAll();
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) joint->Run();

    float z = 0.0f;
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        if (!bar) continue;
        Vector3 at = bar->transform().position();
        bar->transform().SetPosition(Vector3(at.x, at.y, z));
        z += BAR_Z_STEP;
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        bar->isStart = true;
        if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(true);
    }
    if (Character* stickman = character.Get()) stickman->Run();
    if (GridRenderer* grid = _gridRenderer.Get()) grid->gameObject().SetActive(false);
    if (enableTutorial) {
        for (const auto& ref : anchors) {
            Anchor* anchor = ref.Get();
            if (anchor && anchor->jointHighlight) anchor->jointHighlight->StopHighlight();
        }
    }
    if (!_jointSuccess) {
        Log::Info("Some road not connected to any joint => Gameover");
        GameOver();
    }
}

void PuzzleObject::CalculateJoint(Bar* bar) {
    Block* slot = bar ? bar->block.Get() : nullptr;
    if (!slot) return;
    for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
        // A road end is held only by a joint someone put there: the board never
        // props the road up by itself.
        if (!anchor || !anchor->joints.empty() || bar->isRoad) continue;
        GameObject* go = Spawn(jointPrefab, &transform());
        go->transform().SetPosition(anchor->transform().position());
        Joint* joint = go->GetComponent<Joint>();
        if (!joint) {
            // A template without a joint (or none registered) still has to hold the
            // bar: a light temporary pin, as the automatic joint is meant to be.
            Log::Warning(Str("Board ", gameObject().name(), ": template ", jointPrefab,
                             " makes no joint; a plain pin is used"));
            auto* body = EnsureComponent<engine::Rigidbody2D>(*go);
            body->SetMass(BoardTemplates::AUTOMATIC_JOINT_MASS);
            joint = go->AddComponent<Joint>();
            joint->id = "joint";
            joint->isTemporary = true;
            joint->rigidBody = body;
        }
        AddJoint(anchor, joint);
    }
}

namespace {

// Hinges one end of a bar on the first joint of its anchor and welds the anchor's
// further joints to that first one. False when the anchor holds no joint.
bool PinEnd(Anchor* anchor, engine::HingeJoint2D* hinge) {
    std::vector<Joint*> joints;
    if (anchor) {
        for (const auto& ref : anchor->joints) {
            if (Joint* j = ref.Get()) joints.push_back(j);
        }
    }
    if (joints.empty()) return false;
    engine::Rigidbody2D* first = joints.front()->rigidBody.Get();
    for (std::size_t i = 1; i < joints.size(); ++i) {
        GameObject& other = joints[i]->gameObject();
        other.transform().SetParent(&anchor->transform(), true);
        if (!other.GetComponent<engine::FixedJoint2D>()) {
            other.AddComponent<engine::FixedJoint2D>()->SetConnectedBody(first);
        }
    }
    if (hinge) {
        hinge->SetConnectedBody(first);
        hinge->SetEnabled(true);
    }
    return true;
}

}  // namespace

bool PuzzleObject::JointAll() {
    bool result = true;
    Ref<PuzzleObject> self(this);
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        Block* slot = bar ? bar->block.Get() : nullptr;
        if (!slot) continue;
        for (auto [anchor, hinge] : {std::pair{slot->anchorStart.Get(), bar->startJoint.Get()},
                                     std::pair{slot->anchorEnd.Get(), bar->endJoint.Get()}}) {
            if (PinEnd(anchor, hinge)) continue;
            // A support bar's hinge is left alone: CalculateJoint gave its ends joints.
            if (bar->isRoad) {
                Log::Info(Str("Road ", bar->gameObject().name(), " not connected to any anchor"));
                result = false;
            }
        }
        UnwireBar(*bar);
        auto handle = bar->BrokenAction.Add([self](Bar& broken) {
            if (PuzzleObject* board = self.Get()) board->JointBrokenHandle(broken);
        });
        _brokenHandlers.emplace_back(bar, handle);
        bar->DangerAction = [self] {
            PuzzleObject* board = self.Get();
            if (Character* stickman = board ? board->character.Get() : nullptr) stickman->SetDanger(true);
        };
        bar->DangerOffAction = [self] {
            PuzzleObject* board = self.Get();
            if (Character* stickman = board ? board->character.Get() : nullptr) stickman->SetDanger(false);
        };
    }
    return result;
}

void PuzzleObject::UnwireBar(Bar& bar) {
    for (auto it = _brokenHandlers.begin(); it != _brokenHandlers.end();) {
        if (it->first.Get() == &bar) {
            bar.BrokenAction.Remove(it->second);
            it = _brokenHandlers.erase(it);
        } else {
            ++it;
        }
    }
    bar.DangerAction.Clear();
    bar.DangerOffAction.Clear();
}

void PuzzleObject::JointBrokenHandle(Bar& bar) {
    if (bar.isRoad) {
        Log::Info(Str("Road broken ", bar.gameObject().name()));
        GameOver();
        return;
    }
    // Loose at both ends, even when only one hinge gave way: a bar hanging by one
    // end would swing through the structure.
    if (engine::HingeJoint2D* hinge = bar.startJoint.Get()) hinge->SetEnabled(false);
    if (engine::HingeJoint2D* hinge = bar.endJoint.Get()) hinge->SetEnabled(false);
    Block* slot = bar.block.Get();
    if (!slot) return;
    for (Anchor* anchor : {slot->anchorStart.Get(), slot->anchorEnd.Get()}) {
        if (!anchor) continue;
        for (const auto& ref : anchor->joints) {
            Joint* joint = ref.Get();
            if (!joint || !joint->isTemporary) continue;
            if (engine::Rigidbody2D* body = joint->rigidBody.Get()) body->SetMass(BROKEN_NEIGHBOUR_MASS);
        }
    }
}

void PuzzleObject::Win() {
    if (!_isPlaying) return;
    _isPlaying = false;
    Log::Info("===> WIN");
    for (const auto& ref : _bars) {
        Bar* bar = ref.Get();
        if (!bar) continue;
        bar->isStart = false;
        UnwireBar(*bar);
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) body->SetBodyType(engine::RigidbodyType2D::Static);
    }
    for (const auto& ref : anchors) {
        Anchor* anchor = ref.Get();
        if (!anchor) continue;
        for (const auto& joint : anchor->joints) {
            engine::Rigidbody2D* body = joint ? joint->rigidBody.Get() : nullptr;
            if (body) body->SetBodyType(engine::RigidbodyType2D::Static);
        }
    }
    if (Character* stickman = character.Get()) stickman->Win();
    WinAction.Raise();
}

void PuzzleObject::GameOver() {
    if (!_isPlaying) return;
    Log::Info("===> Gameover");
    _isPlaying = false;
    PlaySound(BROKEN_BRIDGE, 1.0f);
    for (Bar* bar : gameObject().GetComponentsInChildren<Bar>()) {
        bar->isStart = false;
        // A random shove downwards (0 to 1 N s) so the pieces do not drop in step.
        float r = engine::Random::Range(-2.0f, 0.0f);
        if (engine::Rigidbody2D* body = bar->rigidBody.Get()) {
            body->AddForce(Vector2(0.0f, r * 0.5f), engine::ForceMode2D::Impulse);
        }
        // A break force of 0 lets the physics break both hinges at its next step.
        if (engine::HingeJoint2D* hinge = bar->startJoint.Get()) hinge->SetBreakForce(0.0f);
        if (engine::HingeJoint2D* hinge = bar->endJoint.Get()) hinge->SetBreakForce(0.0f);
        UnwireBar(*bar);
        if (bar->isRoad) {
            if (engine::BoxCollider2D* box = bar->boxCollider.Get()) box->gameObject().SetActive(false);
        }
        bar->Reset();
    }
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) {
        if (auto* weld = joint->gameObject().GetComponent<engine::FixedJoint2D>()) engine::DestroyImmediate(weld);
    }
    Character* stickman = character.Get();
    if (stickman && stickman->isStart && !stickman->isOnRoad) StartRoutine(DelayGameOver());
    if (stickman) stickman->Gameover();
}

void PuzzleObject::ForceGameOver() {
    if (!_isPlaying) return;
    GameOver();
    StartRoutine(DelayGameOver());
}

engine::Routine PuzzleObject::DelayGameOver() {
    Log::Info("CALL DELAY GAMEOVER");
    co_await engine::WaitForSeconds(DELAY_GAME_OVER);
    GameOverAction.Raise();
}

engine::Routine PuzzleObject::DelayWin() {
    co_await engine::WaitForSeconds(0.1f);
    WinAction.Raise();
}

void PuzzleObject::ResetItems() {
    for (PuzzleItem& item : items2) item.amount = 0;
}

// ---------------------------------------------------------------- picking

namespace {
float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 ab = b - a;
    float lengthSquared = ab.sqrMagnitude();
    float t = lengthSquared > 0.0f ? std::clamp(engine::Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return engine::Vector2::Distance(p, a + ab * t);
}
}  // namespace

Construction* PuzzleObject::PieceAt(engine::Vector2 world) const {
    const Construction* inHand = currentPlaceObj.Get();
    const float reach = scale;
    Construction* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Joints sit on the ends of bars, so a touch near an anchor means the joint.
    for (Joint* joint : gameObject().GetComponentsInChildren<Joint>()) {
        if (joint == inHand || !joint->isClickable) continue;
        float d = engine::Vector2::Distance(joint->transform().position().xy(), world);
        if (d <= JOINT_PICK_RADIUS * reach && d < bestDistance) {
            best = joint;
            bestDistance = d;
        }
    }
    if (best) return best;
    for (Bar* bar : gameObject().GetComponentsInChildren<Bar>()) {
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
