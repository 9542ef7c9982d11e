// Measures how the catalogue's pieces behave as bridges: for a handful of small
// boards it runs the board headless with the real stickman walking across, and
// prints the peak hinge reaction force (while the structure settles and while the
// stickman walks), the deepest sag of the road, whether a bar broke or the board
// was lost, and whether the stickman got across. The figures in
// assets/pieces/pieces.json were chosen from its output (see assets/README.md).
//
//   puzzle_bridge_tuning [assets dir] [catalogue file]     (TRACE=1: per-step peaks)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameStartup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/Joint.h"
#include "puzzle/BoardLoader.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"
#include "world/character/Character.h"
#include "world/character/Stickman.h"

using namespace pw;
using nlohmann::json;

namespace {

// One row of the printed table. `board` is JSON text that RunScenario parses anew for each run;
// malformed text makes json::parse throw, and nothing here catches that.
struct Scenario {
    const char* name;
    // Slots are named by type and cell. "Hoz-1-1" spans anchors (1,1) to (2,1), "DiagLeft-0-0"
    // falls from (0,1) to (1,0), and "DiagRight-1-0" rises from (1,0) to (2,1), so those two
    // diagonals form a V with its tip at (1,0).
    const char* board;  // board description
};

// Every board is 1 unit per cell across, the road on row `roadRow`, pinned at both
// ends by fixed joints named as the board file names its start and end.
const Scenario SCENARIOS[] = {
    {"one bar, pinned at both ends",
     R"({"name":"B","width":1,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[1,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"road_horizontal","slot":"Hoz-0-1"}]})"},
    {"two bars, joint between, no support",
     R"({"name":"B","width":2,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[2,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"}]})"},
    {"two bars on a V under the middle",
     R"({"name":"B","width":2,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[2,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"support_diag_left","slot":"DiagLeft-0-0"},{"piece":"support_diag_right","slot":"DiagRight-1-0"},
        {"piece":"support_vertical","slot":"Ver-1-0"}]})"},
    {"four bars, joints between, no support",
     R"({"name":"B","width":4,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[4,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,1]},{"piece":"joint","anchor":[2,1]},{"piece":"joint","anchor":[3,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},{"piece":"road_horizontal","slot":"Hoz-3-1"}]})"},
    {"three bars, joints between, no support",
     R"({"name":"B","width":3,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[3,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,1]},{"piece":"joint","anchor":[2,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"}]})"},
    {"four bars over a Warren truss",
     R"({"name":"B","width":4,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[4,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,1]},{"piece":"joint","anchor":[3,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},{"piece":"road_horizontal","slot":"Hoz-3-1"},
        {"piece":"support_diag_left","slot":"DiagLeft-0-0"},{"piece":"support_diag_right","slot":"DiagRight-1-0"},
        {"piece":"support_diag_left","slot":"DiagLeft-2-0"},{"piece":"support_diag_right","slot":"DiagRight-3-0"},
        {"piece":"support_horizontal","slot":"Hoz-1-0"},{"piece":"support_horizontal","slot":"Hoz-2-0"}]})"},
    {"four bars over a truss with verticals",
     R"({"name":"B","width":4,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[4,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},{"piece":"road_horizontal","slot":"Hoz-3-1"},
        {"piece":"support_diag_left","slot":"DiagLeft-0-0"},{"piece":"support_diag_right","slot":"DiagRight-3-0"},
        {"piece":"support_horizontal","slot":"Hoz-1-0"},{"piece":"support_horizontal","slot":"Hoz-2-0"},
        {"piece":"support_vertical","slot":"Ver-1-0"},{"piece":"support_vertical","slot":"Ver-2-0"},
        {"piece":"support_vertical","slot":"Ver-3-0"},
        {"piece":"support_diag_right","slot":"DiagRight-1-0"},{"piece":"support_diag_left","slot":"DiagLeft-2-0"}]})"},
    {"three bars, middle pins held from fixed joints below",
     R"({"name":"B","width":3,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[3,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[0,0],"isFixed":true},{"piece":"joint","anchor":[3,0],"isFixed":true},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},
        {"piece":"support_diag_right","slot":"DiagRight-0-0"},{"piece":"support_diag_left","slot":"DiagLeft-2-0"}]})"},
    {"six bars, joints between, no support",
     R"({"name":"B","width":6,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[6,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,1]},{"piece":"joint","anchor":[2,1]},{"piece":"joint","anchor":[3,1]},
        {"piece":"joint","anchor":[4,1]},{"piece":"joint","anchor":[5,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},{"piece":"road_horizontal","slot":"Hoz-3-1"},
        {"piece":"road_horizontal","slot":"Hoz-4-1"},{"piece":"road_horizontal","slot":"Hoz-5-1"}]})"},
    {"two bars over a hill, top pin unsupported",
     R"({"name":"B","width":2,"height":2,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[2,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"joint","anchor":[1,2]},
        {"piece":"road_diag_right","slot":"DiagRight-0-1"},{"piece":"road_diag_left","slot":"DiagLeft-1-1"}]})"},
    {"V truss with a weight under its tip",
     R"({"name":"B","width":2,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[2,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"weight","anchor":[1,0]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"support_diag_left","slot":"DiagLeft-0-0"},{"piece":"support_diag_right","slot":"DiagRight-1-0"},
        {"piece":"support_vertical","slot":"Ver-1-0"}]})"},
    {"four bars, balloons on the middle pins",
     R"({"name":"B","width":4,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[4,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"balloon","anchor":[1,1]},{"piece":"balloon","anchor":[2,1]},{"piece":"balloon","anchor":[3,1]},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"},
        {"piece":"road_horizontal","slot":"Hoz-2-1"},{"piece":"road_horizontal","slot":"Hoz-3-1"}]})"},
    {"road with a bare end",
     R"({"name":"B","width":2,"height":1,"pieces":[
        {"piece":"joint","anchor":[0,1],"name":"FixedJointStart","isFixed":true},
        {"piece":"joint","anchor":[2,1],"name":"FixedJointEnd","isFixed":true},
        {"piece":"road_horizontal","slot":"Hoz-0-1"},{"piece":"road_horizontal","slot":"Hoz-1-1"}]})"},
};

// Makes a bank for the stickman to stand on. It gets a collider but no Rigidbody2D, so it stays
// put as ground and adds no load to the bridge.
engine::GameObject* Platform(const char* name, float left, float right, float top) {
    auto* go = engine::GameObject::Create(name);
    // The box is 1 high, so its centre goes half a unit below `top` to bring the upper face level
    // with it. For left = -6, right = -0.02 and top = 1.06, the centre is (-3.01, 0.56) and the
    // width 5.98.
    go->transform().SetPosition({(left + right) * 0.5f, top - 0.5f, 0.0f});
    go->AddComponent<engine::BoxCollider2D>()->SetSize({right - left, 1.0f});
    return go;
}

// What one run measured. The peaks start at zero and only grow; a board that BoardLoader refuses
// yields this struct untouched, which prints as a row of zeros.
struct Result {
    // Road bars only, like walkPeak; the hinges of support bars go into supportPeak instead.
    float settlePeak = 0;  // newtons, before the stickman sets foot on the road
    float walkPeak = 0;    // newtons, from then on
    float supportPeak = 0;  // newtons, support bars only, whole run
    // Road hinges only. A hinge carrying 150 N with a break force of 200 N gives 0.75.
    float worstRatio = 0;  // highest hinge load as a fraction of its break force
    float sag = 0;         // deepest drop of a road anchor's joint below its place, m
    // Counts a step once however many bars are in danger, and support bars count here too.
    int dangerSteps = 0;   // steps in which some bar was in danger
    int brokenHinges = 0;
    bool lost = false;
    bool across = false;
    // Game seconds since the run began, settling included; meaningful only when `across` is true.
    double crossTime = 0;
};

// Builds the board between two banks, sends the stickman over it and samples the structure after
// each physics step. The catalogue's templates must already be registered, which main does once
// before the first run.
Result RunScenario(const Scenario& s, const PieceCatalogue& catalogue) {
    // Each scenario gets its own Runtime, so no objects carry over from the previous board. The 10
    // s limit and the step counter below both count on the clock starting afresh.
    engine::Runtime rt;
    // The same seed for every board keeps random draws repeatable, so differences between two
    // catalogues come from their figures.
    engine::Random::Seed(7);
    Result r;
    // Has to exist before the board runs, because the game-over message is looked up in it at the
    // end.
    engine::LogCapture log;
    PuzzleObject* board = BoardLoader::Build(json::parse(s.board), catalogue, s.name);
    if (!board) return r;
    Anchor* first = board->start();
    Anchor* last = board->end();
    // Shared level for the upper faces of both banks and the stickman's starting height, taken
    // from the start anchor. Both banks use it, so the boards need their start and end on the same
    // row.
    const float roadTop = first->transform().position().y + 0.06f;
    const float startX = first->transform().position().x;
    const float endX = last->transform().position().x;
    Platform("Near bank", startX - 6.0f, startX - 0.02f, roadTop);
    Platform("Far bank", endX + 0.02f, endX + 6.0f, roadTop);
    // He starts one unit back on the near bank, so the bridge carries only its own pieces until he
    // passes startX. That stretch is what settlePeak measures.
    Character* man = Stickman::Create({startX - 1.0f, roadTop, 0.0f});
    board->SetCharacter(man);
    int gameOvers = 0;
    board->GameOverAction.Add([&] { ++gameOvers; });
    rt.Tick(1.0 / 60);
    board->EnsureSetUp();

    // Anchors on the start's grid row, each with its height before the run, which sag is measured
    // against. On the hill board the top pin sits on row 2 while the start is on row 1, so its
    // drop isn't part of the sag.
    std::vector<std::pair<Anchor*, float>> roadAnchors;
    for (const auto& ref : board->anchors()) {
        if (ref && ref->posY == first->posY) roadAnchors.emplace_back(ref.Get(), ref->transform().position().y);
    }
    // Comes after the heights are noted, since from here on the structure can move.
    board->Run();
    // These plain pointers are used until the end of the run, so the bars themselves must stay
    // alive throughout, even when their hinges break.
    std::vector<Bar*> bars;
    for (const auto& b : board->bars()) bars.push_back(b.Get());
    std::vector<engine::HingeJoint2D*> hinges;
    for (Bar* b : bars) {
        hinges.push_back(b->startJoint.Get());
        hinges.push_back(b->endJoint.Get());
    }
    // Two entries per bar, null ones included. The list serves only for this count: the loop reads
    // startJoint and endJoint again each time, because a hinge can vanish when it breaks.
    const int totalHinges = static_cast<int>(hinges.size());
    const double limit = 10.0;
    std::uint64_t lastStep = 0;
    // Ends at 10 s of game time at the latest, which also covers a stickman who gets stuck. The
    // breaks at the bottom end it sooner once he is across or has fallen.
    while (engine::Time::time() < limit) {
        rt.Tick(1.0 / 60);
        // Frames are shorter than a fixed step of 0.02 s, so at that step about 10 of 60 frames a
        // second advance no physics. Skipping them keeps one step from being counted twice in
        // dangerSteps; the exit checks below are skipped as well.
        if (engine::Time::fixedStepCount() == lastStep) continue;
        lastStep = engine::Time::fixedStepCount();
        // Goes by x alone, so the time he spends on the far bank after crossing still counts
        // towards walkPeak.
        bool onRoad = man->transform().position().x > startX;
        bool danger = false;
        for (Bar* b : bars) {
            engine::HingeJoint2D* pair[2] = {b->startJoint.Get(), b->endJoint.Get()};
            for (engine::HingeJoint2D* h : pair) {
                // A broken hinge reads as null, and one that isn't simulated has no reaction force
                // worth sampling.
                if (!h || !h->isSimulated()) continue;
                float f = h->reactionForce();
                // Supports leave the loop here, so they touch neither the settle and walk peaks
                // nor worstRatio. A support close to breaking therefore shows in the danger and
                // broken columns, not in the ratio.
                if (!b->isRoad) {
                    r.supportPeak = std::max(r.supportPeak, f);
                    continue;
                }
                (onRoad ? r.walkPeak : r.settlePeak) = std::max(onRoad ? r.walkPeak : r.settlePeak, f);
                r.worstRatio = std::max(r.worstRatio, f / h->breakForce());
            }
            danger |= b->isDanger;
        }
        if (danger) ++r.dangerSteps;
        // TRACE=1 prints every step's highest road or support hinge force.
        if (std::getenv("TRACE")) {
            // Unlike the figures in Result, this peak mixes road and support hinges.
            float peak = 0;
            for (Bar* b : bars) {
                for (engine::HingeJoint2D* h : {b->startJoint.Get(), b->endJoint.Get()})
                    if (h && h->isSimulated()) peak = std::max(peak, h->reactionForce());
            }
            std::printf("  t=%.2f x=%.2f peak=%.1f\n", engine::Time::time(), man->transform().position().x, peak);
        }
        for (auto& [anchor, y0] : roadAnchors) {
            // An anchor may have no joint, or its first one may be gone; there is then nothing to
            // measure in this step.
            if (anchor->joints.empty() || !anchor->joints.front()) continue;
            // Positive when the joint hangs below its place: from 1.00 down to 0.93 is a sag of
            // 0.07. A pin lifted by a balloon gives a negative value, which never replaces the
            // starting zero.
            r.sag = std::max(r.sag, y0 - anchor->joints.front()->transform().position().y);
        }
        // Half a unit past the end anchor puts him clearly on the far bank. The flag latches, so
        // crossTime keeps the first such moment.
        if (!r.across && man->transform().position().x > endX + 0.5f) {
            r.across = true;
            r.crossTime = engine::Time::time();
        }
        // Latches too: play stopping at any sampled step marks the board as lost, even if he had
        // already crossed.
        if (!board->isPlaying() && !r.lost) r.lost = true;
        // Watches for another half second, so that a bar giving way just behind him is still
        // recorded.
        if (r.across && engine::Time::time() > r.crossTime + 0.5) break;
        // Six units below the road he has fallen off and can't cross any more, so the rest of the
        // 10 s would add nothing.
        if (man->transform().position().y < roadTop - 6.0f) break;
    }
    int alive = 0;
    for (Bar* b : bars) alive += (b->startJoint ? 1 : 0) + (b->endJoint ? 1 : 0);
    // Whatever is missing at the end counts as broken. The Warren truss has 10 bars and so 20
    // hinges; with 17 left, this gives 3.
    r.brokenHinges = totalHinges - alive;
    // Also catches a game over that no sampled step saw. The text has to match the logged message
    // exactly; if the wording changes there, this check stops finding it.
    r.lost |= log.Has("===> Gameover");
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = argc > 1 ? argv[1] : PLANKWALK_ASSETS_DIR;
    // A second argument swaps only the piece figures, so a trial catalogue can be compared with
    // the current one while the art still comes from the same assets folder.
    std::string catalogueFile = argc > 2 ? argv[2] : assets + "/pieces/pieces.json";
    // Keeps log lines from breaking up the table on the console.
    engine::Log::SetEcho(false);
    // A scratch folder, so that the data stage started below doesn't work on a player's saves.
    auto data = std::filesystem::temp_directory_path() / "plankwalk-bridge-tuning";
    using Stage = pw::StartupStage;
    pw::GameStartup::Run({.stages = Stage::Paths | Stage::Data | Stage::Art | Stage::Templates,
                          .assetsDir = assets,
                          .dataDir = data.string()});

    PieceCatalogue catalogue;
    if (!catalogue.LoadFile(catalogueFile)) {
        std::fprintf(stderr, "cannot read %s\n", catalogueFile.c_str());
        return 1;
    }
    // Templates are process-wide: registered once for every run below.
    catalogue.RegisterTemplates();
    // The column widths must match those of the row format in the loop below, or the headings
    // drift from their figures.
    std::printf("%-52s %9s %9s %9s %7s %7s %7s %6s %5s %7s\n", "board", "settle N", "walk N", "support N", "ratio", "sag m",
                "danger", "broken", "lost", "across");
    for (const Scenario& s : SCENARIOS) {
        Result r = RunScenario(s, catalogue);
        // Formatted apart because the column holds either a time or "no". Runs end at about 10 s,
        // so the longest text is like "10.00s" and fits easily.
        char across[16];
        if (r.across) std::snprintf(across, sizeof across, "%.2fs", r.crossTime);
        else std::snprintf(across, sizeof across, "no");
        std::printf("%-52s %9.1f %9.1f %9.1f %7.2f %7.3f %7d %6d %5s %7s\n", s.name, r.settlePeak, r.walkPeak,
                    r.supportPeak, r.worstRatio,
                    r.sag, r.dangerSteps, r.brokenHinges, r.lost ? "yes" : "no", across);
    }
    // Comes before the folder is removed, so that the data services are closed before their files
    // disappear.
    pw::GameStartup::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
