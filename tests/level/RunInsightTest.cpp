// What a run shows beyond its result: the speed it plays at changes nothing of how
// it ends, the first hinge to break is marked and named, and a lost board says why.
#include "level/LevelTestFixture.h"

#include <array>
#include <cstring>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/RunInsight.h"
#include "level/SolutionPlayer.h"
#include "engine/ui/Text.h"
#include "puzzle/Bar.h"
#include "puzzle/Block.h"
#include "puzzle/Portal.h"
#include "puzzle/PuzzleObject.h"

namespace {

using pw::RunSpeed;

// Every body's place and turn, as exact bits.
using Snapshot = std::vector<std::pair<std::string, std::array<std::uint32_t, 3>>>;

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The bodies whose bits differ, for the failure message.
std::string Differences(const Snapshot& a, const Snapshot& b) {
    if (a.size() != b.size()) return "different bodies";
    std::string out;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) out += a[i].first + " ";
    return out;
}

Snapshot TakeSnapshot() {
    Snapshot out;
    for (engine::Rigidbody2D* body : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
        const engine::Vector3 at = body->transform().position();
        out.push_back({body->gameObject().name(), {Bits(at.x), Bits(at.y), Bits(body->rotation())}});
    }
    return out;
}

// Rides along a run: counts the fixed steps from Go, takes a snapshot at one of
// them, and lets the test act on chosen steps and frames.
class RunProbe : public engine::Component {
public:
    engine::Ref<pw::PuzzleObject> board;
    engine::Ref<pw::RunInsight> insight;
    int snapshotAt = 0;
    // What the probe saw; it outlives the probe, which goes with the scene (a lost
    // board reloads it).
    struct Seen {
        Snapshot atGo, atStep;  // at Go, and at step snapshotAt
        // The first frame after the loss: the board's report and what the screen shows.
        bool lost = false;
        pw::RunReport report;
        std::string line;
        bool lineShown = false, marked = false;
        std::string markLabel;
        int bars = 0, stressedBars = 0;  // at the first step
    };
    std::shared_ptr<Seen> seen;
    int steps = 0;
    std::function<void(RunProbe&)> onStep;   // each fixed step after Go
    std::function<void(RunProbe&)> onFrame;  // each frame after Go

    void FixedUpdate() override {
        pw::PuzzleObject* b = board.Get();
        if (!_started && b && b->isPlaying()) {
            _started = true;
            seen->atGo = TakeSnapshot();
            for (pw::Bar* bar : b->gameObject().GetComponentsInChildren<pw::Bar>()) {
                ++seen->bars;
                seen->stressedBars += bar->showStress;
            }
        }
        if (!_started) return;
        ++steps;
        if (steps == snapshotAt) seen->atStep = TakeSnapshot();
        if (onStep) onStep(*this);
    }
    void Update() override {
        if (_started && onFrame) onFrame(*this);
    }
    void LateUpdate() override {
        pw::PuzzleObject* b = board.Get();
        pw::RunInsight* i = insight.Get();
        if (seen->lost || !b || !i || b->runReport().reason == pw::FailureReason::None) return;
        seen->lost = true;
        seen->report = b->runReport();
        seen->line = i->shownFailure();
        seen->lineShown = i->failurePanel->activeSelf();
        seen->marked = i->breakMarked();
        seen->markLabel = i->breakLabel->text;
    }

private:
    bool _started = false;
};

class RunInsightTest : public LevelSceneTest {
protected:
    struct Played {
        bool won = false;
        Snapshot snapshot, atGo;
        std::shared_ptr<RunProbe::Seen> seen = std::make_shared<RunProbe::Seen>();
    };

    // Loads `level` at `board`, plays `moves` with the speed chosen before Go, and
    // reports how it ended with the snapshot taken at fixed step `snapshotAt`.
    Played Play(const std::string& level, int boardIndex, const std::vector<pw::SolutionMove>& moves, RunSpeed speed,
                int snapshotAt, std::function<void(RunProbe&)> onStep = {},
                std::function<void(RunProbe&)> onFrame = {}) {
        Played played;
        engine::Random::Seed(5);
        Saved().currentStage = boardIndex;
        pw::GameController* controller = Load(level);
        EXPECT_NE(controller, nullptr);
        if (!controller) return played;
        host.Frame();
        auto* probe = controller->gameObject().AddComponent<RunProbe>();
        probe->seen = played.seen;
        probe->insight = controller->runInsight;
        probe->board = controller->CurrentPuzzle();
        probe->snapshotAt = snapshotAt;
        probe->onStep = std::move(onStep);
        probe->onFrame = std::move(onFrame);
        if (pw::RunInsight* insight = controller->runInsight.Get()) insight->SetSpeed(speed);
        std::ostringstream out;
        played.won = pw::SolutionPlayer::PlayBoard(host, *controller, boardIndex, moves, "", out);
        played.snapshot = played.seen->atStep;
        played.atGo = played.seen->atGo;
        return played;
    }

    const pw::WrongBuild& Wrong(const std::string& level, int board, const std::string& name) {
        const pw::LevelFile* file = pw::LevelScene::File(level);
        for (const pw::WrongBuild& build : file->wrongBuilds.at(board))
            if (build.name == name) return build;
        ADD_FAILURE() << level << " names no wrong build '" << name << "'";
        static const pw::WrongBuild none;
        return none;
    }
    const std::vector<pw::SolutionMove>& Solution(const std::string& level, int board) {
        return pw::LevelScene::File(level)->solutions.at(board);
    }
};

// The same bridge at every speed, a pause in the middle included: every body lies
// at the same bits after the same number of fixed steps, and the board ends alike.
TEST_F(RunInsightTest, ABridgeEndsBitForBitTheSameAtEverySpeed) {
    struct Case {
        const char* what;
        std::vector<pw::SolutionMove> moves;
        bool won;
        int steps;  // compared after this many fixed steps
    };
    const std::vector<Case> cases = {
        // Half way over, and past the moment the road without supports breaks (about
        // 7 s after Go) but before the loss is reported.
        {"Level2's second board built right", Solution("Level2", 1), true, 150},
        {"Level2's second board with no supports", Wrong("Level2", 1, "no supports").moves, false, 340},
    };
    for (const Case& c : cases) {
        const Played normal = Play("Level2", 1, c.moves, RunSpeed::Normal, c.steps);
        ASSERT_EQ(normal.won, c.won) << c.what;
        ASSERT_FALSE(normal.snapshot.empty()) << c.what;
        EXPECT_FALSE(normal.snapshot == normal.atGo) << c.what << ": the structure moves in the steps compared";
        for (RunSpeed speed : {RunSpeed::Slow, RunSpeed::Fast}) {
            const Played other = Play("Level2", 1, c.moves, speed, c.steps);
            EXPECT_EQ(other.won, c.won) << c.what << ", speed " << static_cast<int>(speed);
            EXPECT_TRUE(other.snapshot == normal.snapshot)
                << c.what << ", speed " << static_cast<int>(speed) << ": " << Differences(other.snapshot, normal.snapshot);
        }
        // Paused for half a second of frames at step 20, then slow motion.
        int pausedFrames = 0;
        std::uint64_t stepsWhenPaused = 0;
        bool stepsWhilePaused = false;
        const Played paused = Play(
            "Level2", 1, c.moves, RunSpeed::Normal, c.steps,
            [](RunProbe& probe) {
                if (probe.steps == 20) engine::FindFirstObjectOfType<pw::RunInsight>()->SetSpeed(RunSpeed::Paused);
            },
            [&](RunProbe&) {
                pw::RunInsight* insight = engine::FindFirstObjectOfType<pw::RunInsight>();
                if (insight->speed() != RunSpeed::Paused) return;
                if (pausedFrames == 0) stepsWhenPaused = engine::Time::fixedStepCount();
                stepsWhilePaused = stepsWhilePaused || engine::Time::fixedStepCount() != stepsWhenPaused;
                if (++pausedFrames == 30) insight->SetSpeed(RunSpeed::Slow);
            });
        EXPECT_EQ(pausedFrames, 30) << c.what;
        EXPECT_FALSE(stepsWhilePaused) << c.what << ": no step is taken while paused";
        EXPECT_EQ(paused.won, c.won) << c.what << ", paused";
        EXPECT_TRUE(paused.snapshot == normal.snapshot)
            << c.what << ", paused: " << Differences(paused.snapshot, normal.snapshot);
    }
}

// The first break is the one the physics reported first: the marker names that
// bar and that end, where its hinge was, pulled past its break force.
TEST_F(RunInsightTest, TheFirstBreakMarkerNamesTheHingeThatBrokeFirst) {
    struct Seen {
        std::string bar;
        bool atStart = false;
        engine::Vector2 hingeAt;
    };
    auto first = std::make_shared<std::optional<Seen>>();
    const Played played = Play("Level2", 1, Wrong("Level2", 1, "no supports").moves, RunSpeed::Normal, 0,
                               [first](RunProbe& probe) {
                                   if (probe.steps != 1) return;
                                   // Listening from the first step on, apart from the board.
                                   for (pw::Bar* bar : probe.board->gameObject().GetComponentsInChildren<pw::Bar>()) {
                                       engine::Ref<pw::Bar> ref(bar);
                                       bar->BrokenAction.Add([first, ref](pw::Bar& broken) {
                                           if (first->has_value()) return;
                                           engine::HingeJoint2D* start = broken.startJoint.Get();
                                           engine::HingeJoint2D* end = broken.endJoint.Get();
                                           // The breaking hinge has left the world already.
                                           const bool atStart = start && !start->isSimulated();
                                           engine::HingeJoint2D* hinge = atStart ? start : end;
                                           *first = Seen{broken.block->gameObject().name(), atStart,
                                                         broken.transform().TransformPoint(hinge->anchor())};
                                       });
                                   }
                               });
    ASSERT_FALSE(played.won);
    ASSERT_TRUE(first->has_value()) << "a hinge broke under the load";
    ASSERT_TRUE(played.seen->lost);
    const pw::FirstBreak& marked = played.seen->report.firstBreak;
    ASSERT_TRUE(marked.happened);
    EXPECT_EQ(marked.bar, (*first)->bar);
    EXPECT_EQ(marked.atStart, (*first)->atStart);
    EXPECT_LT((marked.position - (*first)->hingeAt).magnitude(), 1e-4f);
    EXPECT_GT(marked.ratio, 1.0f) << "it broke because it was pulled past its hold";
    EXPECT_GT(marked.force, 0.0f);
    // Shown on the lost board, with its load, over bars tinted by theirs.
    EXPECT_TRUE(played.seen->marked);
    EXPECT_GT(played.seen->bars, 0);
    EXPECT_EQ(played.seen->stressedBars, played.seen->bars);
    EXPECT_EQ(played.seen->markLabel, pw::BreakLabel(marked));
}

// Each way to lose a board puts its own line on the screen.
TEST_F(RunInsightTest, ALostBoardSaysInOneLineWhatHappened) {
    // The water's report on a sound bridge, some steps after Go.
    auto fallAt = [](int step, bool throughEmptyPortal) {
        return [step, throughEmptyPortal](RunProbe& probe) {
            pw::PuzzleObject* board = probe.board.Get();
            if (probe.steps != step || !board) return;
            if (throughEmptyPortal) {
                auto* portal = engine::GameObject::Create("Lonely Portal", &board->transform())->AddComponent<pw::Portal>();
                portal->ledNowhere = true;
            }
            board->GameOver();
        };
    };
    struct Case {
        const char* what;
        std::string level;
        int board;
        std::vector<pw::SolutionMove> moves;
        std::function<void(RunProbe&)> onStep;
        pw::FailureReason reason;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"pins left out", "Level1", 0, Wrong("Level1", 0, "no pins").moves, {}, pw::FailureReason::RoadNotJoined,
         "The road was not joined to its bank."},
        {"no supports", "Level2", 1, Wrong("Level2", 1, "no supports").moves, {}, pw::FailureReason::BarBroke,
         "A bar broke under the load."},
        {"a fall", "Level2", 1, Solution("Level2", 1), fallAt(10, false), pw::FailureReason::StickmanFell,
         "The stickman fell."},
        {"a portal without an exit", "Level2", 1, Solution("Level2", 1), fallAt(10, true),
         pw::FailureReason::PortalNowhere, "A portal led nowhere."},
    };
    for (const Case& c : cases) {
        const Played played = Play(c.level, c.board, c.moves, RunSpeed::Normal, 0, c.onStep);
        EXPECT_FALSE(played.won) << c.what;
        ASSERT_TRUE(played.seen->lost) << c.what;
        EXPECT_EQ(played.seen->report.reason, c.reason) << c.what;
        EXPECT_EQ(played.seen->line, c.line) << c.what;
        EXPECT_TRUE(played.seen->lineShown) << c.what;
    }
}

// With the aids switched off the run looks as it always did.
TEST_F(RunInsightTest, SwitchedOffAidsShowNothing) {
    pw::SettingData& settings = pw::DataManager::Instance().SettingData();
    settings.SetFailureLine(false);
    settings.SetStressView(false);
    settings.SetSpeedControls(false);
    const Played played = Play("Level2", 1, Wrong("Level2", 1, "no supports").moves, RunSpeed::Fast, 0,
                               [](RunProbe& probe) {
                                   if (probe.steps == 1) {
                                       EXPECT_EQ(engine::Time::timeScale(), 1.0f);
                                   }
                               });
    EXPECT_FALSE(played.won);
    ASSERT_TRUE(played.seen->lost);
    EXPECT_EQ(played.seen->report.reason, pw::FailureReason::BarBroke) << "the board still knows why";
    EXPECT_EQ(played.seen->line, "");
    EXPECT_FALSE(played.seen->lineShown);
    EXPECT_FALSE(played.seen->marked);
    EXPECT_EQ(played.seen->stressedBars, 0);
}

}  // namespace
