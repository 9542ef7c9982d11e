// Content: the piece catalogue file and boards built from their descriptions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BoardFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/BeamTrailEffect.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/PieceCatalogue.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include "puzzle/Balloon.h"
#include "puzzle/Portal.h"
#include "puzzle/Weight.h"
#include "world/pickups/CheckPoint.h"
#include "world/pickups/Key.h"
#include "world/pickups/StartPosition.h"

using namespace pw;
using namespace pw::test;
using json = nlohmann::json;

namespace {

// The environment variable wins when it is set. Without it the path is relative, so the tests have
// to be started in a directory that holds assets. getenv gives null for an unset variable, and a
// std::string must not be built from null, hence the test on the pointer first.
std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env ? env : "assets";
}

// Gives each test a catalogue read from the real pieces.json, with its templates registered.
// GoogleTest makes a new fixture object for each test, so a test may build on the catalogue
// without leaving anything in it for the next one.
class ContentTest : public BoardTest {
protected:
    ContentTest() {
        // Only noted here: the fatal ASSERT macros return from the function they stand in and
        // cannot be used in a constructor. Tests that depend on the file's contents begin with
        // ASSERT_TRUE(loaded) instead.
        loaded = catalogue.LoadFile(AssetsDir() + "/pieces/pieces.json");
        // Has to follow the load, as the templates are made from the entries read. The tests then
        // instantiate them by name, "Pieces/" plus the id.
        catalogue.RegisterTemplates();
    }

    // A 3 x 1 board whose road along the top row is authored complete.
    json RoadBoard() {
        // Width and height count cells, so anchors run from x 0 to 3 and y 0 to 1, and the road
        // fills the three horizontal slots at y = 1. There are no "start" and "end" keys: the
        // joints named FixedJointStart and FixedJointEnd supply both, so a test that replaces
        // "pieces" loses them too. Each call parses the text afresh, so callers may change their
        // copy.
        return json::parse(R"({
            "name": "Stage1", "position": [10, 2], "width": 3, "height": 1, "scale": 1.0,
            "pieces": [
                {"piece": "road_horizontal", "slot": "Hoz-0-1"},
                {"piece": "road_horizontal", "slot": "Hoz-1-1", "isClickable": true},
                {"piece": "road_horizontal", "slot": "Hoz-2-1"},
                {"piece": "support_diag_left", "slot": "DiagLeft-1-0"},
                {"piece": "joint", "anchor": [0, 1], "name": "FixedJointStart", "isFixed": true},
                {"piece": "joint", "anchor": [3, 1], "name": "FixedJointEnd", "isFixed": true},
                {"piece": "weight", "anchor": [1, 1]}
            ],
            "items2": [{"piece": "road_horizontal", "amount": 2}, {"piece": "joint", "amount": 1}]
        })");
    }

    PieceCatalogue catalogue;
    // Stays false if the file is missing or has a bad entry, since the loader reports failure in
    // both cases.
    bool loaded = false;
};

TEST_F(ContentTest, CatalogueOffersEveryKind) {
    ASSERT_TRUE(loaded);
    for (const char* id : {"road_horizontal", "road_vertical", "road_diag_left", "road_diag_right",
                           "support_horizontal", "support_vertical", "support_diag_left", "support_diag_right",
                           "joint", "balloon", "weight", "portal"}) {
        // EXPECT, not ASSERT, so one run lists every id that is missing.
        EXPECT_NE(catalogue.Find(id), nullptr) << id;
    }
    EXPECT_EQ(catalogue.Block("joint").created, "Pieces/joint");
    // An unknown id yields a block with an empty created name instead of an error, so callers can
    // tell it by that.
    EXPECT_EQ(catalogue.Block("nothing").created, "");

    // Every bar's hinges lie on the ends of its slot on a board of scale 1.
    PuzzleObject* board = MakeBoard(1, 1);
    // Hinges are stored relative to the bar's centre. For road_diag_right the start hinge is
    // (-0.5, -0.25), which added to the centre of its slot must land exactly on the slot's start
    // anchor. The comparison is exact, so the offsets in the file cannot be rounded values.
    for (const PieceKind& kind : catalogue.pieces()) {
        if (kind.kind != PieceKind::Kind::Bar) continue;
        // A single cell already offers slots of each orientation. Where two match, the later one
        // is taken; either would do, because the offsets are measured from the slot's own centre.
        Block* slot = nullptr;
        for (const auto& b : board->blocks()) {
            if (b->blockType == kind.blockType) slot = b.Get();
        }
        // Must be fatal, as the next lines dereference the slot. It fires when a bar names a block
        // type the board has no slot for.
        ASSERT_NE(slot, nullptr);
        engine::Vector2 centre = slot->transform().position().xy();
        EXPECT_EQ(centre + kind.startHinge, slot->anchorStart->transform().position().xy()) << kind.id;
        EXPECT_EQ(centre + kind.endHinge, slot->anchorEnd->transform().position().xy()) << kind.id;
    }
}

// Follows one bar from its catalogue entry to the finished object. Mass and break force are
// compared with the entry, so tuning them in the file does not fail this test, while the geometry
// is fixed by numbers.
TEST_F(ContentTest, BarTemplateCarriesItsBodyHingesAndCollider) {
    ASSERT_TRUE(loaded);
    auto* go = engine::Templates::Instantiate("Pieces/road_diag_right");
    ASSERT_NE(go, nullptr);
    auto* bar = go->GetComponent<Bar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->id, "road_diag_right");
    EXPECT_TRUE(bar->isRoad);
    EXPECT_EQ(bar->blockType, BlockTypeEnum::DiagRight);
    EXPECT_FLOAT_EQ(bar->rigidBody->mass(), catalogue.Find("road_diag_right")->mass);
    ASSERT_TRUE(bar->startJoint && bar->endJoint);
    EXPECT_FALSE(bar->startJoint->enabled()) << "the board enables the hinges when it runs";
    // Half a cell to the left and half a cell down: a cell is 1 wide and 0.5 high, and the
    // diagonal starts at its lower left corner.
    EXPECT_EQ(bar->startJoint->anchor(), engine::Vector2(-0.5f, -0.25f));
    EXPECT_FLOAT_EQ(bar->endJoint->breakForce(), catalogue.Find("road_diag_right")->breakForce);
    ASSERT_TRUE(bar->boxCollider);
    EXPECT_NE(&bar->boxCollider->gameObject(), go) << "on a child the board can switch off";
    // The length of the diagonal across one cell: the square root of 1 * 1 + 0.5 * 0.5 = 1.25,
    // which is 1.118034.
    EXPECT_NEAR(bar->boxCollider->size().x, 1.118034f, 1e-5f);
    // The slope of that diagonal in degrees, atan(0.5 / 1) = 26.565051. It is the child's local
    // rotation, so the tilt belongs to the collider's object and not to the bar's root.
    EXPECT_NEAR(bar->boxCollider->transform().localRotation(), 26.565051f, 1e-3f);
    EXPECT_TRUE(go->CompareTag("Bar"));

    auto* weight = engine::Templates::Instantiate("Pieces/weight");
    ASSERT_NE(weight, nullptr);
    ASSERT_NE(weight->GetComponent<Weight>(), nullptr);
    // Unlike the bar's mass this one is a literal, so changing the weight's mass in pieces.json
    // means changing it here too.
    EXPECT_FLOAT_EQ(weight->GetComponent<Weight>()->rigidBody->mass(), 3.0f);
}

// Layer and tag are checked on the bar's root and on the collider's child. Code that is handed a
// collider sees the child, so a value set on the root alone would be missed.
TEST_F(ContentTest, BarsLieOnTheirOwnLayerAndTheirCollidersSayTheyAreBars) {
    auto* go = engine::Templates::Instantiate("Pieces/road_horizontal");
    Bar* bar = go->GetComponent<Bar>();
    EXPECT_EQ(go->layer(), Bar::LAYER);
    EXPECT_EQ(bar->boxCollider->gameObject().layer(), Bar::LAYER);
    EXPECT_TRUE(bar->boxCollider->gameObject().CompareTag("Bar")) << "the water asks the collider's own object";
    EXPECT_FLOAT_EQ(bar->rigidBody->drag(), catalogue.Find("road_horizontal")->drag);

    MakeBoard(1, 1);  // a board makes the layer ignore itself
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Bar::LAYER, Bar::LAYER));
    // Only the pair of the bar layer with itself is switched off; bars still collide with objects
    // on layer 0.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Bar::LAYER, 0));
}

TEST_F(ContentTest, SpecialJointTemplatesCarryTheirParts) {
    auto* balloonObject = engine::Templates::Instantiate("Pieces/balloon");
    auto* balloon = balloonObject->GetComponent<Balloon>();
    ASSERT_NE(balloon, nullptr);
    // Fatal because the checks below go through these parts without testing them again.
    ASSERT_TRUE(balloon->flyingPart && balloon->knot && balloon->flyingPartAnchor);
    auto* lift = balloon->flyingPart->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(lift, nullptr);
    EXPECT_FLOAT_EQ(lift->mass(), catalogue.Find("balloon")->balloonMass);
    EXPECT_FLOAT_EQ(lift->gravityScale(), 0.0f) << "floats while the player builds";
    ASSERT_NE(balloon->flyingPart->GetComponent<engine::ConstantForce2D>(), nullptr);
    auto* string = balloon->flyingPart->GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(string, nullptr);
    // The string is a hinge on the flying part whose other end is the balloon's own joint body.
    // Built the other way round, or left unconnected, the balloon would not pull on the joint.
    EXPECT_EQ(string->connectedBody(), balloon->rigidBody.Get()) << "tied to the joint";
    EXPECT_NE(balloon->lineRenderer(), nullptr);

    auto* portal = engine::Templates::Instantiate("Pieces/portal")->GetComponent<Portal>();
    ASSERT_NE(portal, nullptr);
    ASSERT_TRUE(portal->boxCollider);
    EXPECT_TRUE(portal->boxCollider->isTrigger());
    // The three looks are children found by name, so renaming one in the template breaks this
    // lookup.
    for (const char* look : {"Idle", "In", "Out"}) EXPECT_NE(portal->transform().Find(look), nullptr) << look;
    EXPECT_TRUE(portal->transform().Find("Idle")->gameObject().activeSelf()) << "idle until a road is found";
}

// Two portals are matched by their "pair" text, and portalType decides which is the entrance. With
// no named joints on the board, "start" and "end" have to be given outright.
TEST_F(ContentTest, PortalPairsComeFromTheBoardFile) {
    json board = json::parse(R"({
        "name": "Stage1", "width": 3, "height": 1, "start": [0, 0], "end": [3, 1],
        "pieces": [
            {"piece": "portal", "anchor": [1, 0], "portalType": "In", "pair": "A"},
            {"piece": "portal", "anchor": [2, 1], "portalType": "Out", "pair": "A"}
        ]
    })");
    PuzzleObject* built = BoardLoader::Build(board, catalogue, "portals.json");
    ASSERT_NE(built, nullptr);
    // An anchor's joints are held as the base type. dynamic_cast gives null when the piece there
    // is something other than a portal, which the ASSERT below catches.
    auto* in = dynamic_cast<Portal*>(built->GetAnchor(1, 0)->joints.at(0).Get());
    auto* out = dynamic_cast<Portal*>(built->GetAnchor(2, 1)->joints.at(0).Get());
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->portalType, Portal::PortalType::In);
    EXPECT_EQ(out->portalType, Portal::PortalType::Out);
    // The link runs both ways, so the order of the two entries in the file does not decide who
    // knows whom.
    EXPECT_EQ(in->connected.Get(), out);
    EXPECT_EQ(out->connected.Get(), in);
    EXPECT_TRUE(in->boxCollider->enabled());
    // Only the entrance may react to a touch. With the exit's trigger on as well, arriving there
    // could count as entering.
    EXPECT_FALSE(out->boxCollider->enabled());
}

TEST_F(ContentTest, BoardFileGivesTheStartTheGoalAndTheKeyTheirPlaces) {
    json board = json::parse(R"({
        "name": "Stage1", "position": [10, 2], "width": 2, "height": 1, "start": [0, 1], "end": [2, 1],
        "startPosition": [-3, 1], "goal": {"position": [3, 1], "item": "trophy"}, "key": [0, 1.5]
    })");
    PuzzleObject* built = BoardLoader::Build(board, catalogue, "places.json");
    ASSERT_NE(built, nullptr);
    ASSERT_TRUE(built->startPosition());
    ASSERT_TRUE(built->checkPoint());
    // Places in the file are relative to the board. With the board at (10, 2), startPosition (-3,
    // 1) becomes (7, 3), the goal's (3, 1) becomes (13, 3), and the key's (0, 1.5) becomes (10,
    // 3.5).
    EXPECT_EQ(built->startPosition()->transform().position(), engine::Vector3(7, 3, 0));
    EXPECT_EQ(built->checkPoint()->transform().position(), engine::Vector3(13, 3, 0));
    auto* key = built->gameObject().GetComponentInChildren<Key>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->transform().position().xy(), engine::Vector2(10, 3.5f));
}

// One board with a faulty portal. The name becomes part of the test's name, so it may hold only
// letters and digits, and the message is the log entry in full.
struct PortalErrorCase {
    const char* name;
    // The JSON text of the whole "pieces" array, brackets included; the test puts it into the
    // board unparsed.
    const char* pieces;
    const char* message;
};

// ContentTest brings the catalogue, which must know "portal" for the pairing checks to be reached.
// WithParamInterface adds the parameter, since a fixture that is already a Test cannot also use
// TestWithParam.
class PortalErrorTest : public ContentTest, public ::testing::WithParamInterface<PortalErrorCase> {};

TEST_P(PortalErrorTest, BoardIsRefusedWithTheField) {
    // The std::string comes first because two character literals cannot be joined with +. The raw
    // string stops after "pieces": and the closing brace is added behind the case's array. The
    // rest of the board is valid, start and end included, so the portals are the one thing to
    // complain about.
    json board = json::parse(std::string(R"({"name": "S", "width": 3, "height": 1, "start": [0, 0], "end": [3, 1],
        "pieces": )") + GetParam().pieces + "}");
    engine::LogCapture log;
    // No prefix is passed for the place in the file, so messages start at "pieces" and not at
    // "boards[0].pieces".
    EXPECT_EQ(BoardLoader::Build(board, catalogue, "portals.json"), nullptr);
    // Exactly one entry may match, so reporting the same problem twice fails as well. On failure
    // the first entry logged is shown, if there is one.
    EXPECT_EQ(log.Count(GetParam().message), 1) << (log.entries().empty() ? "" : log.entries()[0].text);
}

// A pair without an exit is reported against the list, as no single entry is wrong. A second
// entrance is reported at its own index: the first "In" is accepted and pieces[1] is blamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortalErrorTest,
    ::testing::Values(
        PortalErrorCase{"NoExit", R"([{"piece": "portal", "anchor": [1, 0], "portalType": "In", "pair": "A"}])",
                        "portals.json: pieces: portal pair A has no Out portal"},
        PortalErrorCase{"TwoEntries", R"([{"piece": "portal", "anchor": [1, 0], "portalType": "In", "pair": "A"},
                                          {"piece": "portal", "anchor": [2, 0], "portalType": "In", "pair": "A"},
                                          {"piece": "portal", "anchor": [3, 0], "portalType": "Out", "pair": "A"}])",
                        "portals.json: pieces[1].pair: pair A already has an In portal"},
        PortalErrorCase{"BadType", R"([{"piece": "portal", "anchor": [1, 0], "portalType": "Sideways", "pair": "A"}])",
                        "portals.json: pieces[0].portalType: expected In or Out, got \"Sideways\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, BoardTemplatesShowTheHeldPiece) {
    // Registered before anything is built, as the highlights and effects used below are
    // instantiated from these templates.
    BoardTemplates::Register();
    PuzzleObject* board = MakeBoard(1, 1);
    board->PrepareJointHighlight();
    Anchor* anchor = board->GetAnchor(0, 0);
    ASSERT_TRUE(anchor->jointHighlight);
    anchor->Highlight("weight");
    EXPECT_EQ(anchor->jointHighlight->spriteRenderer->sprite, engine::Sprite::Load("Shapes/Weight"));

    Block* diagonal = FindSlot(*board, "DiagRight-0-0");
    // The highlight is asked for by the piece's id and the board's scale. It must lie along the
    // slot, hence the same 26.565 degrees as the bar that will go there.
    diagonal->Highlight(PuzzleObject::ROAD_DIAG_RIGHT, board->scale());
    EXPECT_NEAR(diagonal->highlightEffect()->transform().rotation(), 26.565051f, 1e-3f);

    // A bar from the catalogue shows its load on its plank.
    auto* go = engine::Templates::Instantiate("Pieces/support_horizontal");
    auto* bar = go->GetComponent<Bar>();
    bar->ShowLoad(0.3f);
    auto* plank = go->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(plank, nullptr);
    EXPECT_FLOAT_EQ(plank->properties().GetFloat("_Load", -1), 0.3f);

    // Effects clear themselves away once played.
    auto* burst = engine::Templates::Instantiate(PuzzleObject::BUILD_FX, engine::Vector3(0, 0, 0));
    // A Ref turns false once its object is destroyed, while the raw pointer would dangle and could
    // not be asked.
    engine::Ref<engine::GameObject> burstRef(burst);
    // Brackets the effect's life: still there after 0.2 seconds, gone by 0.2 + 1.5 = 1.7. An
    // effect made to play longer than that needs a new number here.
    rt.Advance(0.2);
    EXPECT_TRUE(burstRef);
    rt.Advance(1.5);
    EXPECT_FALSE(burstRef);
    auto* beam = engine::Templates::Instantiate(PuzzleObject::VFX_ROAD_CHECK);
    ASSERT_NE(beam->GetComponent<BeamTrailEffect>(), nullptr);
    EXPECT_TRUE(beam->GetComponent<BeamTrailEffect>()->trailRenderer);

    auto* automatic = engine::Templates::Instantiate(BoardTemplates::AUTOMATIC_JOINT);
    ASSERT_NE(automatic, nullptr);
    // The flag a broken support bar looks for in the joints at its ends before it makes them
    // heavy, so the template has to carry it.
    EXPECT_TRUE(automatic->GetComponent<Joint>()->isTemporary);
}

// One catalogue text with a single fault. leftOut is null for a duplicate as well: there the good
// and the bad entry share the id "keep", so the id is still found although its second entry was
// dropped.
struct CatalogueErrorCase {
    const char* name;
    const char* text;
    const char* message;
    bool wholeFile;       // the file cannot be read at all: the catalogue stays as it was
    const char* leftOut;  // else the id of the entry left out, if any
};

// Built on BoardTest, not ContentTest: these tests load their own short texts and do not depend on
// the shipped file.
class CatalogueErrorTest : public BoardTest, public ::testing::WithParamInterface<CatalogueErrorCase> {};

TEST_P(CatalogueErrorTest, ProblemsNameTheFileAndTheField) {
    PieceCatalogue c;
    // The earlier content acts as a marker. Afterwards "joint" is still found if the bad text left
    // the catalogue alone, and gone if the text replaced it.
    ASSERT_TRUE(c.LoadText(R"({"pieces": [{"id": "joint", "kind": "joint", "mass": 1}]})", "good.json"));
    engine::LogCapture log;
    // False means that there was a problem, not that nothing was loaded. With one bad entry among
    // good ones the catalogue has still changed.
    EXPECT_FALSE(c.LoadText(GetParam().text, "bad.json"));
    EXPECT_EQ(log.Count(GetParam().message), 1) << (log.entries().empty() ? "" : log.entries()[0].text);
    if (GetParam().wholeFile) {
        EXPECT_NE(c.Find("joint"), nullptr) << "a file that cannot be read leaves the catalogue as it was";
        return;
    }
    // The file's good entries load; a bad one is left out, and known to be.
    EXPECT_EQ(c.Find("joint"), nullptr) << "the new file replaced the old";
    EXPECT_NE(c.Find("keep"), nullptr) << "a good entry beside a bad one stays";
    if (const char* id = GetParam().leftOut) {
        EXPECT_EQ(c.Find(id), nullptr);
        // Find alone gives null both for an id that was rejected and for one that was not
        // mentioned. Refused tells them apart: in UnknownKind, "x" was in the file but did not get
        // in.
        EXPECT_TRUE(c.Refused(id));
    }
}

// Each text but the first two also holds a good entry "keep".
INSTANTIATE_TEST_SUITE_P(
    Errors, CatalogueErrorTest,
    ::testing::Values(
        CatalogueErrorCase{"NotJson", "{pieces", "bad.json: not valid JSON (at byte 2)", true, nullptr},
        CatalogueErrorCase{"NoList", "{}", "bad.json: pieces: missing", true, nullptr},
        CatalogueErrorCase{"UnknownKind",
                           R"({"pieces": [{"id": "x", "kind": "rope", "mass": 1}, {"id": "keep", "kind": "joint", "mass": 1}]})",
                           "bad.json: pieces[0].kind: expected bar, joint, balloon, weight or portal, got \"rope\"", false, "x"},
        CatalogueErrorCase{"Duplicate",
                           R"({"pieces": [{"id": "keep", "kind": "joint", "mass": 1}, {"id": "keep", "kind": "joint", "mass": 1}]})",
                           "bad.json: pieces[1].id: duplicate id keep", false, nullptr},
        CatalogueErrorCase{"BreakForce",
                           R"({"pieces": [{"id": "b", "kind": "bar", "mass": 1, "blockType": "Horizontal",
                               "breakForce": -3, "startHinge": [0, 0], "endHinge": [1, 0]},
                               {"id": "keep", "kind": "joint", "mass": 1}]})",
                           "bad.json: pieces[0].breakForce: expected a number > 0, got -3", false, "b"},
        CatalogueErrorCase{"Hinge",
                           R"({"pieces": [{"id": "b", "kind": "bar", "mass": 1, "blockType": "Horizontal",
                               "breakForce": 3, "startHinge": [0], "endHinge": [1, 0]},
                               {"id": "keep", "kind": "joint", "mass": 1}]})",
                           "bad.json: pieces[0].startHinge: expected [x, y], got [0]", false, "b"},
        CatalogueErrorCase{"Mass",
                           R"({"pieces": [{"id": "j", "kind": "joint", "mass": "heavy"}, {"id": "keep", "kind": "joint", "mass": 1}]})",
                           "bad.json: pieces[0].mass: expected a number, got \"heavy\"", false, "j"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the good board through its whole early life: built from JSON, held still on its first
// frame, then set up by Init, which lets it find the finished road.
TEST_F(ContentTest, BoardDescriptionBuildsAPlayableBoard) {
    ASSERT_TRUE(loaded);
    // The last two arguments do not affect the board. They are put in front of messages, as in
    // "level.json: boards[0].name: missing".
    PuzzleObject* board = BoardLoader::Build(RoadBoard(), catalogue, "level.json", "boards[0]");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->gameObject().name(), "Stage1");
    EXPECT_EQ(board->transform().position(), engine::Vector3(10, 2, 0));
    // For 3 x 1 cells: 3 horizontal slots on each of 2 rows make 6, 4 vertical ones, and 2
    // diagonals in each of 3 cells make 6, together 16.
    EXPECT_EQ(board->blocks().size(), 16u);
    ASSERT_NE(board->collider(), nullptr);
    EXPECT_TRUE(board->collider()->isTrigger());
    // The grid measures 3 x 0.5, as cells are 1 wide and 0.5 high. The drop area is one unit
    // larger in each direction: 3 + 1 = 4 and 0.5 + 1 = 1.5.
    EXPECT_EQ(board->collider()->size(), engine::Vector2(4, 1.5f));

    // Pieces lie in their slots and on their anchors; the named joints mark the ends.
    EXPECT_TRUE(FindSlot(*board, "Hoz-1-1")->isOccupied);
    EXPECT_TRUE(FindSlot(*board, "DiagLeft-1-0")->isOccupied);
    EXPECT_FALSE(FindSlot(*board, "Hoz-1-0")->isOccupied);
    // Nothing in the file says "start" or "end"; both anchors come from the names of the two fixed
    // joints.
    EXPECT_EQ(board->start(), board->GetAnchor(0, 1));
    EXPECT_EQ(board->end(), board->GetAnchor(3, 1));
    ASSERT_EQ(board->GetAnchor(1, 1)->joints.size(), 1u);
    EXPECT_NE(dynamic_cast<Weight*>(board->GetAnchor(1, 1)->joints[0].Get()), nullptr);
    Joint* fixed = board->GetAnchor(0, 1)->joints[0].Get();
    EXPECT_TRUE(fixed->isFixed);
    // isFixed in the file has to reach the physics too: a static body is not moved by gravity or
    // by the bars hanging on it.
    EXPECT_EQ(fixed->rigidBody->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_TRUE(FindSlot(*board, "Hoz-1-1")->bar->isClickable);
    // An authored piece is not clickable unless its entry says so; this one leaves the field out.
    EXPECT_FALSE(FindSlot(*board, "Hoz-0-1")->bar->isClickable);

    ASSERT_EQ(board->items2().size(), 2u);
    // The stock entry's piece id has been looked up in the catalogue, so the item already carries
    // the name of the template to instantiate.
    EXPECT_EQ(board->items2()[0].construction.created, "Pieces/road_horizontal");
    EXPECT_EQ(board->items2()[0].amount, 2);

    // Its first frame holds the authored pieces still; then the road is found.
    rt.Tick(1.0 / 60);
    Bar* bar = FindSlot(*board, "Hoz-0-1")->bar.Get();
    EXPECT_EQ(bar->block.Get(), FindSlot(*board, "Hoz-0-1"));
    EXPECT_EQ(bar->rigidBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    // Switching off the child removes the bar's collider from the physics while the bar itself
    // stays active and visible.
    EXPECT_FALSE(bar->boxCollider->gameObject().activeSelf());
    EXPECT_EQ(board->GetAnchor(1, 1)->joints[0]->rigidBody->bodyType(), engine::RigidbodyType2D::Kinematic);
    // Taken after the first frame, so the comparison below covers the half second in which a body
    // left dynamic would have dropped.
    engine::Vector3 before = bar->transform().position();
    board->Init();
    rt.Advance(0.5);
    EXPECT_TRUE(board->canGo());
    EXPECT_EQ(bar->transform().position(), before) << "nothing falls while the player builds";
}

// The drop area is only for touches: the running bars inside it make no contact
// with it (Box2D would otherwise test each of them against it on every step).
TEST_F(ContentTest, ARunningBoardsBarsMakeNoContactWithItsDropArea) {
    ASSERT_TRUE(loaded);
    PuzzleObject* board = BoardLoader::Build(RoadBoard(), catalogue, "level.json", "boards[0]");
    ASSERT_NE(board, nullptr);
    // The same order as for any run: a first frame, Init, then Run. Without Run the bars'
    // colliders would still be switched off and the count would be zero for the wrong reason.
    rt.Tick(1.0 / 60);
    board->Init();
    board->Run();
    rt.Advance(0.5);
    b2World& world = engine::PhysicsWorld::Get().box2dWorld();
    // Every fixture names its collider in its user data.
    auto colliderOf = [](b2Fixture* f) { return reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer); };
    int areaContacts = 0;
    // Box2D lists a contact as soon as the bounding boxes of two fixtures overlap and their
    // filters agree, touching or not. Zero therefore shows that the pairs are filtered out, not
    // merely that nothing touched.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // The comparison adds 1 or 0. Either fixture may be the area's, as Box2D decides which of
        // the two is A.
        areaContacts += colliderOf(c->GetFixtureA()) == board->collider() || colliderOf(c->GetFixtureB()) == board->collider();
    }
    EXPECT_EQ(areaContacts, 0);
}

TEST_F(ContentTest, ScaledBoardScalesItsAuthoredPieces) {
    json b = RoadBoard();
    b["scale"] = 2.0;
    PuzzleObject* board = BoardLoader::Build(b, catalogue, "level.json");
    ASSERT_NE(board, nullptr);
    Bar* bar = FindSlot(*board, "Hoz-0-1")->bar.Get();
    // lossyScale includes the parents' scale, so this holds whether the factor sits on the bar or
    // on the board above it.
    EXPECT_FLOAT_EQ(bar->transform().lossyScale().x, 2.0f);
    EXPECT_EQ(bar->transform().position(), FindSlot(*board, "Hoz-0-1")->transform().position());
}

// One change that spoils the good board, with the message it must cause.
struct BoardErrorCase {
    const char* name;
    const char* patch;  // JSON merged into the good board
    const char* message;
};

class BoardErrorTest : public ContentTest, public ::testing::WithParamInterface<BoardErrorCase> {};

TEST_P(BoardErrorTest, ProblemsNameTheFileAndTheFieldAndNothingIsBuilt) {
    json b = RoadBoard();
    // A merge patch replaces arrays whole and removes a key whose value is null. So {"name": null}
    // deletes the name, and a patch with "pieces" also drops the two named end joints. That is why
    // several cases add "start" and "end", and why NoStart, which does not, ends in the message
    // about the start.
    b.merge_patch(json::parse(GetParam().patch));
    // Comparing the number of root objects shows that a refused board leaves no half-built object
    // behind in the scene.
    std::size_t rootsBefore = rt.activeScene().GetRootGameObjects().size();
    engine::LogCapture log;
    EXPECT_EQ(BoardLoader::Build(b, catalogue, "level.json", "boards[0]"), nullptr);
    EXPECT_EQ(log.Count(GetParam().message), 1) << (log.entries().empty() ? "" : log.entries()[0].text);
    EXPECT_EQ(rt.activeScene().GetRootGameObjects().size(), rootsBefore);
}

// Several cases sit just past a limit. On a board 3 wide the horizontal slots run from 0 to 2, so
// Hoz-3-0 is the first that does not exist, whereas anchors run to 3, so x = 4 is the first
// outside. The scale must be above 0, so 0 itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, BoardErrorTest,
    ::testing::Values(
        BoardErrorCase{"NoName", R"({"name": null})", "level.json: boards[0].name: missing"},
        BoardErrorCase{"NegativeWidth", R"({"width": -1})", "level.json: boards[0].width: expected a whole number from 0 to 200, got -1"},
        BoardErrorCase{"Scale", R"({"scale": 0})", "level.json: boards[0].scale: expected a number > 0 and <= 10, got 0"},
        BoardErrorCase{"UnknownPiece", R"({"pieces": [{"piece": "rope", "slot": "Hoz-0-0"}]})",
                       "level.json: boards[0].pieces[0].piece: no piece kind rope in the catalogue"},
        BoardErrorCase{"NoSuchSlot", R"({"pieces": [{"piece": "road_horizontal", "slot": "Hoz-3-0"}], "start": [0, 0], "end": [1, 0]})",
                       "level.json: boards[0].pieces[0].slot: no slot named Hoz-3-0 on a 3x1 board"},
        BoardErrorCase{"WrongOrientation", R"({"pieces": [{"piece": "road_vertical", "slot": "Hoz-0-0"}], "start": [0, 0], "end": [1, 0]})",
                       "level.json: boards[0].pieces[0].slot: piece road_vertical does not fit slot Hoz-0-0"},
        BoardErrorCase{"SlotTaken", R"({"pieces": [{"piece": "road_horizontal", "slot": "Hoz-0-0"}, {"piece": "support_horizontal", "slot": "Hoz-0-0"}], "start": [0, 0], "end": [1, 0]})",
                       "level.json: boards[0].pieces[1].slot: slot Hoz-0-0 already holds a bar"},
        BoardErrorCase{"AnchorOutside", R"({"pieces": [{"piece": "joint", "anchor": [4, 0]}], "start": [0, 0], "end": [1, 0]})",
                       "level.json: boards[0].pieces[0].anchor: outside the 3x1 grid"},
        BoardErrorCase{"NoStart", R"({"pieces": []})",
                       "level.json: boards[0].start: missing (give start or a joint named FixedJointStart)"},
        BoardErrorCase{"Stock", R"({"items2": [{"piece": "joint", "amount": -2}]})",
                       "level.json: boards[0].items2[0].amount: expected a whole number from 0 to 999, got -2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
