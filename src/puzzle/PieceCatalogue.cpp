/*
 * Turns the piece file into PieceKind records and those into templates that build the game
 * objects. Load, LoadFile and LoadText each make a reader and pass the text to Read, which checks
 * the entries one at a time through ReadPiece and swaps the accepted ones into the catalogue at
 * the end. RegisterTemplates then binds each stored record to the Build function of its kind, so
 * it has to run after a load to have anything to register. The checks made while reading are what
 * the builders rely on, as they test no values themselves.
 */
#include "puzzle/PieceCatalogue.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "common/art/GameArt.h"
#include "data/ContentReader.h"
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
#include "puzzle/Portal.h"
#include "puzzle/Weight.h"

namespace pw {

namespace {

// Sizes, positions and angles all derive from the two hinges, which are points in the root's own
// space. Hinges at (0,0) and (1,1) give a collider centred on (0.5,0.5), turned 45 degrees and
// about 1.41 long.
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
    // atan2 gives radians and the rotation is set in degrees, hence the factor. A bar whose end
    // hinge lies left of its start gets an angle beyond 90 degrees, so swapping the hinges turns
    // the art and collider by 180.
    colliderObject->transform().SetLocalRotation(std::atan2(along.y, along.x) * 180.0f / 3.14159265358979f);
    auto* box = colliderObject->AddComponent<engine::BoxCollider2D>();
    box->SetSize({along.magnitude(), piece.thickness});
    // Whatever meets the collider (the water) sees a bar, whichever object it asks.
    colliderObject->SetTag(Bar::TAG);
    colliderObject->SetLayer(Bar::LAYER);
    root.SetLayer(Bar::LAYER);

    // The plank drawn from hinge to hinge; its wood shows the load.
    auto* artObject = engine::GameObject::Create("Art", &root.transform());
    // The art copies the collider's pose instead of being its child, so it stays visible while the
    // collider object is switched off.
    artObject->transform().SetLocalPosition(colliderObject->transform().localPosition());
    artObject->transform().SetLocalRotation(colliderObject->transform().localRotation());
    auto* art = artObject->AddComponent<engine::SpriteRenderer>();
    // Road and support are told apart at a glance: a pale railed deck to walk on,
    // a slimmer dark beam under it.
    art->sprite = engine::Sprite::Load(piece.isRoad ? "Shapes/RoadPlank" : "Shapes/Beam");
    art->drawMode = engine::SpriteDrawMode::Sliced;
    // The picture is 0.1 longer than the hinge distance, so a bar of length 1 is drawn 1.1 long.
    // Its height depends on isRoad alone; piece.thickness changes the collider but not the
    // drawing.
    art->size = {along.magnitude() + 0.1f, piece.isRoad ? 0.2f : 0.14f};

    // Off until the board connects them to the joints at its anchors.
    auto* start = root.AddComponent<engine::HingeJoint2D>();
    // Both joints sit on the root's body at the same points that bound the collider, and each gets
    // the full breakForce. No connected body is set here.
    start->SetAnchor(piece.startHinge);
    start->SetBreakForce(piece.breakForce);
    start->SetEnabled(false);
    auto* end = root.AddComponent<engine::HingeJoint2D>();
    end->SetAnchor(piece.endHinge);
    end->SetBreakForce(piece.breakForce);
    end->SetEnabled(false);

    // The Bar comes last because it is handed the body, collider and joints made above.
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

// What the joint itself looks like on its anchor. A balloon's joint is a plain
// pin: its balloon is drawn on the flying part, at the far end of the string.
const char* JointArt(PieceKind::Kind kind) {
    // Joint and Balloon share the default. Bars never get here, since BuildBar picks its own
    // sprites.
    switch (kind) {
        case PieceKind::Kind::Weight: return "Shapes/Weight";
        case PieceKind::Kind::Portal: return "Shapes/Portal0In";  // the board gives each pair its own
        default: return "Shapes/Pin";
    }
}

// The common part of every kind except Bar. T needs the members id, isFixed, isTemporary and
// rigidBody. BuildPortal and BuildBalloon call this first and then fetch the T it added from the
// root.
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
    // Particles start at between half and full speed, so a speed of 0.6 gives 0.3 to 0.6.
    glow->startSpeed = {speed * 0.5f, speed};
    glow->startLifetime = {0.4f, 0.8f};
    glow->startSize = {0.05f, 0.12f};
    glow->startColor = from;
    glow->startColorAlt = to;
    glow->simulationSpace = engine::ParticleSpace::Local;
    glow->sizeOverLifetimeEnd = 0.2f;
    // The end colour has alpha 0, so particles fade out instead of vanishing at full strength.
    glow->colorOverLifetimeEnd = engine::Color(1, 1, 1, 0);
    return look;
}

void BuildPortal(const PieceKind& piece, engine::GameObject& root) {
    // Has to come first: the Portal fetched below is added by this call.
    BuildJoint<Portal>(piece, root);
    // The trigger stands on the anchor and reaches up over the road, where the
    // stickman's body passes.
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({PieceCatalogue::PORTAL_TRIGGER_WIDTH, PieceCatalogue::PORTAL_TRIGGER_HEIGHT});
    // Raising the box by half its height puts its lower edge on the anchor. A height of 2 would
    // give a centre at 1 and a span from 0 to 2.
    box->SetOffset({0.0f, PieceCatalogue::PORTAL_TRIGGER_HEIGHT * 0.5f});
    box->SetIsTrigger(true);
    auto* portal = root.GetComponent<Portal>();
    // The looks are passed in the order idle, in, out. Idle emits 8 particles per unit of time
    // against 30 for the others, and they move more slowly, so an unpaired look stays subdued.
    portal->SetLooks(PortalLook(root, "Idle", Palette::UI_GREY, engine::Color(1, 1, 1, 0.6f), 8.0f, 0.2f),
                     PortalLook(root, "In", Palette::UI_BLUE, Palette::GEM_LIGHT, 30.0f, 0.6f),
                     PortalLook(root, "Out", Palette::UI_ORANGE, Palette::GOLD, 30.0f, 0.6f));
}

void BuildBalloon(const PieceKind& piece, engine::GameObject& root) {
    // Adds the Balloon and the root's rigid body, both of which are fetched further down.
    BuildJoint<Balloon>(piece, root);
    auto* balloon = root.GetComponent<Balloon>();

    auto* knot = engine::GameObject::Create("Knot", &root.transform());
    knot->transform().SetLocalPosition({0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT, 0.0f});

    // The balloon floats straight above the knot on its string; the string is a
    // rigid link hinged at the knot, so the balloon swings about it and pulls the
    // joint along the string.
    const float above = PieceCatalogue::BALLOON_KNOT_HEIGHT + piece.stringLength + PieceCatalogue::BALLOON_RADIUS;
    // Worked example: with a knot height of 0.2, a string of 1 and a radius of 0.3, this object
    // stands at 1.5. Its hinge anchor is then 0.2 - 1.5 = -1.3, which falls on the knot, and the
    // tie at -0.3 falls on 1.2 in the root's space. From tie to knot is 1.0, the string length. A
    // change to one of these offsets has to be carried through to the others.
    auto* flying = engine::GameObject::Create("FlyingPart", &root.transform());
    flying->transform().SetLocalPosition({0.0f, above, 0.0f});
    auto* body = flying->AddComponent<engine::Rigidbody2D>();
    body->SetMass(piece.balloonMass);
    // Without gravity the balloon's lift is set by balloonPush alone and does not depend on
    // balloonMass.
    body->SetGravityScale(0.0f);
    // Air: the balloon settles instead of swinging on.
    body->SetDrag(PieceCatalogue::BALLOON_DRAG);
    body->SetAngularDrag(PieceCatalogue::BALLOON_DRAG);
    flying->AddComponent<engine::ConstantForce2D>()->SetForce({0.0f, piece.balloonPush});
    auto* string = flying->AddComponent<engine::HingeJoint2D>();
    string->SetAnchor({0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT - above});
    // This finds the body of the joint, not the balloon's, because the balloon's body sits on a
    // child object.
    string->SetConnectedBody(root.GetComponent<engine::Rigidbody2D>());
    auto* tie = engine::GameObject::Create("Tie", &flying->transform());
    tie->transform().SetLocalPosition({0.0f, -PieceCatalogue::BALLOON_RADIUS, 0.0f});
    // The balloon's picture hangs its knot on the tie, so the string drawn below
    // meets it there; the picture has no string of its own.
    auto* artObject = engine::GameObject::Create("Art", &flying->transform());
    artObject->transform().SetLocalPosition(
        {0.0f, GameArt::BALLOON_KNOT_DROP - PieceCatalogue::BALLOON_RADIUS, 0.0f});
    artObject->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Load("Shapes/BalloonBody");

    auto* line = root.AddComponent<engine::LineRenderer>();
    // The points are in the root's space, so the string is right wherever the template is placed.
    // They run from the tie down to the knot.
    line->useWorldSpace = false;
    line->startWidth = balloon->lineWidth;
    line->endWidth = balloon->lineWidth;
    line->startColor = Palette::STICKMAN;
    line->endColor = Palette::STICKMAN;
    line->SetPositions({engine::Vector3(0.0f, above - PieceCatalogue::BALLOON_RADIUS, 0.0f),
                        engine::Vector3(0.0f, PieceCatalogue::BALLOON_KNOT_HEIGHT, 0.0f)});

    // The Balloon gets the moving parts by pointer, so it need not look them up by name.
    balloon->flyingPart = flying;
    balloon->knot = knot;
    balloon->flyingPartAnchor = tie;
}

// The text of the reader's file; none (recorded) when it cannot be read.
std::optional<std::string> ReadText(ContentReader& reader) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(reader.file(), std::ios::binary);
    if (!in) {
        reader.Error("", "cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt, so it is left to the parser to judge it.
    text << in.rdbuf();
    return text.str();
}

// One entry of the file; its problems go to the entry's reader.
PieceKind ReadPiece(const ContentObject& entry) {
    using K = PieceKind::Kind;
    using B = BlockTypeEnum;
    PieceKind piece;
    // An id that could not be read becomes empty, which Read takes as "no id" in its duplicate and
    // refusal bookkeeping.
    piece.id = entry.Name("id", "a piece id").value_or("");
    auto kind = entry.Choice<K>("kind", {{"bar", K::Bar}, {"joint", K::Joint}, {"balloon", K::Balloon},
                                         {"weight", K::Weight}, {"portal", K::Portal}});
    // Bar is a mere placeholder when the kind is unreadable; the early return below keeps the bar
    // fields from being read for it.
    piece.kind = kind.value_or(K::Bar);
    piece.icon = entry.String("icon", std::string());
    // The fallback of 1 passes the check that follows, so a mass that could not be read is not
    // also reported as out of range. breakForce below works the same way.
    piece.mass = entry.Number("mass").value_or(1.0f);
    entry.Expect("mass", piece.mass > 0.0f, "a number > 0");
    // The record's own default is passed as the fallback, so PieceKind decides what an omitted
    // drag means.
    piece.drag = entry.Number("drag", piece.drag);
    entry.Expect("drag", piece.drag >= 0.0f, "a number >= 0");
    piece.angularDrag = entry.Number("angularDrag", piece.angularDrag);
    entry.Expect("angularDrag", piece.angularDrag >= 0.0f, "a number >= 0");
    // The fields of a kind that could not be read would only add noise.
    if (!kind) return piece;
    if (piece.kind == K::Bar) {
        piece.blockType = entry.Choice<B>("blockType", {{"Horizontal", B::Horizontal}, {"Vertical", B::Vertical},
                                                        {"DiagLeft", B::DiagLeft}, {"DiagRight", B::DiagRight}})
                              .value_or(B::Horizontal);
        piece.isRoad = entry.Bool("isRoad", false);
        piece.breakForce = entry.Number("breakForce").value_or(1.0f);
        entry.Expect("breakForce", piece.breakForce > 0.0f, "a number > 0");
        piece.percentDanger = entry.Number("percentDanger", 0.5f);
        entry.Expect("percentDanger", piece.percentDanger > 0.0f, "a number > 0");
        auto start = entry.Point("startHinge");
        auto end = entry.Point("endHinge");
        piece.startHinge = start.value_or(engine::Vector2{});
        piece.endHinge = end.value_or(engine::Vector2{1, 0});
        // Compared only when both points were read, so that a fallback never causes this message.
        // Coinciding hinges would leave BuildBar with a collider of length 0 and no direction.
        if (start && end && *start == *end) entry.Error("endHinge", "the hinges must not coincide");
        piece.thickness = entry.Number("thickness", 0.1f);
        entry.Expect("thickness", piece.thickness > 0.0f, "a number > 0");
        piece.dangerEffect = entry.String("dangerEffect", std::string());
    } else {
        piece.isFixed = entry.Bool("isFixed", false);
        piece.isTemporary = entry.Bool("isTemporary", false);
    }
    if (piece.kind == K::Balloon) {
        piece.balloonMass = entry.Number("balloonMass", piece.balloonMass);
        entry.Expect("balloonMass", piece.balloonMass > 0.0f, "a number > 0");
        piece.stringLength = entry.Number("stringLength", piece.stringLength);
        entry.Expect("stringLength", piece.stringLength > 0.0f, "a number > 0");
        // No range is expected here: the value goes straight into the upward force, and a negative
        // one pushes down.
        piece.balloonPush = entry.Number("balloonPush", piece.balloonPush);
    }
    return piece;
}

}  // namespace

// Problems go into the report and are not logged here. When the file cannot be read, Read is
// skipped and the catalogue keeps its earlier pieces.
void PieceCatalogue::Load(const std::string& assetsDir, const ContentDatabase&, ContentReport& report) {
    ContentReader reader((std::filesystem::path(assetsDir) / FILE).string());
    if (auto text = ReadText(reader)) Read(*text, reader);
    reader.AddTo(report);
}

// False means that at least one problem was found, not that nothing was loaded: the entries that
// passed are still stored.
bool PieceCatalogue::LoadFile(const std::string& path) {
    ContentReader reader(path);
    if (auto text = ReadText(reader)) Read(*text, reader);
    for (const ContentError& e : reader.errors()) engine::Log::Error(e.Line());
    return reader.ok();
}

// The source takes the place of a file name in the messages; no file is opened.
bool PieceCatalogue::LoadText(const std::string& text, const std::string& source) {
    ContentReader reader(source);
    Read(text, reader);
    for (const ContentError& e : reader.errors()) engine::Log::Error(e.Line());
    return reader.ok();
}

// Each early return leaves the earlier pieces and refused ids untouched. Past those checks both
// are replaced, even if every entry was refused.
void PieceCatalogue::Read(const std::string& text, ContentReader& reader) {
    auto root = reader.Parse(text);
    if (!root) return;
    ContentObject file = reader.Root(*root);
    ContentList list = file.List("pieces");
    if (!list.given()) return;
    if (list.empty()) {
        file.Error("pieces", "no pieces");
        return;
    }
    std::vector<PieceKind> pieces;
    std::set<std::string> seen, refused;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The count is taken before the entry is opened, so a problem found in opening it also
        // counts against this entry.
        const std::size_t before = reader.errorCount();
        ContentObject entry = list.Object(i);
        PieceKind piece = ReadPiece(entry);
        // The id is marked as seen before the entry's own problems are looked at, so the first use
        // of an id claims it. If the first "a" is faulty and a second "a" is sound, the first is
        // refused, the second is dropped as a duplicate, and no "a" is loaded.
        if (!piece.id.empty() && !seen.insert(piece.id).second) {
            entry.Error("id", "duplicate id " + piece.id);
            continue;
        }
        if (reader.errorCount() > before) {
            // An entry without an id cannot be listed by name, so it shows up in the recorded
            // problems alone.
            if (!piece.id.empty()) refused.insert(piece.id);
            continue;
        }
        pieces.push_back(piece);
    }
    // This replaces the storage that Find points into, so pointers obtained earlier must not be
    // used after a reload.
    _pieces = std::move(pieces);
    _refused = std::move(refused);
    for (const std::string& id : _refused)
        engine::Log::Warning(engine::Str(reader.file(), ": the piece kind ", id, " is left out"));
}

// Ids are unique here because Read drops duplicates, so the first match is the only one. The
// pointer belongs to the catalogue; null means an unknown or refused id.
const PieceKind* PieceCatalogue::Find(const std::string& id) const {
    for (const auto& p : _pieces) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The path comes from the same TemplatePath call that RegisterTemplates uses, which is what ties a
// block to its builder. An unknown id gives a default block.
ConstructionBlock PieceCatalogue::Block(const std::string& id) const {
    const PieceKind* piece = Find(id);
    if (!piece) return {};
    return {piece->icon, TemplatePath(piece->id)};
}

// Each lambda captures its own copy of the piece, so a builder does not depend on _pieces staying
// in place. It also means that reloaded values reach the builders only through another call. A new
// kind needs a case here as well as a name in ReadPiece.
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
