// pw_insight_shots: pictures of the run insight on a real level, headless. Plays
// Level2's second board with its "no supports" wrong build at slow motion and
// writes the frame just after the first hinge broke (stress colours, the marker
// with its load) and a frame of the lost board a second later (the line saying why).
//   pw_insight_shots ASSETS_DIR OUT_MID.png OUT_LOST.png
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "data/SaveGameData.h"
#include "engine/backend/Host.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "level/GameController.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/RunInsight.h"
#include "level/SolutionPlayer.h"
#include "puzzle/PuzzleObject.h"

namespace {

// Takes the two pictures from inside the run, frames after the first break.
class Shooter : public engine::Component {
public:
    engine::HeadlessHost* host = nullptr;
    engine::Ref<pw::PuzzleObject> board;
    std::string mid, lost;
    int framesSinceBreak = -1;
    bool wroteMid = false, wroteLost = false;

    void LateUpdate() override {
        pw::PuzzleObject* b = board.Get();
        if (!b || !b->firstBreak().happened) return;
        ++framesSinceBreak;
        // A few frames after the break at slow motion: the structure is still up.
        if (framesSinceBreak == 2 && !wroteMid) wroteMid = host->SaveScreenshot(mid);
        if (framesSinceBreak == 60 && !wroteLost) wroteLost = host->SaveScreenshot(lost);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pw_insight_shots ASSETS_DIR OUT_MID.png OUT_LOST.png\n");
        return 2;
    }
    const auto data = std::filesystem::temp_directory_path() / "pw-insight-shots";
    std::filesystem::create_directories(data);
    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    using Stage = pw::StartupStage;
    if (!pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Random | Stage::Art | Stage::Templates |
                                         Stage::Content,
                               .assetsDir = argv[1],
                               .dataDir = data.string(),
                               .seed = 5})) {
        std::fprintf(stderr, "pw_insight_shots: the content did not load\n");
        return 1;
    }
    const pw::LevelFile* file = pw::LevelScene::File("Level2");
    if (!file || file->wrongBuilds.size() < 2) return 1;
    const pw::WrongBuild* build = nullptr;
    for (const auto& w : file->wrongBuilds[1])
        if (w.name == "no supports") build = &w;
    if (!build) return 1;
    pw::DataManager::Instance().SaveGameData().currentStage = 1;
    if (!rt.LoadSceneNow("Level2")) return 1;
    host.Frame();
    pw::GameController* controller = engine::FindFirstObjectOfType<pw::GameController>();
    if (!controller || !controller->runInsight) return 1;
    auto* shooter = controller->gameObject().AddComponent<Shooter>();
    shooter->host = &host;
    shooter->board = controller->CurrentPuzzle();
    shooter->mid = argv[2];
    shooter->lost = argv[3];
    controller->runInsight->SetSpeed(pw::RunSpeed::Slow);
    std::ostringstream out;
    pw::SolutionPlayer::PlayBoard(host, *controller, 1, build->moves, "Level2 board 2: ", out);
    std::printf("%s", out.str().c_str());
    // The shooter went with the scene when the lost board reloaded it.
    const bool ok = std::filesystem::exists(argv[2]) && std::filesystem::exists(argv[3]);
    pw::GameStartup::Shutdown();
    return ok ? 0 : 1;
}
