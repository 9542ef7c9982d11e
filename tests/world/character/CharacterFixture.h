#pragma once
// The stickman's test bench: a fresh runtime, the saved records on a temporary
// folder, a static ground box whose top is y = 0, and a sound player that records
// what it is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "world/character/Character.h"
#include "world/character/CharacterAnimationHandle.h"
#include "common/ISoundPlayer.h"
#include "world/character/Stickman.h"

namespace character_test {

// Records every request; `loops` counts the starts of each looping effect still on.
class FakeSound : public pw::ISoundPlayer {
public:
    void PlayOneShot(const std::string& audioName, float volume) override {
        oneShots.push_back(audioName);
        lastVolume = volume;
        log.push_back("shot " + audioName);
    }
    void PlayLoopSoundEffect(const std::string& audioName) override {
        ++loops[audioName];
        ++loopStarts[audioName];
        log.push_back("loop " + audioName);
    }
    void StopLoopSoundEffect(const std::string& audioName) override {
        auto it = loops.find(audioName);
        if (it != loops.end() && --it->second == 0) loops.erase(it);
        log.push_back("stop " + audioName);
    }
    int Playing(const std::string& name) const {
        auto it = loops.find(name);
        return it == loops.end() ? 0 : it->second;
    }
    int Started(const std::string& name) const {
        auto it = loopStarts.find(name);
        return it == loopStarts.end() ? 0 : it->second;
    }
    std::map<std::string, int> loops;
    std::map<std::string, int> loopStarts;
    std::vector<std::string> oneShots;
    std::vector<std::string> log;
    float lastVolume = 0.0f;
};

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        using Stage = pw::StartupStage;
        pw::GameStartup::Run({.stages = Stage::Data | Stage::Random, .dataDir = data.path(), .seed = 7});
    }
    void TearDown() override {
        pw::GameStartup::Shutdown();
        engine::Log::SetEcho(true);
    }

    // A static box from x0 to x1 whose top is at `top`.
    engine::GameObject* Ground(float x0 = -10.0f, float x1 = 30.0f, float top = 0.0f, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create("Ground");
        go->SetLayer(layer);
        go->transform().SetPosition({(x0 + x1) * 0.5f, top - 0.5f, 0.0f});
        go->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, 1.0f});
        return go;
    }
    // The game's stickman with its feet at (x, y), after its first frame.
    pw::Character* Stickman(float x = 0.0f, float y = 0.0f) {
        pw::Character* c = pw::Stickman::Create({x, y, 0.0f});
        Frame();
        return c;
    }
    FakeSound* GiveSound(pw::Character& c) {
        auto* sound = engine::GameObject::Create("Audio")->AddComponent<FakeSound>();
        c.audioController = sound;
        c.hasAudioController = true;
        return sound;
    }
    // One frame of exactly one physics step.
    void Frame() { rt.Tick(engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / engine::Time::fixedDeltaTime + 0.5f)); }

    static std::string Track(pw::Character& c, int track) {
        auto* entry = c.animationHandle->skeletonAnimation->state().GetCurrent(track);
        return entry ? entry->animationName() : std::string();
    }

    testing_fs::TempDir data;
    engine::Runtime rt;
};

}  // namespace character_test
