#include "puzzle/PieceCatalogue.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Bar.h"
#include "puzzle/JsonFields.h"
#include "puzzle/Portal.h"
#include "puzzle/Weight.h"

namespace pw {

namespace {

std::optional<PieceSpec::Kind> KindNamed(const std::string& name) {
    if (name == "bar") return PieceSpec::Kind::Bar;
    if (name == "joint") return PieceSpec::Kind::Joint;
    if (name == "balloon") return PieceSpec::Kind::Balloon;
    if (name == "weight") return PieceSpec::Kind::Weight;
    if (name == "portal") return PieceSpec::Kind::Portal;
    return std::nullopt;
}

std::optional<BlockTypeEnum> BlockTypeNamed(const std::string& name) {
    if (name == "Horizontal") return BlockTypeEnum::Horizontal;
    if (name == "Vertical") return BlockTypeEnum::Vertical;
    if (name == "DiagLeft") return BlockTypeEnum::DiagLeft;
    if (name == "DiagRight") return BlockTypeEnum::DiagRight;
    return std::nullopt;
}

void BuildBar(const PieceSpec& spec, engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(spec.mass);

    // The collider runs from hinge to hinge, on a child object the board switches
    // off while the player builds.
    engine::Vector2 along = spec.endHinge - spec.startHinge;
    auto* colliderObject = engine::GameObject::Create("Collider", &root.transform());
    colliderObject->transform().SetLocalPosition((spec.startHinge + spec.endHinge) * 0.5f);
    colliderObject->transform().SetLocalRotation(std::atan2(along.y, along.x) * 180.0f / 3.14159265358979f);
    auto* box = colliderObject->AddComponent<engine::BoxCollider2D>();
    box->SetSize({along.magnitude(), spec.thickness});

    // The plank drawn from hinge to hinge; its wood shows the load.
    auto* artObject = engine::GameObject::Create("Art", &root.transform());
    artObject->transform().SetLocalPosition(colliderObject->transform().localPosition());
    artObject->transform().SetLocalRotation(colliderObject->transform().localRotation());
    auto* art = artObject->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/Plank");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    art->size = {along.magnitude() + 0.1f, spec.isRoad ? 0.2f : 0.14f};

    // Off until the board connects them to the joints at its anchors.
    auto* start = root.AddComponent<engine::HingeJoint2D>();
    start->SetAnchor(spec.startHinge);
    start->SetBreakForce(spec.breakForce);
    start->SetEnabled(false);
    auto* end = root.AddComponent<engine::HingeJoint2D>();
    end->SetAnchor(spec.endHinge);
    end->SetBreakForce(spec.breakForce);
    end->SetEnabled(false);

    auto* bar = root.AddComponent<Bar>();
    bar->id = spec.id;
    bar->blockType = spec.blockType;
    bar->isRoad = spec.isRoad;
    bar->percentDanger = spec.percentDanger;
    bar->barDangerEffect = spec.dangerEffect;
    bar->rigidBody = body;
    bar->boxCollider = box;
    bar->startJoint = start;
    bar->endJoint = end;
    root.SetTag("Bar");
}

const char* JointArt(PieceSpec::Kind kind) {
    switch (kind) {
        case PieceSpec::Kind::Weight: return "Shapes/Weight";
        case PieceSpec::Kind::Balloon: return "Shapes/Balloon";
        case PieceSpec::Kind::Portal: return "Shapes/Circle";
        default: return "Shapes/Pin";
    }
}

template <class T>
void BuildJoint(const PieceSpec& spec, engine::GameObject& root) {
    auto* art = engine::GameObject::Create("Art", &root.transform())->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load(JointArt(spec.kind));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(spec.mass);
    // A fixed point of the structure never moves.
    if (spec.isFixed) body->SetBodyType(engine::RigidbodyType2D::Static);
    auto* joint = root.AddComponent<T>();
    joint->id = spec.id;
    joint->isFixed = spec.isFixed;
    joint->isTemporary = spec.isTemporary;
    joint->rigidBody = body;
}

}  // namespace

bool PieceCatalogue::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(engine::Str(path, ": cannot be read"));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool PieceCatalogue::LoadText(const std::string& text, const std::string& source) {
    JsonFields f(source);
    auto root = f.Parse(text);
    std::vector<PieceSpec> pieces;
    std::set<std::string> seen;
    if (f.ok()) {
        const auto& list = f.Array(root, "pieces", "");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            std::string where = JsonFields::Index("pieces", i);
            PieceSpec spec;
            auto id = f.String(entry, "id", where);
            spec.id = id.value_or("");
            if (id && spec.id.empty()) {
                f.Error(JsonFields::Path(where, "id"), "empty");
            } else if (id && !seen.insert(spec.id).second) {
                f.Error(JsonFields::Path(where, "id"), "duplicate id " + spec.id);
            }
            std::string kindName = f.String(entry, "kind", where).value_or("");
            auto kind = KindNamed(kindName);
            if (!kind && !kindName.empty()) {
                f.Error(JsonFields::Path(where, "kind"),
                        "unknown kind " + kindName + " (bar, joint, balloon, weight or portal)");
            }
            spec.kind = kind.value_or(PieceSpec::Kind::Bar);
            spec.icon = f.String(entry, "icon", where, std::string());
            spec.mass = f.Number(entry, "mass", where).value_or(1.0f);
            if (spec.mass <= 0.0f) f.Error(JsonFields::Path(where, "mass"), "expected a number > 0");
            if (spec.kind == PieceSpec::Kind::Bar) {
                std::string typeName = f.String(entry, "blockType", where).value_or("");
                auto type = BlockTypeNamed(typeName);
                if (!type && !typeName.empty()) {
                    f.Error(JsonFields::Path(where, "blockType"),
                            "unknown orientation " + typeName + " (Horizontal, Vertical, DiagLeft or DiagRight)");
                }
                spec.blockType = type.value_or(BlockTypeEnum::Horizontal);
                spec.isRoad = f.Bool(entry, "isRoad", where, false);
                spec.breakForce = f.Number(entry, "breakForce", where).value_or(1.0f);
                if (spec.breakForce <= 0.0f) f.Error(JsonFields::Path(where, "breakForce"), "expected a number > 0");
                spec.percentDanger = f.Number(entry, "percentDanger", where, 0.5f);
                if (spec.percentDanger <= 0.0f) {
                    f.Error(JsonFields::Path(where, "percentDanger"), "expected a number > 0");
                }
                spec.startHinge = f.Point(entry, "startHinge", where).value_or(engine::Vector2{});
                spec.endHinge = f.Point(entry, "endHinge", where).value_or(engine::Vector2{1, 0});
                if (spec.startHinge == spec.endHinge) {
                    f.Error(JsonFields::Path(where, "endHinge"), "the hinges must not coincide");
                }
                spec.thickness = f.Number(entry, "thickness", where, 0.1f);
                if (spec.thickness <= 0.0f) f.Error(JsonFields::Path(where, "thickness"), "expected a number > 0");
                spec.dangerEffect = f.String(entry, "dangerEffect", where, std::string());
            } else {
                spec.isFixed = f.Bool(entry, "isFixed", where, false);
                spec.isTemporary = f.Bool(entry, "isTemporary", where, false);
            }
            pieces.push_back(spec);
        }
        if (list.empty() && f.ok()) f.Error("pieces", "no pieces");
    }
    if (!f.ok()) {
        f.LogErrors();
        return false;
    }
    _pieces = std::move(pieces);
    return true;
}

const PieceSpec* PieceCatalogue::Find(const std::string& id) const {
    for (const auto& p : _pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

ConstructionBlock PieceCatalogue::Block(const std::string& id) const {
    const PieceSpec* spec = Find(id);
    if (!spec) return {};
    return {spec->icon, TemplatePath(spec->id)};
}

void PieceCatalogue::RegisterTemplates() const {
    for (const PieceSpec& spec : _pieces) {
        std::string path = TemplatePath(spec.id);
        switch (spec.kind) {
            case PieceSpec::Kind::Bar:
                engine::Templates::Register(path, [spec](engine::GameObject& root) { BuildBar(spec, root); });
                break;
            case PieceSpec::Kind::Joint:
                engine::Templates::Register(path, [spec](engine::GameObject& root) { BuildJoint<Joint>(spec, root); });
                break;
            case PieceSpec::Kind::Weight:
                engine::Templates::Register(path, [spec](engine::GameObject& root) { BuildJoint<Weight>(spec, root); });
                break;
            case PieceSpec::Kind::Portal:
                engine::Templates::Register(path, [spec](engine::GameObject& root) { BuildJoint<Portal>(spec, root); });
                break;
            case PieceSpec::Kind::Balloon:
                engine::Log::Info(engine::Str("Piece ", spec.id, ": balloons have no template yet"));
                break;
        }
    }
}

}  // namespace pw
