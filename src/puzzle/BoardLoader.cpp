#include "puzzle/BoardLoader.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/AnchorsObj.h"
#include "puzzle/BlocksObj.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/Construction.h"
#include "puzzle/GridRenderer.h"
#include "puzzle/Joint.h"
#include "puzzle/JsonFields.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/Portal.h"
#include "puzzle/PuzzleObject.h"
#include "world/pickups/PickupTemplates.h"
#include "world/pickups/StartPosition.h"

namespace pw {

namespace {

using json = nlohmann::json;

struct PlacedPiece {
    const PieceKind* piece = nullptr;
    std::optional<BoardGeometry::SlotLayout> slot;
    std::optional<std::pair<int, int>> anchor;
    std::string name;
    bool isClickable = false;
    std::optional<bool> isFixed;
    // Portals: which end of which pair.
    std::optional<Portal::PortalType> portalType;
    std::string pair;
};

struct BoardDescription {
    std::string name;
    engine::Vector2 position;
    int width = 0, height = 0;
    float scale = 1.0f, yOffset = 0.5f;
    std::optional<std::pair<int, int>> start, end;
    std::vector<PlacedPiece> pieces;
    std::vector<std::pair<std::string, int>> items;
    // Places on the board, relative to its centre.
    std::optional<engine::Vector2> startPosition;
    std::optional<engine::Vector2> goal;
    std::string goalItem = "flag";
    bool goalAttach = false;
    std::optional<engine::Vector2> key;
};

std::optional<BoardDescription> Read(const json& board, const PieceCatalogue& catalogue, JsonFields& f,
                              const std::string& where) {
    BoardDescription b;
    b.name = f.String(board, "name", where).value_or("");
    if (f.String(board, "name", where, false) && b.name.empty()) f.Error(JsonFields::Path(where, "name"), "empty");
    b.position = f.Point(board, "position", where, false).value_or(engine::Vector2{});
    b.width = f.Integer(board, "width", where).value_or(0);
    b.height = f.Integer(board, "height", where).value_or(0);
    if (b.width < 0) f.Error(JsonFields::Path(where, "width"), "expected a whole number >= 0");
    if (b.height < 0) f.Error(JsonFields::Path(where, "height"), "expected a whole number >= 0");
    if (b.width > 200 || b.height > 200) f.Error(JsonFields::Path(where, "width"), "board larger than 200 cells");
    b.scale = f.Number(board, "scale", where, 1.0f);
    if (b.scale <= 0.0f) f.Error(JsonFields::Path(where, "scale"), "expected a number > 0");
    b.yOffset = f.Number(board, "yOffset", where, 0.5f);
    if (b.yOffset < 0.0f) f.Error(JsonFields::Path(where, "yOffset"), "expected a number >= 0");
    if (!f.ok()) return std::nullopt;

    auto inGrid = [&](const std::pair<int, int>& c) { return c.first <= b.width && c.second <= b.height; };
    b.start = f.Cell(board, "start", where, false);
    b.end = f.Cell(board, "end", where, false);
    if (b.start && !inGrid(*b.start)) f.Error(JsonFields::Path(where, "start"), "outside the grid");
    if (b.end && !inGrid(*b.end)) f.Error(JsonFields::Path(where, "end"), "outside the grid");

    std::map<std::string, BoardGeometry::SlotLayout> slots;
    for (const auto& s : BoardGeometry::SlotsInOrder(b.width, b.height))
        slots.emplace(BoardGeometry::SlotName(s.type, s.x, s.y), s);

    std::set<std::string> usedSlots;
    std::map<std::string, int> pairIns, pairOuts;
    bool hasStartJoint = false, hasEndJoint = false;
    const json& pieces = f.Array(board, "pieces", where, false);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string at = JsonFields::Index(JsonFields::Path(where, "pieces"), i);
        PlacedPiece p;
        std::string id = f.String(pieces[i], "piece", at).value_or("");
        p.piece = catalogue.Find(id);
        if (!id.empty() && !p.piece) f.Error(JsonFields::Path(at, "piece"), "no piece kind " + id + " in the catalogue");
        if (p.piece && !engine::Templates::Exists(PieceCatalogue::TemplatePath(id)))
            f.Error(JsonFields::Path(at, "piece"), "piece kind " + id + " has no template");
        p.name = f.String(pieces[i], "name", at, std::string());
        p.isClickable = f.Bool(pieces[i], "isClickable", at, false);
        if (pieces[i].is_object() && pieces[i].contains("isFixed")) p.isFixed = f.Bool(pieces[i], "isFixed", at, false);
        if (!p.piece) continue;
        if (p.piece->kind == PieceKind::Kind::Bar) {
            std::string slotName = f.String(pieces[i], "slot", at).value_or("");
            auto it = slots.find(slotName);
            if (!slotName.empty() && it == slots.end()) {
                f.Error(JsonFields::Path(at, "slot"), engine::Str("no slot named ", slotName, " on a ", b.width, "x",
                                                                   b.height, " board"));
            } else if (it != slots.end()) {
                if (it->second.type != p.piece->blockType)
                    f.Error(JsonFields::Path(at, "slot"), "piece " + id + " does not fit slot " + slotName);
                else if (!usedSlots.insert(slotName).second)
                    f.Error(JsonFields::Path(at, "slot"), "slot " + slotName + " already holds a bar");
                p.slot = it->second;
            }
        } else {
            p.anchor = f.Cell(pieces[i], "anchor", at);
            if (p.anchor && !inGrid(*p.anchor)) f.Error(JsonFields::Path(at, "anchor"), "outside the grid");
            hasStartJoint |= p.name == "FixedJointStart";
            hasEndJoint |= p.name == "FixedJointEnd";
            if (p.piece->kind == PieceKind::Kind::Portal) {
                std::string type = f.String(pieces[i], "portalType", at).value_or("");
                if (type == "In") p.portalType = Portal::PortalType::In;
                else if (type == "Out") p.portalType = Portal::PortalType::Out;
                else if (!type.empty()) f.Error(JsonFields::Path(at, "portalType"), "expected In or Out");
                auto pair = f.String(pieces[i], "pair", at);
                p.pair = pair.value_or("");
                if (pair && p.pair.empty()) f.Error(JsonFields::Path(at, "pair"), "empty");
                if (p.portalType && !p.pair.empty()) {
                    int& count = (*p.portalType == Portal::PortalType::In ? pairIns : pairOuts)[p.pair];
                    if (++count > 1)
                        f.Error(JsonFields::Path(at, "pair"), "pair " + p.pair + " already has an " + type + " portal");
                }
            }
        }
        b.pieces.push_back(p);
    }
    for (const auto& [pair, n] : pairIns) {
        if (!pairOuts.count(pair)) f.Error(JsonFields::Path(where, "pieces"), "portal pair " + pair + " has no Out portal");
    }
    for (const auto& [pair, n] : pairOuts) {
        if (!pairIns.count(pair)) f.Error(JsonFields::Path(where, "pieces"), "portal pair " + pair + " has no In portal");
    }
    if (!b.start && !hasStartJoint)
        f.Error(JsonFields::Path(where, "start"), "missing (give start or a joint named FixedJointStart)");
    if (!b.end && !hasEndJoint)
        f.Error(JsonFields::Path(where, "end"), "missing (give end or a joint named FixedJointEnd)");

    b.startPosition = f.Point(board, "startPosition", where, false);
    b.key = f.Point(board, "key", where, false);
    if (board.is_object() && board.contains("goal")) {
        std::string at = JsonFields::Path(where, "goal");
        b.goal = f.Point(board["goal"], "position", at);
        b.goalItem = f.String(board["goal"], "item", at, b.goalItem);
        b.goalAttach = f.Bool(board["goal"], "attachWithCharacter", at, false);
    }

    const json& items = f.Array(board, "items2", where, false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string at = JsonFields::Index(JsonFields::Path(where, "items2"), i);
        std::string id = f.String(items[i], "piece", at).value_or("");
        if (!id.empty() && !catalogue.Find(id)) f.Error(JsonFields::Path(at, "piece"), "no piece kind " + id + " in the catalogue");
        int amount = f.Integer(items[i], "amount", at).value_or(0);
        if (amount < 0) f.Error(JsonFields::Path(at, "amount"), "expected a whole number >= 0");
        b.items.emplace_back(id, amount);
    }
    if (!f.ok()) return std::nullopt;
    return b;
}

}  // namespace

PuzzleObject* BoardLoader::Build(const json& board, const PieceCatalogue& catalogue, const std::string& source,
                                 const std::string& where, engine::Transform* parent) {
    JsonFields f(source);
    auto description = Read(board, catalogue, f, where);
    if (!description) {
        f.LogErrors();
        return nullptr;
    }
    const BoardDescription& b = *description;

    // The whole tree first, then every Awake: pieces see their board complete.
    engine::Runtime::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create(b.name, parent);
    root->transform().SetPosition(engine::Vector3(b.position.x, b.position.y, 0.0f));
    engine::GameObject::Create("Anchors", &root->transform())->AddComponent<AnchorsObj>();
    engine::GameObject::Create("Blocks", &root->transform())->AddComponent<BlocksObj>();
    engine::GameObject::Create("Grid", &root->transform())->AddComponent<GridRenderer>();
    // The drop area; a trigger, so it never holds anything up.
    root->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* puzzle = root->AddComponent<PuzzleObject>();
    puzzle->width = b.width;
    puzzle->height = b.height;
    puzzle->scale = b.scale;
    puzzle->yOffset = b.yOffset;
    puzzle->BuildObject();

    std::map<std::string, std::pair<Portal*, Portal*>> pairs;  // entry, exit
    for (const PlacedPiece& p : b.pieces) {
        engine::Vector3 at;
        if (p.slot) {
            at = engine::Vector3(root->transform().TransformPoint(
                BoardGeometry::SlotPosition(p.slot->type, p.slot->x, p.slot->y, b.width, b.height, b.scale)));
        } else if (Anchor* anchor = puzzle->GetAnchor(p.anchor->first, p.anchor->second)) {
            at = anchor->transform().position();
        }
        engine::GameObject* go = engine::Templates::Instantiate(PieceCatalogue::TemplatePath(p.piece->id), &root->transform());
        if (!go) continue;
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(go->transform().localScale() * b.scale);
        if (!p.name.empty()) go->SetName(p.name);
        if (auto* piece = go->GetComponent<Construction>()) piece->isClickable = p.isClickable;
        if (auto* joint = go->GetComponent<Joint>(); joint && p.isFixed) {
            joint->isFixed = *p.isFixed;
            // A fixed point of the structure never moves.
            if (joint->isFixed && joint->rigidBody) joint->rigidBody->SetBodyType(engine::RigidbodyType2D::Static);
        }
        if (auto* portal = go->GetComponent<Portal>(); portal && p.portalType) {
            auto& ends = pairs[p.pair];
            (*p.portalType == Portal::PortalType::In ? ends.first : ends.second) = portal;
        }
    }
    int look = 0;  // pairs in name order: A blue, B orange, C purple
    for (auto& [pair, ends] : pairs) {
        for (Portal* end : {ends.first, ends.second}) {
            if (end) end->SetPairLook(look);
        }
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
    puzzle->InitDefaultBar();
    if (b.start) puzzle->start = puzzle->GetAnchor(b.start->first, b.start->second);
    if (b.end) puzzle->end = puzzle->GetAnchor(b.end->first, b.end->second);
    for (const auto& [id, amount] : b.items) puzzle->items2.push_back({catalogue.Block(id), amount});
    return puzzle;
}

PuzzleObject* BoardLoader::LoadFile(const std::string& path, const PieceCatalogue& catalogue, engine::Transform* parent) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(engine::Str(path, ": cannot be read"));
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonFields f(path);
    auto board = f.Parse(text.str());
    if (!f.ok()) {
        f.LogErrors();
        return nullptr;
    }
    return Build(board, catalogue, path, "", parent);
}

}  // namespace pw
