#pragma once
// A small level played headless: the boards of a fixture file built through the
// board loader, banks between them, the water with its creature, the stickman, a
// goal and a key, a camera for the touches, and the few duties of the level
// controller the boards need (setting each board up, the move to the next board).
// The player's pieces come out of a stand-in for the tray and are dragged onto the
// board with scripted touches; Go is a call.
//
// Every wait runs frames whose lengths come from `frameTime`, so one play can be
// repeated under any frame-time pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/Joint.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "world/character/Character.h"
#include "common/ISoundPlayer.h"
#include "world/character/Stickman.h"
#include "common/IRootController.h"
#include "world/pickups/StartPosition.h"
#include "world/water/WaterArea.h"
#include "world/water/WaterTemplates.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/input/PlacementInput.h"

namespace integration {

using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

inline std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? env : "assets";
}

inline std::string FixturePath(const std::string& name) {
    return std::string(PLANKWALK_INTEGRATION_FIXTURES) + "/" + name;
}

// Writes down what it is asked to play.
class RecordingSoundPlayer : public pw::ISoundPlayer {
public:
    void PlayOneShot(const std::string& audioName, float) override { oneShots.push_back(audioName); }
    void PlayLoopSoundEffect(const std::string&) override {}
    void StopLoopSoundEffect(const std::string&) override {}
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(oneShots.begin(), oneShots.end(), name));
    }
    std::vector<std::string> oneShots;
};

// The application's root controller as the pickups see it: a sound player and no
// interface to fly keys into.
class RootController : public engine::Component, public pw::IRootController {
public:
    pw::ISoundPlayer* SoundPlayer() override { return sound.Get(); }
    pw::IKeyFlight* KeyFlight() override { return nullptr; }
    engine::Ref<RecordingSoundPlayer> sound;
};

// One piece the player drags onto a board: a bar into a slot or a joint onto an anchor.
struct Move {
    std::string piece;
    std::string slot;
    int x = -1, y = -1;
};

inline std::vector<Move> Moves(const json& list) {
    std::vector<Move> out;
    for (const auto& m : list) {
        Move move;
        move.piece = m.at("piece").get<std::string>();
        if (m.contains("slot")) move.slot = m["slot"].get<std::string>();
        if (m.contains("anchor")) {
            move.x = m["anchor"][0].get<int>();
            move.y = m["anchor"][1].get<int>();
        }
        out.push_back(move);
    }
    return out;
}

class Level {
public:
    Level() {
        engine::Log::SetEcho(false);
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-integration-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        using Stage = pw::StartupStage;
        pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Random | Stage::Art | Stage::Templates,
                              .assetsDir = AssetsDir(),
                              .dataDir = _data.string(),
                              .seed = 11});
        EXPECT_TRUE(catalogue.LoadFile(AssetsDir() + "/pieces/pieces.json"));
        catalogue.RegisterTemplates();
    }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level() {
        pw::GameStartup::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    // --- Building the level.
    // Builds everything in the fixture; the boards get their first-frame set-up
    // before the first board is set up, as the level controller asks.
    void Build(const std::string& fixture = "two_boards.json") {
        std::ifstream in(FixturePath(fixture));
        ASSERT_TRUE(in) << FixturePath(fixture);
        std::stringstream text;
        text << in.rdbuf();
        level = json::parse(text.str());

        sound = engine::GameObject::Create("Audio")->AddComponent<RecordingSoundPlayer>();
        root = engine::GameObject::Create("Root")->AddComponent<RootController>();
        root->sound = sound;

        for (const auto& bank : level["banks"]) {
            float left = bank["left"], right = bank["right"], top = bank["top"];
            auto* go = engine::GameObject::Create(bank["name"].get<std::string>());
            go->transform().SetPosition({(left + right) * 0.5f, top - 0.5f, 0.0f});
            go->AddComponent<engine::BoxCollider2D>()->SetSize({right - left, 1.0f});
        }
        const json& w = level["water"];
        auto* waterObject = engine::GameObject::Create("Water");
        waterObject->transform().SetPosition({w["position"][0].get<float>(), w["position"][1].get<float>(), 0.0f});
        pw::WaterTemplates::BuildWater(*waterObject, w["width"].get<float>(), w["depth"].get<float>());
        water = waterObject->GetComponent<pw::WaterArea>();
        water->audioController = sound;
        water->hasAudioController = true;
        water->InitFish();

        const json& boardList = level["boards"];
        for (std::size_t i = 0; i < boardList.size(); ++i) {
            pw::PuzzleObject* board =
                pw::BoardLoader::Build(boardList[i], catalogue, fixture, "boards[" + std::to_string(i) + "]");
            ASSERT_NE(board, nullptr) << "board " << i;
            board->SetAudioController(sound);
            boards.push_back(board);
            wins.push_back(0);
            gameOvers.push_back(0);
            winSteps.push_back(0);
            goSteps.push_back(0);
        }
        ASSERT_TRUE(boards[0]->startPosition());
        man = pw::Stickman::Create({0, 0, 0});
        man->transform().SetPosition(boards[0]->startPosition()->transform().position());

        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 4.0f;

        for (pw::PuzzleObject* board : boards) board->EnsureSetUp();
        Frame();
        SetUpBoard(0);
    }

    // What the level controller does when a board becomes current.
    void SetUpBoard(std::size_t i) {
        current = i;
        pw::PuzzleObject* board = boards[i];
        board->SetCurrentPuzzle(true);
        board->WinAction.Add([this, i] {
            ++wins[i];
            winSteps[i] = engine::Time::fixedStepCount();
        });
        board->GameOverAction.Add([this, i] { ++gameOvers[i]; });
        board->SetCharacter(man);
        board->Init();
        water->SetFishPosition(board->transform().position().x, water->transform().position().y);
        engine::Ref<pw::PuzzleObject> ref(board);
        water->OnTrigger = [ref] {
            if (pw::PuzzleObject* b = ref.Get()) b->GameOver();
        };
        water->OnAnimationFinish = [this] { ++attacksFinished; };
        Vector3 at = board->transform().position();
        camera->transform().SetPosition({at.x, at.y, -10.0f});
        WaitForSearch();
    }

    // --- The player.
    // A piece taken from the tray: a child of the board, in the hand, held still,
    // pickable, collider off.
    pw::Construction* TakeFromTray(const std::string& piece) {
        pw::PuzzleObject* board = boards[current];
        engine::GameObject* go =
            engine::Templates::Instantiate(pw::PieceCatalogue::TemplatePath(piece), &board->transform());
        EXPECT_NE(go, nullptr) << piece;
        auto* construction = go ? go->GetComponent<pw::Construction>() : nullptr;
        if (!construction) return nullptr;
        if (engine::Rigidbody2D* body = construction->rigidBody.Get()) body->SetIsKinematic(true);
        construction->isClickable = true;
        if (engine::BoxCollider2D* box = construction->boxCollider.Get()) box->gameObject().SetActive(false);
        board->SetPlaceNew(true);
        board->AttachConstruction(construction);
        return construction;
    }

    // Drags a piece from the tray to its place with the finger, as quickly as a
    // player does: press, carry, lift, one frame each.
    void Place(const Move& move) {
        pw::PuzzleObject* board = boards[current];
        Vector2 target;
        if (!move.slot.empty()) {
            pw::Block* slot = nullptr;
            for (const auto& b : board->blocks()) {
                if (b && b->gameObject().name() == move.slot) slot = b.Get();
            }
            ASSERT_NE(slot, nullptr) << move.slot;
            target = slot->transform().position().xy();
        } else {
            pw::Anchor* anchor = board->GetAnchor(move.x, move.y);
            ASSERT_NE(anchor, nullptr);
            target = anchor->transform().position().xy();
        }
        ASSERT_NE(TakeFromTray(move.piece), nullptr);
        // The held piece floats yOffset above the finger.
        Vector2 finger{target.x, target.y - board->yOffset()};
        host.TouchDownWorld(finger);
        Frame();
        // The press is handed to the board's placement, as a tray button hands it.
        EXPECT_TRUE(pw::PlacementInput::Of(*board).Take(engine::EventSystem::Get().pointer()));
        host.TouchMoveWorld(finger);
        Frame();
        host.TouchUpWorld(finger);
        Frame();
        // A placement while a search still runs starts none: let each one end.
        WaitForSearch();
    }

    void PlaceAll(const std::vector<Move>& moves) {
        for (const Move& m : moves) Place(m);
    }
    std::vector<Move> Solution(std::size_t i) const { return Moves(level["solutions"][i]); }

    void Go() {
        pw::PuzzleObject* board = boards[current];
        ASSERT_TRUE(board->canGo()) << "no road on board " << current;
        goSteps[current] = engine::Time::fixedStepCount();
        board->Run();
    }

    // After a won board: what the level does before the next one can be played.
    void MoveToNextBoard() {
        RunFor(1.0);
        boards[current]->SetCompleted(true);
        boards[current]->SetCurrentPuzzle(false);
        man->StageComplete();
        std::size_t next = current + 1;
        SetUpBoard(next);
        Vector3 from = man->transform().position();
        Vector3 to = boards[next]->startPosition()->transform().position();
        man->MovingToNextStartPosition(from, {to.x, from.y, from.z}, 0.5f, 1.0f);
        RunFor(1.0);
    }

    // --- Time.
    void Frame() { host.Frame(frameTime ? frameTime() : 1.0 / 60.0); }
    void RunFor(double seconds) {
        double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until - 1e-9) Frame();
    }
    // Frames until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double until = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() >= until) return false;
            Frame();
        }
        return true;
    }
    void WaitForSearch() {
        pw::PuzzleObject* board = boards[current];
        RunUntil([board] { return !board->MPathFinder() || board->MPathFinder()->Status() != pw::PathFinderStatus::RUNNING; },
                 2.0);
    }

    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    std::function<double()> frameTime;
    pw::PieceCatalogue catalogue;
    json level;
    std::vector<pw::PuzzleObject*> boards;
    std::size_t current = 0;
    pw::Character* man = nullptr;
    pw::WaterArea* water = nullptr;
    engine::Camera* camera = nullptr;
    RecordingSoundPlayer* sound = nullptr;
    RootController* root = nullptr;
    std::vector<int> wins, gameOvers;
    std::vector<std::uint64_t> winSteps, goSteps;
    int attacksFinished = 0;

private:
    std::filesystem::path _data;
};

}  // namespace integration
