#pragma once
// The game's level scenes, registered from assets/levels/, played headless on a
// fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "level/GameController.h"
#include "level/LevelScene.h"
#include "world/pickups/PickupTemplates.h"
#include "world/water/WaterTemplates.h"

class LevelSceneTest : public ::testing::Test {
protected:
    static std::string AssetsDir() {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        return env && *env ? env : "assets";
    }

    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(5);
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-level-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        engine::KeyValueStore::SetDefaultDirectory(_data.string());
        pw::DataManager::DestroyInstance();
        engine::Sprite::SetRoot(AssetsDir());
        pw::PickupTemplates::Register();
        pw::WaterTemplates::Register();
        ASSERT_TRUE(pw::LevelScene::RegisterAll(AssetsDir()));
    }

    void TearDown() override {
        pw::DataManager::DestroyInstance();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDefaultDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    pw::SaveGameData& Saved() { return pw::DataManager::Instance().SaveGameData(); }

    // Loads the level scene; its controller before its first frame.
    pw::GameController* Load(const std::string& name) {
        EXPECT_TRUE(rt.LoadSceneNow(name));
        return engine::FindFirstObjectOfType<pw::GameController>();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double until = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() >= until) return false;
            host.Frame();
        }
        return true;
    }

    engine::Runtime rt;
    engine::HeadlessHost host{rt};

private:
    std::filesystem::path _data;
};
