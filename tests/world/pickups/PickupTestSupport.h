#pragma once
// The pickups' test bench: a fresh runtime with the saved records on a temporary
// folder, bodies that touch the pickups, and a root controller double that records
// the sound and key flights it is asked for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "common/ISoundPlayer.h"
#include "common/IKeyFlight.h"
#include "common/IRootController.h"
#include "world/pickups/PickupTemplates.h"

namespace pickup_test {

class RecordingSound : public pw::ISoundPlayer {
public:
    void PlayOneShot(const std::string& audioName, float volume) override { oneShots.emplace_back(audioName, volume); }
    void PlayLoopSoundEffect(const std::string&) override {}
    void StopLoopSoundEffect(const std::string&) override {}
    std::vector<std::pair<std::string, float>> oneShots;
};

// Stands in for the application's root controller and its in-level interface.
class FakeRoot : public engine::Component, public pw::IRootController, public pw::IKeyFlight {
public:
    pw::ISoundPlayer* SoundPlayer() override { return sound; }
    pw::IKeyFlight* KeyFlight() override { return withInterface ? this : nullptr; }
    void RunGetKeyAnimationFrom(engine::Vector3 from) override {
        flights.push_back(from);
        keysWhenFlown.push_back(pw::DataManager::Instance().UserData().Key());
    }

    RecordingSound* sound = nullptr;
    bool withInterface = true;
    std::vector<engine::Vector3> flights;
    std::vector<int> keysWhenFlown;
};

class PickupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        using Stage = pw::StartupStage;
        pw::GameStartup::Run({.stages = Stage::Data | Stage::Art | Stage::Templates, .dataDir = data.path()});
    }
    void TearDown() override {
        pw::GameStartup::Shutdown();
        engine::Log::SetEcho(true);
    }

    // A root controller with a sound player and an interface, in the active scene.
    FakeRoot* MakeRoot() {
        engine::GameObject* go = engine::GameObject::Create("MainController");
        auto* root = go->AddComponent<FakeRoot>();
        root->sound = go->AddComponent<RecordingSound>();
        return root;
    }

    // A dynamic body tagged `tag` that floats where it is put.
    engine::GameObject* Body(const std::string& tag, engine::Vector2 at, engine::Vector2 size = {0.4f, 1.2f}) {
        engine::GameObject* go = engine::GameObject::Create(tag + " body");
        go->SetTag(tag);
        go->transform().SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // One frame of exactly one physics step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.Tick(engine::Time::fixedDeltaTime);
    }

    testing_fs::TempDir data;
    engine::Runtime rt;
};

}  // namespace pickup_test
