/*
 * Loads the game's content once per process, then turns JSON level descriptions into scenes and
 * steps them headless. StartContent must come first: it fills the content database in which
 * ReadAndPlay looks up its catalogues, and makes the one runtime that later levels are loaded
 * into. A description passes through LevelFile::Read into a shared level and a registered scene
 * builder, then LoadSceneNow, 30 ticks and one draw build. A broken promise ends the process
 * through Require, while a level refused with a named problem simply returns.
 */
#include "LevelPlay.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "FuzzCheck.h"
#include "app/GameStartup.h"
#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/backend/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "puzzle/PieceCatalogue.h"
#include "world/scenery/ThemeLibrary.h"

namespace fuzz {
namespace {

constexpr const char* SCENE = "Level97";
// Frames a level that reads is played for: its bodies are made and stepped, the
// stickman walks on, the water and the camera start.
constexpr int PLAY_FRAMES = 30;

std::string AssetsDir() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    return env && *env ? env : "assets";
}

// Global because the exit handler is a lambda without captures, the kind std::atexit can take as a
// plain function pointer.
std::filesystem::path gData;
engine::Runtime* gRuntime = nullptr;
engine::HeadlessHost* gHost = nullptr;

}  // namespace

void StartContent() {
    if (gRuntime) return;
    engine::Log::SetEcho(false);
    // The process id keeps fuzzers that run side by side out of each other's folder.
    gData = std::filesystem::temp_directory_path() / ("plankwalk-fuzz-level-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(gData, ignored);
    });
    using Stage = pw::StartupStage;
    bool started = pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Random | Stage::Art |
                                                   Stage::Templates | Stage::Content,
                                         .assetsDir = AssetsDir(),
                                         .dataDir = gData.string(),
                                         .seed = 5});
    Require(started, "the game's content did not start (is PLANKWALK_ASSETS set?)");
    engine::Log::SetEcho(false);
    gRuntime = new engine::Runtime();
    gHost = new engine::HeadlessHost(*gRuntime);
    // ReadAndPlay calls Build itself after its last tick.
    engine::RenderSystem::Get().drawEachFrame = false;
}

const nlohmann::json& BaseLevel() {
    static const nlohmann::json level = [] {
        std::ifstream in(AssetsDir() + "/levels/Level1.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json d = nlohmann::json::parse(text.str());
        d.erase("solutions");
        d.erase("wrongBuilds");
        return d;
    }();
    return level;
}

void ReadAndPlay(const nlohmann::json& description, const std::string& file) {
    const pw::ContentDatabase& content = pw::ContentDatabase::Instance();
    std::shared_ptr<const pw::PieceCatalogue> pieces = content.Find<pw::PieceCatalogue>();
    Require(pieces != nullptr, "no piece catalogue loaded");
    pw::ContentReader reader(file);
    // The theme and skeleton pointers come from shared pointers that are temporaries of this
    // statement, which keeps them alive until the read returns.
    auto read = pw::LevelFile::Read(
        description, reader,
        {*pieces, content.Find<pw::ThemeLibrary>().get(), content.Find<pw::SkeletonCatalogue>().get()});
    Require(read.has_value() == reader.ok(), read ? "a level that reads reports a problem"
                                                  : "a refused level names no problem");
    if (!read) return;
    // The scene builder captures shared pointers to the level and the piece catalogue, so both
    // live as long as the registered lambda does, past the end of this call.
    auto level = std::make_shared<const pw::LevelFile>(std::move(*read));
    engine::SceneManager::Register(SCENE, [level, pieces](engine::Scene&) { pw::LevelScene::Build(*level, pieces); });
    if (!gRuntime->LoadSceneNow(SCENE)) return;
    for (int i = 0; i < PLAY_FRAMES; ++i) gRuntime->Tick(1.0 / 60.0);
    // Drawing every frame would cost most of the time; the last one is built.
    engine::RenderSystem::Get().Build();
}

}  // namespace fuzz
