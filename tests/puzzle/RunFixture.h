#pragma once
// Boards that run: pieces built by the catalogue's own template code from a small
// catalogue of round figures (so the tests do not move with the game's tuning),
// laid on a board the way the player lays them, and a stickman that only has to
// be there.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/PieceCatalogue.h"
#include "world/character/Character.h"

namespace pw::test {

inline constexpr const char* RUN_CATALOGUE = R"({"pieces": [
  {"id": "road", "kind": "bar", "blockType": "Horizontal", "isRoad": true, "mass": 1, "breakForce": 1000,
   "startHinge": [-0.5, 0], "endHinge": [0.5, 0]},
  {"id": "road_up", "kind": "bar", "blockType": "DiagRight", "isRoad": true, "mass": 1, "breakForce": 1000,
   "startHinge": [-0.5, -0.25], "endHinge": [0.5, 0.25]},
  {"id": "support", "kind": "bar", "blockType": "Horizontal", "mass": 1, "breakForce": 1000,
   "startHinge": [-0.5, 0], "endHinge": [0.5, 0]},
  {"id": "support_down", "kind": "bar", "blockType": "DiagLeft", "mass": 1, "breakForce": 1000,
   "startHinge": [-0.5, 0.25], "endHinge": [0.5, -0.25]},
  {"id": "support_up", "kind": "bar", "blockType": "DiagRight", "mass": 1, "breakForce": 1000,
   "startHinge": [-0.5, -0.25], "endHinge": [0.5, 0.25]},
  {"id": "joint", "kind": "joint", "mass": 0.5},
  {"id": "pin", "kind": "joint", "mass": 0.5, "isFixed": true},
  {"id": "temporary", "kind": "joint", "mass": 0.5, "isTemporary": true},
  {"id": "balloon", "kind": "balloon", "mass": 0.5, "balloonMass": 2, "stringLength": 1, "balloonPush": 0.5},
  {"id": "weight", "kind": "weight", "mass": 4},
  {"id": "portal", "kind": "portal", "mass": 0.5}
]})";

class RunTest : public BoardTest {
protected:
    RunTest() {
        EXPECT_TRUE(catalogue.LoadText(RUN_CATALOGUE, "run-catalogue"));
        catalogue.RegisterTemplates();
        GameStartup::Run({.stages = StartupStage::Templates});
    }

    // A board of width x height cells named Stage1.
    PuzzleObject* Board(int width, int height) {
        board = MakeBoard(width, height);
        board->SetJointPrefab(BoardTemplates::AUTOMATIC_JOINT);
        return board;
    }

    template <class T = Bar>
    T* Piece(const std::string& id) {
        engine::GameObject* go = engine::Templates::Instantiate(PieceCatalogue::TemplatePath(id));
        EXPECT_NE(go, nullptr) << id;
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A bar of kind `id` laid in the named slot, as a drop from the tray leaves it.
    Bar* Lay(const std::string& id, const std::string& slot) {
        Block* block = FindSlot(*board, slot);
        EXPECT_NE(block, nullptr) << slot;
        Bar* bar = Piece<Bar>(id);
        if (!block || !bar) return bar;
        bar->transform().SetPosition(block->transform().position());
        block->AddBar(bar);
        return bar;
    }

    // A joint of kind `id` on anchor (x, y), under the board as the level authors it.
    template <class T = Joint>
    T* Pin(const std::string& id, int x, int y) {
        Anchor* anchor = board->GetAnchor(x, y);
        T* joint = Piece<T>(id);
        if (!anchor || !joint) return joint;
        joint->transform().SetParent(&board->transform(), false);
        joint->transform().SetPosition(anchor->transform().position());
        board->AddJoint(anchor, joint);
        return joint;
    }

    // A stickman that the board can start and stop: a body and the Character, tagged.
    Character* Stickman() {
        auto* go = engine::GameObject::Create("Stickman");
        go->SetTag(Character::TAG);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* man = go->AddComponent<Character>();
        man->rigidBody = body;
        board->SetCharacter(man);
        return man;
    }

    void FirstFrame() { rt.Tick(1.0 / 60); }

    PieceCatalogue catalogue;
    PuzzleObject* board = nullptr;
};

}  // namespace pw::test
