#include "app/GameStartup.h"

#include <filesystem>
#include <random>

#include "app/GameContent.h"
#include "app/GameScenes.h"
#include "common/GameInfo.h"
#include "common/GameSetup.h"
#include "common/art/GameArt.h"
#include "data/ConfigGame.h"
#include "data/ContentDatabase.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "data/ISSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "level/LevelScene.h"
#include "puzzle/BoardTemplates.h"
#include "puzzle/tray/TrayBuilder.h"
#include "world/character/Stickman.h"
#include "world/character/StickmanSkins.h"
#include "world/pickups/PickupTemplates.h"
#include "world/scenery/SceneryBuilder.h"
#include "world/water/WaterTemplates.h"

namespace pw {
namespace {

using Stage = StartupStage;

void StartLog(const StartupOptions& o) {
    engine::Log::SetEchoLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (o.dataDir.empty()) return;
    std::string path = (std::filesystem::path(o.dataDir) / GameStartup::LOG_FILE).string();
    // Without a file the game still runs; the warnings still reach the terminal.
    if (!engine::Log::OpenFile(path)) engine::Log::Warning(engine::Str("Cannot write the log file ", path));
}

void SetPaths(const StartupOptions& o) {
    engine::Sprite::SetRoot(o.assetsDir);
    engine::AudioClip::SetRoot(o.assetsDir);
    // The sounds are made at build time and live beside the build, not in the checkout.
    std::error_code ec;
    if (!o.generatedAssetsDir.empty() && std::filesystem::is_directory(o.generatedAssetsDir, ec)) {
        engine::AudioClip::AddSearchRoot(o.generatedAssetsDir);
    }
    ISSettings::SetAssetsDirectory(o.assetsDir);
    engine::Log::Info(engine::Str("Assets from ", o.assetsDir, ", generated sounds from ", o.generatedAssetsDir));
}

void OpenData(const StartupOptions& o) {
    // Before anything reads a saved record; the records are read on first use.
    pw::DataManager::DestroyInstance();
    engine::KeyValueStore::SetDefaultDirectory(o.dataDir);
}

void ResetConfiguration() {
    ConfigGame::ResetToDefaults();
    ISCONST::ResetToDefaults();
    GameInfo::ResetToDefaults();
}

void RegisterTemplates() {
    PickupTemplates::Register();
    WaterTemplates::Register();
    SceneryBuilder::Register();
    Stickman::RegisterTemplate();
    StickmanSkins::RegisterAvatars();
    BoardTemplates::Register();
    TrayBuilder::RegisterTemplates();
}

// The content stage: every file under the content folder read and checked into the
// content database, then a scene per level built from it. A content problem is
// logged and leaves out only what it breaks (the game still starts, without that level).
bool LoadContent(const StartupOptions& o) {
    GameContent::Load(o.assetsDir);
    return LevelScene::RegisterAll(ContentDatabase::Instance());
}

}  // namespace

bool GameStartup::Run(const StartupOptions& o) {
    if (Includes(o.stages, Stage::Log)) StartLog(o);
    if (Includes(o.stages, Stage::Paths)) SetPaths(o);
    if (Includes(o.stages, Stage::Config)) ResetConfiguration();
    if (Includes(o.stages, Stage::Data)) OpenData(o);
    if (Includes(o.stages, Stage::Random)) {
        engine::Random::Seed(o.seed ? *o.seed : static_cast<std::uint64_t>(std::random_device{}()));
    }
    // Art before templates: the templates draw with it.
    if (Includes(o.stages, Stage::Art)) GameArt::Register();
    if (Includes(o.stages, Stage::Templates)) RegisterTemplates();
    // Whatever could not be read has said why, with its file and field.
    if (Includes(o.stages, Stage::Content) && !LoadContent(o)) return false;
    if (Includes(o.stages, Stage::Scenes) && !RegisterGameScenes(GameSetup{o.assetsDir, o.dataDir, o.headless})) {
        return false;
    }
    return true;
}

void GameStartup::Shutdown() {
    pw::DataManager::DestroyInstance();
    engine::KeyValueStore::CloseDefault();
    engine::KeyValueStore::SetDefaultDirectory("");
    engine::Log::CloseFile();
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    ResetConfiguration();
}

}  // namespace pw
