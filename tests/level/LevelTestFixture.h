/*
 * Starts the game before each test and shuts it down afterwards. SetUp runs the startup stages
 * that fill the ContentDatabase and DataManager singletons, and the helpers read those same
 * singletons, so they are only useful between SetUp and TearDown. A test usually picks the resume
 * board through Saved(), calls Load, and then advances the game by stepping host.
 */
#pragma once
// The game's level scenes, loaded into the content database from assets/ and
// registered, played headless on a fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameStartup.h"
#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "data/DataManager.h"
#include "data/SkeletonCatalogue.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "level/GameController.h"
#include "level/LevelCatalogue.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "puzzle/PieceCatalogue.h"
#include "world/scenery/ThemeLibrary.h"

class LevelSceneTest : public ::testing::Test {
protected:
    // An empty variable counts as unset. The fallback is relative, so it depends on the directory
    // the tests are run from.
    static std::string AssetsDir() {
        const char* env = std::getenv("PLANKWALK_ASSETS");
        return env && *env ? env : "assets";
    }

    void SetUp() override {
        engine::Log::SetEcho(false);
        static int instance = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates tests within one process: the third test of process 4321 gets
        // plankwalk-level-4321-3.
        _data = std::filesystem::temp_directory_path() /
                ("plankwalk-level-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        using Stage = pw::StartupStage;
        // The fixed seed makes random draws repeat from run to run. A fatal failure here skips the
        // test body, but gtest still calls TearDown.
        ASSERT_TRUE(pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Random | Stage::Art |
                                                    Stage::Templates | Stage::Content,
                                          .assetsDir = AssetsDir(),
                                          .dataDir = _data.string(),
                                          .seed = 5}));
        ASSERT_TRUE(pw::ContentDatabase::Instance().report().ok()) << "the shipped content has no problems";
    }

    void TearDown() override {
        pw::GameStartup::Shutdown();
        // The folder goes only after Shutdown, and the error_code overload keeps a failed removal
        // from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
        engine::Log::SetEcho(true);
    }

    pw::SaveGameData& Saved() { return pw::DataManager::Instance().SaveGameData(); }

    // Reads a level description against the content loaded in SetUp; null, with
    // every problem added to the test's failures, when it is not good.
    static std::shared_ptr<const pw::LevelFile> ReadLevel(const nlohmann::json& description, const std::string& file) {
        const pw::ContentDatabase& content = pw::ContentDatabase::Instance();
        auto pieces = content.Find<pw::PieceCatalogue>();
        if (!pieces) {
            ADD_FAILURE() << "no piece catalogue loaded";
            return nullptr;
        }
        pw::ContentReader reader(file);
        // The two temporary shared pointers live until this statement ends, so the raw pointers
        // hold during Read. A library that is not loaded is passed as null.
        auto level = pw::LevelFile::Read(
            description, reader,
            {*pieces, content.Find<pw::ThemeLibrary>().get(), content.Find<pw::SkeletonCatalogue>().get()});
        for (const pw::ContentError& e : reader.errors()) ADD_FAILURE() << e.Line();
        return level ? std::make_shared<const pw::LevelFile>(std::move(*level)) : nullptr;
    }

    // The piece catalogue the content database loaded.
    static std::shared_ptr<const pw::PieceCatalogue> Pieces() {
        return pw::ContentDatabase::Instance().Find<pw::PieceCatalogue>();
    }

    // Loads the level scene; its controller before its first frame.
    pw::GameController* Load(const std::string& name) {
        // A non-fatal check, because ASSERT_TRUE cannot be used in a function that returns a
        // value. The search runs even after a failed load, so callers check the result for null.
        EXPECT_TRUE(rt.LoadSceneNow(name));
        return engine::FindFirstObjectOfType<pw::GameController>();
    }

    // Counts engine time, not wall time. The condition is tested before the deadline, so one that
    // already holds costs no frame, and one met in the very frame that reaches the deadline still
    // returns true.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double until = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() >= until) return false;
            host.Frame();
        }
        return true;
    }

    // Declared before host, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    engine::Runtime rt;
    engine::HeadlessHost host{rt};

private:
    std::filesystem::path _data;
};
