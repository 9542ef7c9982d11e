#pragma once
// A board and the item tray headless: the real piece catalogue and templates, a
// 4 x 2 board in the upper half of a portrait screen, the tray across the bottom,
// filled from the board's stock and following its events. Touches are scripted
// through the headless host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameStartup.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/Block.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/Construction.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/CreateButtonGroup.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/TrayBuilder.h"
#include "puzzle/input/BoardPicker.h"

namespace pw::test {

inline std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? env : "assets";
}

// The game's catalogue, read once per test program.
inline std::shared_ptr<const PieceCatalogue> Catalogue() {
    static std::shared_ptr<const PieceCatalogue> catalogue = [] {
        auto c = std::make_shared<PieceCatalogue>();
        if (!c->LoadFile((std::filesystem::path(AssetsDir()) / "pieces" / "pieces.json").string())) return std::shared_ptr<PieceCatalogue>();
        return c;
    }();
    return catalogue;
}

// A 4 x 2 board whose road runs along the top row, its ends pinned.
inline nlohmann::json SmallBoard(nlohmann::json items) {
    return {{"name", "Stage1"},
            {"position", {0, 0}},
            {"width", 4},
            {"height", 2},
            {"scale", 1.0},
            {"yOffset", 0.5},
            {"start", {0, 2}},
            {"end", {4, 2}},
            {"pieces",
             {{{"piece", "joint"}, {"anchor", {0, 2}}, {"name", "FixedJointStart"}, {"isFixed", true}},
              {{"piece", "joint"}, {"anchor", {4, 2}}, {"name", "FixedJointEnd"}, {"isFixed", true}}}},
            {"items2", std::move(items)}};
}

class TrayTest : public ::testing::Test {
protected:
    TrayTest() {
        engine::Log::SetEcho(false);
        GameStartup::Run({.stages = StartupStage::Art | StartupStage::Templates});
        if (Catalogue()) Catalogue()->RegisterTemplates();
    }
    ~TrayTest() override { engine::Log::SetEcho(true); }

    // Builds the scene; `pieces` adds authored pieces to the board description.
    void Build(nlohmann::json items, nlohmann::json pieces = nlohmann::json::array()) {
        ASSERT_TRUE(Catalogue()) << "no piece catalogue under " << AssetsDir();
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 8.0f;
        // The board sits in the upper half; the tray has the bottom to itself.
        cameraObject->transform().SetPosition({1.0f, -3.0f, -10.0f});

        nlohmann::json description = SmallBoard(std::move(items));
        for (auto& p : pieces) description["pieces"].push_back(p);
        board = BoardLoader::Build(description, *Catalogue(), "tray test");
        ASSERT_NE(board, nullptr);

        canvas = engine::UIFactory::CreateCanvas("Interface");
        parts = TrayBuilder::Build(&canvas->transform());
        tray = parts.tray;

        // Touches find the board's placed pieces the way they do in a level.
        engine::Ref<PuzzleObject> boardRef(board);
        engine::GameObject::Create("Picker")->AddComponent<BoardPicker>()->boardInPlay = [boardRef]() -> PuzzleObject* {
            PuzzleObject* b = boardRef.Get();
            return b && !b->isPlaying() ? b : nullptr;
        };

        board->EnsureSetUp();
        board->SetCurrentPuzzle(true);
        board->Init();
        hasJoint = tray->Fill(*board, *Catalogue());
        tray->Listen(*board);
        if (hasJoint) {
            board->SetHasJoint(true);
            board->PrepareJointHighlight();
        }
        // Lays the interface out and lets the group settle.
        host.Frames(3);
    }

    CreateButton* Button(const std::string& id) const { return tray->ButtonFor(id); }
    engine::RectTransform* RectOf(engine::Component* c) const {
        return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    }
    engine::Vector2 CentreOf(engine::Component* c) const {
        engine::RectTransform* rect = RectOf(c);
        return rect ? rect->screenRect().center() : engine::Vector2{-1.0f, -1.0f};
    }
    Block* Slot(const std::string& name) const {
        for (const auto& ref : board->blocks()) {
            if (ref && ref->gameObject().name() == name) return ref.Get();
        }
        return nullptr;
    }
    // Where the finger goes for the held piece to float over `piecePoint`.
    engine::Vector2 FingerFor(engine::Vector2 piecePoint) const { return {piecePoint.x, piecePoint.y - board->yOffset()}; }

    // Press on the button, carry the piece to float over `world`, lift: one frame each.
    void DragFromTray(const std::string& id, engine::Vector2 world) {
        host.TouchDown(CentreOf(Button(id)));
        host.Frame();
        host.TouchMoveWorld(FingerFor(world));
        host.Frame();
        host.TouchUpWorld(FingerFor(world));
        host.Frame();
    }
    void DragFromTray(const std::string& id, const std::string& slot) {
        DragFromTray(id, Slot(slot)->transform().position().xy());
    }
    // Touches a piece where it lies on the board and carries it.
    void DragPiece(Construction& piece, engine::Vector2 world) {
        engine::Vector2 at = piece.transform().position().xy();
        host.TouchDownWorld(at);
        host.Frame();
        host.TouchMoveWorld(FingerFor(world));
        host.Frame();
        host.TouchUpWorld(FingerFor(world));
        host.Frame();
    }

    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    PuzzleObject* board = nullptr;
    TrayBuilder::Parts parts;
    ItemTray* tray = nullptr;
    bool hasJoint = false;
};

}  // namespace pw::test
