#pragma once
// The game's level scenes, registered from assets/levels/, played headless on a
// fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "level/GameController.h"
#include "level/LevelScene.h"

class LevelSceneTest : public ::testing::Test {
protected:
    static std::string AssetsDir() {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        return env && *env ? env : "assets";
    }

    void SetUp() override {
        engine::Log::SetEcho(false);
        static int instance = 0;
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-level-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        using Stage = pw::StartupStage;
        ASSERT_TRUE(pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Random | Stage::Art |
                                                    Stage::Templates | Stage::Content,
                                          .assetsDir = AssetsDir(),
                                          .dataDir = _data.string(),
                                          .seed = 5}));
    }

    void TearDown() override {
        pw::GameStartup::Shutdown();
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
