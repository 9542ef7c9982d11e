/*
 * Turns a board description into a live tree of objects. The JSON overload has the description
 * checked and hands the result to the definition overload, which creates the root and containers,
 * builds the grid, places the pieces, pairs the portals, adds the markers and finally lays the
 * pieces in the grid. That order matters, because pieces take their positions from the finished
 * grid and are matched to it by nearest distance. One build scope spans all of it, so no Awake
 * runs on a partly built board.
 */
#include "puzzle/BoardLoader.h"

#include <map>

#include "data/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardReader.h"
#include "puzzle/Construction.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/Portal.h"
#include "puzzle/PuzzleObject.h"
#include "world/pickups/PickupTemplates.h"
#include "world/pickups/StartPosition.h"

namespace pw {

PuzzleObject* BoardLoader::Build(const nlohmann::json& board, const PieceCatalogue& catalogue,
                                 const std::string& source, const std::string& where, engine::Transform* parent) {
    ContentReader reader(source);
    auto definition = BoardReader::Read(reader.Object(board, where), catalogue);
    // Problems are collected while reading and logged here together, so one attempt shows all that
    // were found.
    for (const ContentError& e : reader.errors()) engine::Log::Error(e.Line());
    return definition ? Build(*definition, catalogue, parent) : nullptr;
}

PuzzleObject* BoardLoader::Build(const BoardDefinition& b, const PieceCatalogue& catalogue, engine::Transform* parent) {
    // Every piece needs its template; the catalogue registers one per kind.
    for (const PlacedPiece& p : b.pieces) {
        // Checked for every piece before the first object is created, so a refusal leaves no
        // half-built board to remove.
        if (!engine::Templates::Exists(PieceCatalogue::TemplatePath(p.piece))) {
            engine::Log::Error(engine::Str("Board ", b.name, ": piece kind ", p.piece, " has no template"));
            return nullptr;
        }
    }

    // The whole tree first, then every Awake: pieces see their board complete.
    engine::Runtime::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create(b.name, parent);
    root->transform().SetPosition(engine::Vector3(b.position.x, b.position.y, 0.0f));
    engine::GameObject::Create("Anchors", &root->transform())->AddComponent<AnchorsObj>();
    engine::GameObject::Create("Blocks", &root->transform())->AddComponent<BlocksObj>();
    engine::GameObject::Create("Grid", &root->transform())->AddComponent<GridRenderer>();
    // The drop area; a trigger, so it never holds anything up.
    root->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    root->SetLayer(PuzzleObject::AREA_LAYER);
    auto* puzzle = root->AddComponent<PuzzleObject>();
    puzzle->SetSize(b.width, b.height, b.scale, b.yOffset);
    // Has to come after the three containers and the collider exist, because the build looks them
    // up on the board, and after SetSize, which gives it the dimensions.
    puzzle->BuildObject();

    std::map<std::string, std::pair<Portal*, Portal*>> pairs;  // entry, exit
    for (const PlacedPiece& p : b.pieces) {
        engine::Vector3 at;
        if (p.slot) {
            // Slot positions are local to the board, so they pass through the root's transform to
            // become world positions. An anchor is an object already and gives its world position
            // directly.
            at = engine::Vector3(root->transform().TransformPoint(
                BoardGeometry::SlotPosition(p.slot->type, p.slot->x, p.slot->y, b.width, b.height, b.scale)));
        } else if (Anchor* anchor = puzzle->GetAnchor(p.anchor->first, p.anchor->second)) {
            at = anchor->transform().position();
        }
        engine::GameObject* go = engine::Templates::Instantiate(PieceCatalogue::TemplatePath(p.piece), &root->transform());
        if (!go) continue;
        go->transform().SetPosition(at);
        // Multiplies the template's own scale instead of replacing it: a template at 0.5 on a
        // board of scale 2 ends at 1.
        go->transform().SetLocalScale(go->transform().localScale() * b.scale);
        if (!p.name.empty()) go->SetName(p.name);
        if (auto* piece = go->GetComponent<Construction>()) piece->isClickable = p.isClickable;
        // When the description leaves isFixed out, the joint keeps the template's setting.
        if (auto* joint = go->GetComponent<Joint>(); joint && p.isFixed) {
            joint->isFixed = *p.isFixed;
            // A fixed point of the structure never moves.
            if (joint->isFixed && joint->rigidBody) joint->rigidBody->SetBodyType(engine::RigidbodyType2D::Static);
        }
        if (auto* portal = go->GetComponent<Portal>(); portal && p.portalType) {
            // The first portal of a pair creates the entry with both ends null, and each portal
            // fills its own side. The two can therefore appear in any order among the pieces.
            auto& ends = pairs[p.pair];
            (*p.portalType == Portal::PortalType::In ? ends.first : ends.second) = portal;
        }
    }
    int look = 0;  // pairs in name order: A blue, B orange, C purple
    for (auto& [pair, ends] : pairs) {
        for (Portal* end : {ends.first, ends.second}) {
            if (end) end->SetPairLook(look);
        }
        // Linking waits until all pieces exist, since either end needs a pointer to the other. An
        // end whose partner is absent is configured with null.
        if (ends.first) ends.first->Configure(Portal::PortalType::In, ends.second);
        if (ends.second) ends.second->Configure(Portal::PortalType::Out, ends.first);
        ++look;
    }
    // The goal and the start marker are found by the board's Awake when this scope
    // ends, so they are made now, under the board.
    if (b.startPosition) {
        engine::GameObject* marker = engine::GameObject::Create("StartPosition", &root->transform());
        marker->transform().SetLocalPosition(*b.startPosition);
        marker->AddComponent<StartPosition>();
    }
    if (b.goal) {
        engine::GameObject* goal = engine::GameObject::Create("Goal", &root->transform());
        PickupTemplates::BuildCheckPoint(*goal, b.goalItem, b.goalAttach);
        goal->transform().SetLocalPosition(*b.goal);
    }
    if (b.key) {
        engine::GameObject* key = engine::GameObject::Create("Key", &root->transform());
        PickupTemplates::BuildKey(*key);
        key->transform().SetLocalPosition(*b.key);
    }
    // Runs once all pieces are at their final positions, because it picks slots and anchors by
    // distance. The explicit start and end come afterwards so that they win over the joints named
    // FixedJointStart and FixedJointEnd.
    puzzle->InitDefaultBar();
    if (b.start) puzzle->SetStart(puzzle->GetAnchor(b.start->first, b.start->second));
    if (b.end) puzzle->SetEnd(puzzle->GetAnchor(b.end->first, b.end->second));
    for (const auto& [id, amount] : b.items) puzzle->AddItem({catalogue.Block(id), amount});
    return puzzle;
}

PuzzleObject* BoardLoader::LoadFile(const std::string& path, const PieceCatalogue& catalogue, engine::Transform* parent) {
    ContentReader reader(path);
    auto board = reader.ReadFile();
    if (!board) {
        for (const ContentError& e : reader.errors()) engine::Log::Error(e.Line());
        return nullptr;
    }
    // The place is left empty because the board is the whole file, so messages need only the path
    // and the field.
    return Build(*board, catalogue, path, "", parent);
}

}  // namespace pw
