#include "puzzle/PieceCatalogue.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "common/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Balloon.h"
#include "puzzle/Bar.h"
#include "puzzle/JsonFields.h"
#include "puzzle/Portal.h"
#include "puzzle/Weight.h"

namespace pw {

namespace {

std::optional<PieceKind::Kind> KindNamed(const std::string& name) {
    if (name == "bar") return PieceKind::Kind::Bar;
    if (name == "joint") return PieceKind::Kind::Joint;
    if (name == "balloon") return PieceKind::Kind::Balloon;
    if (name == "weight") return PieceKind::Kind::Weight;
    if (name == "portal") return PieceKind::Kind::Portal;
    return std::nullopt;
}

std::optional<BlockTypeEnum> BlockTypeNamed(const std::string& name) {
    if (name == "Horizontal") return BlockTypeEnum::Horizontal;
    if (name == "Vertical") return BlockTypeEnum::Vertical;
    if (name == "DiagLeft") return BlockTypeEnum::DiagLeft;
    if (name == "DiagRight") return BlockTypeEnum::DiagRight;
    return std::nullopt;
}

void BuildBar(const PieceKind& piece, engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(piece.mass);
    body->SetDrag(piece.drag);
    body->SetAngularDrag(piece.angularDrag);

    // The collider runs from hinge to hinge, on a child object the board switches
    // off while the player builds.
    engine::Vector2 along = piece.endHinge - piece.startHinge;
    auto* colliderObject = engine::GameObject::Create("Collider", &root.transform());
    colliderObject->transform().SetLocalPosition((piece.startHinge + piece.endHinge) * 0.5f);
    colliderObject->transform().SetLocalRotation(std::atan2(along.y, along.x) * 180.0f / 3.14159265358979f);
    auto* box = colliderObject->AddComponent<engine::BoxCollider2D>();
    box->SetSize({along.magnitude(), piece.thickness});
    // Whatever meets the collider (the water) sees a bar, whichever object it asks.
    colliderObject->SetTag(Bar::TAG);
    colliderObject->SetLayer(Bar::LAYER);
    root.SetLayer(Bar::LAYER);

    // The plank drawn from hinge to hinge; its wood shows the load.
    auto* artObject = engine::GameObject::Create("Art", &root.transform());
    artObject->transform().SetLocalPosition(colliderObject->transform().localPosition());
    artObject->transform().SetLocalRotation(colliderObject->transform().localRotation());
    auto* art = artObject->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/Plank");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    art->size = {along.magnitude() + 0.1f, piece.isRoad ? 0.2f : 0.14f};

    // Off until the board connects them to the joints at its anchors.
    auto* start = root.AddComponent<engine::HingeJoint2D>();
    start->SetAnchor(piece.startHinge);
    start->SetBreakForce(piece.breakForce);
    start->SetEnabled(false);
    auto* end = root.AddComponent<engine::HingeJoint2D>();
    end->SetAnchor(piece.endHinge);
    end->SetBreakForce(piece.breakForce);
    end->SetEnabled(false);

    auto* bar = root.AddComponent<Bar>();
    bar->id = piece.id;
    bar->blockType = piece.blockType;
    bar->isRoad = piece.isRoad;
    bar->percentDanger = piece.percentDanger;
    bar->barDangerEffect = piece.dangerEffect;
    bar->rigidBody = body;
    bar->boxCollider = box;
    bar->startJoint = start;
    bar->endJoint = end;
    root.SetTag(Bar::TAG);
}

const char* JointArt(PieceKind::Kind kind) {
    switch (kind) {
        case PieceKind::Kind::Weight: return "Shapes/Weight";
        case PieceKind::Kind::Balloon: return "Shapes/Balloon";
        case PieceKind::Kind::Portal: return "Shapes/Circle";
        default: return "Shapes/Pin";
    }
}

template <class T>
void BuildJoint(const PieceKind& piece, engine::GameObject& root) {
    auto* art = engine::GameObject::Create("Art", &root.transform())->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load(JointArt(piece.kind));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(piece.mass);
    body->SetDrag(piece.drag);
    body->SetAngularDrag(piece.angularDrag);
    // A fixed point of the structure never moves.
    if (piece.isFixed) body->SetBodyType(engine::RigidbodyType2D::Static);
    auto* joint = root.AddComponent<T>();
    joint->id = piece.id;
    joint->isFixed = piece.isFixed;
    joint->isTemporary = piece.isTemporary;
    joint->rigidBody = body;
}

// A soft glow that keeps playing while shown: the look of a portal.
engine::GameObject* PortalLook(engine::GameObject& root, const char* name, engine::Color from, engine::Color to,
                               float rate, float speed) {
    auto* look = engine::GameObject::Create(name, &root.transform());
    auto* glow = look->AddComponent<engine::ParticleSystem>();
    glow->looping = true;
    glow->rateOverTime = rate;
    glow->shape = engine::ParticleShape::Circle;
    glow->radius = 0.2f;
    glow->startSpeed = {speed * 0.5f, speed};
    glow->startLifetime = {0.4f, 0.8f};
    glow->startSize = {0.05f, 0.12f};
    glow->startColor = from;
    glow->startColorAlt = to;
    glow->simulationSpace = engine::ParticleSpace::Local;
    glow->sizeOverLifetimeEnd = 0.2f;
    glow->colorOverLifetimeEnd = engine::Color(1, 1, 1, 0);
    return look;
}

void BuildPortal(const PieceKind& piece, engine::GameObject& root) {
    BuildJoint<Portal>(piece, root);
    // The trigger stands on the anchor and reaches up over the road, where the
    // stickman's body passes.
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({PieceCatalogue::PORTAL_TRIGGER_WIDTH, PieceCatalogue::PORTAL_TRIGGER_HEIGHT});
    box->SetOffset({0.0f, PieceCatalogue::PORTAL_TRIGGER_HEIGHT * 0.5f});
    box->SetIsTrigger(true);
    auto* portal = root.GetComponent<Portal>();
    portal->SetLooks(PortalLook(root, "Idle", Palette::UI_GREY, engine::Color(1, 1, 1, 0.6f), 8.0f, 0.2f),
                     PortalLook(root, "In", Palette::UI_BLUE, Palette::GEM_LIGHT, 30.0f, 0.6f),
                     PortalLook(root, "Out", Palette::UI_ORANGE, Palette::GOLD, 30.0f, 0.6f));
}

void BuildBalloon(const PieceKind& piece, engine::GameObject& root) {
    BuildJoint<Balloon>(piece, root);
    auto* balloon = root.GetComponent<Balloon>();

    auto* knot = engine::GameObject::Create("Knot", &root.transform());
    knot->transform().SetLocalPosition({0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT, 0.0f});

    // The balloon floats straight above the knot on its string; the string is a
    // rigid link hinged at the knot, so the balloon swings about it and pulls the
    // joint along the string.
    const float above = PieceCatalogue::BALLOON_KNOT_HEIGHT + piece.stringLength + PieceCatalogue::BALLOON_RADIUS;
    auto* flying = engine::GameObject::Create("FlyingPart", &root.transform());
    flying->transform().SetLocalPosition({0.0f, above, 0.0f});
    auto* body = flying->AddComponent<engine::Rigidbody2D>();
    body->SetMass(piece.balloonMass);
    body->SetGravityScale(0.0f);
    // Air: the balloon settles instead of swinging on.
    body->SetDrag(PieceCatalogue::BALLOON_DRAG);
    body->SetAngularDrag(PieceCatalogue::BALLOON_DRAG);
    flying->AddComponent<engine::ConstantForce2D>()->SetForce({0.0f, piece.balloonPush});
    auto* string = flying->AddComponent<engine::HingeJoint2D>();
    string->SetAnchor({0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT - above});
    string->SetConnectedBody(root.GetComponent<engine::Rigidbody2D>());
    auto* tie = engine::GameObject::Create("Tie", &flying->transform());
    tie->transform().SetLocalPosition({0.0f, -PieceCatalogue::BALLOON_RADIUS, 0.0f});
    auto* art = engine::GameObject::Create("Art", &flying->transform())->AddComponent<engine::SpriteRenderer>();
    art->sprite = engine::Sprite::Load("Shapes/Balloon");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    art->size = {PieceCatalogue::BALLOON_RADIUS * 2.0f, PieceCatalogue::BALLOON_RADIUS * 2.4f};

    auto* line = root.AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = balloon->lineWidth;
    line->endWidth = balloon->lineWidth;
    line->startColor = Palette::STICKMAN;
    line->endColor = Palette::STICKMAN;
    line->SetPositions({engine::Vector3(0.0f, above - PieceCatalogue::BALLOON_RADIUS, 0.0f),
                        engine::Vector3(0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT, 0.0f)});

    balloon->flyingPart = flying;
    balloon->knot = knot;
    balloon->flyingPartAnchor = tie;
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
    std::vector<PieceKind> pieces;
    std::set<std::string> seen;
    if (f.ok()) {
        const auto& list = f.Array(root, "pieces", "");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            std::string where = JsonFields::Index("pieces", i);
            PieceKind piece;
            auto id = f.String(entry, "id", where);
            piece.id = id.value_or("");
            if (id && piece.id.empty()) {
                f.Error(JsonFields::Path(where, "id"), "empty");
            } else if (id && !seen.insert(piece.id).second) {
                f.Error(JsonFields::Path(where, "id"), "duplicate id " + piece.id);
            }
            std::string kindName = f.String(entry, "kind", where).value_or("");
            auto kind = KindNamed(kindName);
            if (!kind && !kindName.empty()) {
                f.Error(JsonFields::Path(where, "kind"),
                        "unknown kind " + kindName + " (bar, joint, balloon, weight or portal)");
            }
            piece.kind = kind.value_or(PieceKind::Kind::Bar);
            piece.icon = f.String(entry, "icon", where, std::string());
            piece.mass = f.Number(entry, "mass", where).value_or(1.0f);
            if (piece.mass <= 0.0f) f.Error(JsonFields::Path(where, "mass"), "expected a number > 0");
            piece.drag = f.Number(entry, "drag", where, piece.drag);
            if (piece.drag < 0.0f) f.Error(JsonFields::Path(where, "drag"), "expected a number >= 0");
            piece.angularDrag = f.Number(entry, "angularDrag", where, piece.angularDrag);
            if (piece.angularDrag < 0.0f) f.Error(JsonFields::Path(where, "angularDrag"), "expected a number >= 0");
            if (piece.kind == PieceKind::Kind::Bar) {
                std::string typeName = f.String(entry, "blockType", where).value_or("");
                auto type = BlockTypeNamed(typeName);
                if (!type && !typeName.empty()) {
                    f.Error(JsonFields::Path(where, "blockType"),
                            "unknown orientation " + typeName + " (Horizontal, Vertical, DiagLeft or DiagRight)");
                }
                piece.blockType = type.value_or(BlockTypeEnum::Horizontal);
                piece.isRoad = f.Bool(entry, "isRoad", where, false);
                piece.breakForce = f.Number(entry, "breakForce", where).value_or(1.0f);
                if (piece.breakForce <= 0.0f) f.Error(JsonFields::Path(where, "breakForce"), "expected a number > 0");
                piece.percentDanger = f.Number(entry, "percentDanger", where, 0.5f);
                if (piece.percentDanger <= 0.0f) {
                    f.Error(JsonFields::Path(where, "percentDanger"), "expected a number > 0");
                }
                piece.startHinge = f.Point(entry, "startHinge", where).value_or(engine::Vector2{});
                piece.endHinge = f.Point(entry, "endHinge", where).value_or(engine::Vector2{1, 0});
                if (piece.startHinge == piece.endHinge) {
                    f.Error(JsonFields::Path(where, "endHinge"), "the hinges must not coincide");
                }
                piece.thickness = f.Number(entry, "thickness", where, 0.1f);
                if (piece.thickness <= 0.0f) f.Error(JsonFields::Path(where, "thickness"), "expected a number > 0");
                piece.dangerEffect = f.String(entry, "dangerEffect", where, std::string());
            } else {
                piece.isFixed = f.Bool(entry, "isFixed", where, false);
                piece.isTemporary = f.Bool(entry, "isTemporary", where, false);
            }
            if (piece.kind == PieceKind::Kind::Balloon) {
                piece.balloonMass = f.Number(entry, "balloonMass", where, piece.balloonMass);
                if (piece.balloonMass <= 0.0f) f.Error(JsonFields::Path(where, "balloonMass"), "expected a number > 0");
                piece.stringLength = f.Number(entry, "stringLength", where, piece.stringLength);
                if (piece.stringLength <= 0.0f) {
                    f.Error(JsonFields::Path(where, "stringLength"), "expected a number > 0");
                }
                piece.balloonPush = f.Number(entry, "balloonPush", where, piece.balloonPush);
            }
            pieces.push_back(piece);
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

const PieceKind* PieceCatalogue::Find(const std::string& id) const {
    for (const auto& p : _pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

ConstructionBlock PieceCatalogue::Block(const std::string& id) const {
    const PieceKind* piece = Find(id);
    if (!piece) return {};
    return {piece->icon, TemplatePath(piece->id)};
}

void PieceCatalogue::RegisterTemplates() const {
    for (const PieceKind& piece : _pieces) {
        std::string path = TemplatePath(piece.id);
        switch (piece.kind) {
            case PieceKind::Kind::Bar:
                engine::Templates::Register(path, [piece](engine::GameObject& root) { BuildBar(piece, root); });
                break;
            case PieceKind::Kind::Joint:
                engine::Templates::Register(path, [piece](engine::GameObject& root) { BuildJoint<Joint>(piece, root); });
                break;
            case PieceKind::Kind::Weight:
                engine::Templates::Register(path, [piece](engine::GameObject& root) { BuildJoint<Weight>(piece, root); });
                break;
            case PieceKind::Kind::Portal:
                engine::Templates::Register(path, [piece](engine::GameObject& root) { BuildPortal(piece, root); });
                break;
            case PieceKind::Kind::Balloon:
                engine::Templates::Register(path, [piece](engine::GameObject& root) { BuildBalloon(piece, root); });
                break;
        }
    }
}

}  // namespace pw
