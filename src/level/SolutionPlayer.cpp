#include "level/SolutionPlayer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/ScriptedFinger.h"
#include "puzzle/Anchor.h"
#include "puzzle/Bar.h"
#include "puzzle/BoardDefinition.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/Joint.h"
#include "puzzle/PathFinderStatus.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"
#include "puzzle/tray/ScrollButton.h"

namespace pw {

using engine::Str;
using Run = SolutionPlayer::Run;

namespace {

bool RunUntil(engine::HeadlessHost& host, const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::time() + seconds;
    while (!done()) {
        if (engine::Time::time() >= until) return false;
        host.Frame();
    }
    return true;
}

using engine::Routine;
using ScriptedFinger::Step;

// Steps until `done`, at most `seconds` of game time; `ok` tells which.
Routine Until(std::function<bool()> done, double seconds, bool& ok) {
    const double until = engine::Time::time() + seconds;
    while (!done()) {
        if (engine::Time::time() >= until) {
            ok = false;
            co_return;
        }
        co_await Step();
    }
    ok = true;
}

Routine WaitForSearch(engine::Ref<PuzzleObject> ref) {
    bool ignored = false;
    co_await Until([ref] {
        PuzzleObject* b = ref.Get();
        return !b || !b->MPathFinder() || b->MPathFinder()->Status() != PathFinderStatus::RUNNING;
    }, 5.0, ignored);
}

// Where the finger lets go of the piece: its place, less the height a held piece floats.
bool TargetOf(const PuzzleObject& board, const SolutionMove& move, engine::Vector2& at) {
    if (move.isBar()) {
        for (const auto& block : board.blocks()) {
            if (block && block->gameObject().name() == move.slot) {
                at = block->transform().position().xy();
                return true;
            }
        }
        return false;
    }
    if (move.x < 0 || move.x > board.width() || move.y < 0 || move.y > board.height()) return false;
    Anchor* anchor = board.GetAnchor(move.x, move.y);
    if (!anchor) return false;
    at = anchor->transform().position().xy();
    return true;
}

// Whether the piece just let go lies where the move names: a joint snaps to the
// nearest anchor a bar ends at, which need not be the one aimed at.
bool Landed(const PuzzleObject& board, const SolutionMove& move) {
    if (move.isBar()) {
        for (const auto& block : board.blocks()) {
            if (block && block->gameObject().name() == move.slot) {
                const Bar* bar = block->bar.Get();
                return block->isOccupied && bar && bar->id == move.piece;
            }
        }
        return false;
    }
    const Anchor* anchor = board.GetAnchor(move.x, move.y);
    if (!anchor) return false;
    for (const auto& joint : anchor->joints) {
        if (joint && joint->id == move.piece) return true;
    }
    return false;
}

// Whether a touch at the button's centre reaches it: a button scrolled out of
// the tray lies under the tray's edge or its scroll arrows.
bool Reachable(CreateButton& button) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    engine::EventSystem* events = engine::EventSystem::Find();
    engine::GameObject* hit = rect && events ? events->RaycastUI(rect->screenRect().center()) : nullptr;
    return hit && hit->transform().IsChildOf(button.transform());
}

// The level's tray, searched for in the scene only when the one found before is gone.
ItemTray* TrayOf(engine::Ref<ItemTray>& known) {
    if (!known) known = engine::Ref<ItemTray>(engine::FindFirstObjectOfType<ItemTray>(true));
    return known.Get();
}

// Scrolls the tray with its arrows, as a player would, until the button can be
// pressed; `ok` false when it never comes into reach.
Routine ShowInTray(engine::Ref<CreateButton> ref, engine::Ref<ItemTray>& trayRef, bool& ok) {
    ok = false;
    for (int step = 0; step < 16; ++step) {
        if (!ref) co_return;
        if (Reachable(*ref.Get())) {
            ok = true;
            co_return;
        }
        ItemTray* tray = TrayOf(trayRef);
        auto* rect = ref->gameObject().GetComponent<engine::RectTransform>();
        ScrollButton* arrow = nullptr;
        for (const auto& a : tray ? tray->scrollButtons : std::vector<engine::Ref<ScrollButton>>{}) {
            ScrollButton* candidate = a.Get();
            auto* at = candidate ? candidate->gameObject().GetComponent<engine::RectTransform>() : nullptr;
            if (!at || !candidate->gameObject().activeInHierarchy()) continue;
            // The arrow on the side where the button lies.
            const bool right = rect->screenRect().center().x > at->screenRect().center().x;
            if ((candidate->direction == ScrollButton::ScrollButtonDirection::UP) == right) arrow = candidate;
        }
        auto* at = arrow ? arrow->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (!at) co_return;
        const engine::Vector2 tap = at->screenRect().center();
        ScriptedFinger::Down(tap);
        co_await Step();
        ScriptedFinger::Up(tap);
        const double until = engine::Time::time() + 0.6;  // the arrow's smooth scroll
        while (engine::Time::time() < until) co_await Step();
    }
    ok = ref && Reachable(*ref.Get());
}

// A finger presses the tray button, carries the piece over its place (the piece
// floats yOffset above the finger) and lets go; `ok` whether the tray counted it off.
Routine DragFromTray(engine::Ref<CreateButton> ref, engine::Ref<PuzzleObject> board, engine::Vector2 at,
                     engine::Ref<ItemTray>& tray, bool& ok) {
    ok = false;
    auto* rect = ref ? ref->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!engine::Camera::main() || !rect || !board) co_return;
    const int before = ref->count;
    // The tray closes ranks when a kind runs out: wait for the button to stand
    // still, as a player's finger would, rather than press where it just was.
    engine::Vector2 last = rect->screenRect().center();
    bool ignored = false;
    co_await Until([&] {
        if (!ref) return true;
        const engine::Vector2 now = rect->screenRect().center();
        const bool still = engine::Vector2::Distance(now, last) < 0.5f;
        last = now;
        return still;
    }, 2.0, ignored);
    bool shown = false;
    if (ref) co_await ShowInTray(ref, tray, shown);
    if (!ref || !shown || !board) co_return;
    const engine::Vector2 press = rect->screenRect().center();
    const engine::Vector2 held{at.x, at.y - board->yOffset()};
    // Aimed afresh before every touch, on the view as last drawn, the way a player
    // follows the screen: while the camera still travels to the board, a point
    // taken once would lie over another part of the world by the release.
    auto finger = [&] {
        engine::Camera* view = engine::Camera::main();
        return view ? view->WorldToScreenPoint(held) : press;
    };
    ScriptedFinger::Down(press);
    co_await Step();
    ScriptedFinger::Move(engine::Vector2::Lerp(press, finger(), 0.5f));
    co_await Step();
    ScriptedFinger::Move(finger());
    co_await Step();
    ScriptedFinger::Up(finger());
    co_await Step();
    ok = ref && ref->count == before - 1;
}

// A tap on the Go button; `closed` whether it closed play (the board runs, or was lost at once).
Routine PressGo(engine::Ref<GameController> ref, bool& closed) {
    closed = false;
    LevelBase* base = engine::FindFirstObjectOfType<LevelBase>();
    engine::Button* go = base ? base->buttonGo.Get() : nullptr;
    auto* rect = go ? go->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) co_return;
    engine::Vector2 tap = rect->screenRect().center();
    ScriptedFinger::Down(tap);
    co_await Step();
    ScriptedFinger::Up(tap);
    co_await Step();
    closed = ref && !ref->playOpen();
}

std::string Place(const SolutionMove& move) { return move.isBar() ? move.slot : Str(move.x, ",", move.y); }

std::string Seconds(double s);

// Plays `moves` on the controller's board `index` once play is open there and
// presses Go. `checkEmpty`: first require the board not to run without pieces.
Routine PlayRoutine(engine::Ref<GameController> controller, int index, const std::vector<SolutionMove>& moves,
                    bool checkEmpty, SolutionPlayer::Run& run) {
    using Run = SolutionPlayer::Run;
    run = Run{};
    bool open = false;
    co_await Until([&] {
        GameController* c = controller.Get();
        return c && c->currentPuzzleIndex() == index && c->playOpen();
    }, SolutionPlayer::OPEN_TIMEOUT, open);
    GameController* c = controller.Get();
    PuzzleObject* board = c ? c->CurrentPuzzle() : nullptr;
    if (!open || !board) {
        run.why = "play never opened";
        co_return;
    }
    engine::Ref<PuzzleObject> boardRef(board);
    co_await WaitForSearch(boardRef);
    if (checkEmpty && boardRef) {
        if (boardRef->canGo()) {
            run.why = "it can be run without placing a piece";
            co_return;
        }
        // Go on the empty board is refused with the invalid-road reaction: play stays open.
        bool ran = false;
        co_await PressGo(controller, ran);
        if (ran) {
            run.why = "Go ran the empty board";
            co_return;
        }
    }
    if (!boardRef) co_return;
    // The board may report after this play has moved on, so the flag is shared.
    auto lost = std::make_shared<bool>(false);
    boardRef->GameOverAction.Add([lost] { *lost = true; });

    engine::Ref<ItemTray> trayRef;
    for (const SolutionMove& move : moves) {
        ItemTray* tray = TrayOf(trayRef);
        CreateButton* button = tray ? tray->ButtonFor(move.piece) : nullptr;
        engine::Vector2 at;
        if (!button || !boardRef || !TargetOf(*boardRef.Get(), move, at)) {
            run.why = "it names " + move.piece + " at " + Place(move) + " which the board does not offer";
            co_return;
        }
        if (button->count <= 0) {
            run.why = "no " + move.piece + " left in the tray";
            co_return;
        }
        bool dragged = false;
        co_await DragFromTray(engine::Ref<CreateButton>(button), boardRef, at, trayRef, dragged);
        if (!dragged) {
            run.why = move.piece + " could not be dragged to " + Place(move);
            co_return;
        }
        if (!boardRef) co_return;
        if (!Landed(*boardRef.Get(), move)) {
            run.why = move.piece + " did not land at " + Place(move);
            co_return;
        }
        co_await WaitForSearch(boardRef);
    }
    if (!boardRef || !controller) co_return;
    if (!boardRef->canGo()) {
        run.end = Run::End::Refused;
        run.why = "the road is not joined";
        co_return;
    }
    const double goAt = engine::Time::time();
    bool started = false;
    co_await PressGo(controller, started);
    if (!started) {
        run.end = Run::End::Refused;
        run.why = "Go did not start the board";
        co_return;
    }
    bool ended = false;
    co_await Until([&] {
        PuzzleObject* b = boardRef.Get();
        return *lost || !b || b->isCompleted();
    }, SolutionPlayer::RUN_TIMEOUT, ended);
    run.seconds = engine::Time::time() - goAt;
    PuzzleObject* after = boardRef.Get();
    if (ended && !*lost && after && after->isCompleted()) {
        run.end = Run::End::Won;
        co_return;
    }
    run.end = Run::End::Lost;
    // A road end without its pin loses the board in the same step as Go.
    run.why = Seconds(run.seconds) + (ended ? "" : " (no result)");
}

Routine Flagged(Routine inner, std::shared_ptr<bool> done) {
    co_await std::move(inner);
    *done = true;
}

// Runs `routine` on the runtime with headless frames until it ends.
void RunToEnd(engine::HeadlessHost& host, Routine routine) {
    auto done = std::make_shared<bool>(false);
    engine::Runtime& runtime = engine::Runtime::Current();
    const engine::RoutineId id = runtime.StartRoutine(Flagged(std::move(routine), done));
    // A routine that failed is no longer running, and never flags its end.
    while (!*done && runtime.routines().IsRunning(id)) host.Frame();
}

SolutionPlayer::Run Play(engine::HeadlessHost& host, GameController& controller, int index,
                         const std::vector<SolutionMove>& moves, bool checkEmpty) {
    SolutionPlayer::Run run;
    RunToEnd(host, PlayRoutine(engine::Ref<GameController>(&controller), index, moves, checkEmpty, run));
    return run;
}

// The pieces a board's stock offers beyond its solution, or short of it: "spare joint 1".
struct Stock {
    int offered = 0;
    int used = 0;
    std::string spare, shortOf;
};

Stock StockOf(const BoardDefinition& board, const std::vector<SolutionMove>& solution) {
    Stock stock;
    std::vector<std::pair<std::string, int>> left;  // in the tray's order
    for (const auto& [piece, amount] : board.items) {
        stock.offered += amount;
        left.emplace_back(piece, amount);
    }
    for (const SolutionMove& move : solution) {
        ++stock.used;
        auto at = std::find_if(left.begin(), left.end(), [&](const auto& e) { return e.first == move.piece; });
        if (at == left.end()) at = left.insert(left.end(), {move.piece, 0});
        --at->second;
    }
    for (const auto& [piece, n] : left) {
        std::string& list = n > 0 ? stock.spare : stock.shortOf;
        if (n != 0) list += (list.empty() ? "" : ", ") + piece + " " + std::to_string(n > 0 ? n : -n);
    }
    return stock;
}

// Totals over one PlayLevels call, for its last line.
struct Totals {
    int boards = 0, boardsWon = 0, wrong = 0, wrongLost = 0;
    double boardSeconds = 0.0;
};
Totals* g_totals = nullptr;

std::string Seconds(double s) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << s << " s";
    return text.str();
}

// "612× real time": how many times faster than a player would see it.
std::string PaceOf(double gameSeconds, double wallSeconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << (wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0)
         << "\u00d7 real time";
    return text.str();
}

}  // namespace


bool SolutionPlayer::PlayLevel(engine::HeadlessHost& host, const std::string& name, std::ostream& out) {
    const LevelFile* file = LevelScene::File(name);
    if (!file) {
        out << name << ": not a level\n";
        return false;
    }
    // Every play starts at the level's first board with no losses counted.
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    saved.currentStage = 0;
    saved.levelStatistic = LevelStatistic(file->level);
    // The level's own pace: game time over the wall time from loading its scene to
    // its end (the wrong builds after it are checks, not the level).
    const double gameStart = engine::Time::time();
    const auto wallStart = std::chrono::steady_clock::now();
    if (!engine::Runtime::Current().LoadSceneNow(name)) {
        out << name << ": the scene could not be loaded\n";
        return false;
    }
    host.Frame();
    engine::Ref<GameController> controller(engine::FindFirstObjectOfType<GameController>());
    if (!controller) {
        out << name << ": the level could not be built\n";
        return false;
    }
    const std::size_t boards = controller->puzzleObjects.size();
    bool passed = true;
    for (std::size_t i = 0; i < boards; ++i) {
        const std::string label = name + " board " + std::to_string(i + 1) + ": ";
        static const std::vector<SolutionMove> none;
        const std::vector<SolutionMove>& moves = i < file->solutions.size() ? file->solutions[i] : none;
        GameController* c = controller.Get();
        if (!c) return false;
        const Run run = Play(host, *c, static_cast<int>(i), moves, true);
        if (g_totals) {
            ++g_totals->boards;
            g_totals->boardSeconds += run.seconds;
            g_totals->boardsWon += run.end == Run::End::Won;
        }
        if (run.end != Run::End::Won) {
            out << label << "lost, " << (run.why.empty() ? Seconds(run.seconds) : run.why) << "\n";
            return false;
        }
        const Stock stock = i < file->boards.size() ? StockOf(file->boards[i], moves) : Stock{};
        const int allowed = std::max(MAX_SPARE, stock.used / 4);
        out << label << "won, " << Seconds(run.seconds) << "; stock " << stock.offered << " for " << stock.used
            << " pieces" << (stock.spare.empty() ? "" : ", spare " + stock.spare) << "\n";
        if (!stock.shortOf.empty() || stock.offered - stock.used > allowed) {
            out << label << "stock is wrong: "
                << (stock.shortOf.empty() ? std::to_string(stock.offered - stock.used) + " spare pieces, at most " +
                                                std::to_string(allowed)
                                          : "short of " + stock.shortOf)
                << "\n";
            passed = false;
        }
    }
    bool complete = RunUntil(host, [&] {
        GameController* c = controller.Get();
        return c && c->levelWon();
    }, OPEN_TIMEOUT);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << name << ": " << (complete ? "level won" : "level not completed") << ", "
        << PaceOf(engine::Time::time() - gameStart, wall) << "\n";
    passed = passed && complete;
    // The placeholder's one board has nothing to be wrong about.
    if (LevelFile::IsPlaceholder(name)) return passed;
    for (std::size_t i = 0; i < boards; ++i) {
        const std::vector<WrongBuild>* builds = i < file->wrongBuilds.size() ? &file->wrongBuilds[i] : nullptr;
        if (!builds || builds->empty()) {
            out << name << " board " << i + 1 << ": names no wrong build to check\n";
            passed = false;
            continue;
        }
        for (const WrongBuild& build : *builds) passed = PlayWrongBuild(host, name, static_cast<int>(i), build, out) && passed;
    }
    return passed;
}

bool SolutionPlayer::PlayWrongBuild(engine::HeadlessHost& host, const std::string& level, int board,
                                    const WrongBuild& build, std::ostream& out) {
    const std::string label = level + " board " + std::to_string(board + 1) + ", wrong build '" + build.name + "': ";
    const LevelFile* file = LevelScene::File(level);
    SaveGameData& saved = DataManager::Instance().SaveGameData();
    saved.currentStage = board;
    if (file) saved.levelStatistic = LevelStatistic(file->level);
    if (!file || !engine::Runtime::Current().LoadSceneNow(level)) {
        out << label << "the level could not be loaded\n";
        return false;
    }
    host.Frame();
    GameController* controller = engine::FindFirstObjectOfType<GameController>();
    if (!controller) {
        out << label << "the level could not be built\n";
        return false;
    }
    const Run run = Play(host, *controller, board, build.moves, false);
    if (g_totals) {
        ++g_totals->wrong;
        g_totals->boardSeconds += run.seconds;
    }
    switch (run.end) {
        case Run::End::Lost:
        case Run::End::Refused:
            if (g_totals) ++g_totals->wrongLost;
            out << label << (run.end == Run::End::Lost ? "lost as it should, " : "refused as it should, ") << run.why
                << "\n";
            return true;
        case Run::End::Won:
            out << label << "WON, " << Seconds(run.seconds) << ": the board does not need what this build leaves out\n";
            return false;
        case Run::End::Unplayable:
            break;
    }
    out << label << "cannot be played, " << run.why << "\n";
    return false;
}

engine::Routine SolutionPlayer::PlayBoardRoutine(engine::Ref<GameController> controller, int index,
                                                const std::vector<SolutionMove>& moves, std::string label,
                                                std::ostream& out, bool& won) {
    won = false;
    Run run;
    co_await PlayRoutine(controller, index, moves, true, run);
    if (run.end == Run::End::Won) {
        out << label << "won, " << Seconds(run.seconds) << "\n";
        won = true;
        co_return;
    }
    out << label << "lost, " << (run.why.empty() ? Seconds(run.seconds) : run.why) << "\n";
}

bool SolutionPlayer::PlayBoard(engine::HeadlessHost& host, GameController& controller, int index,
                               const std::vector<SolutionMove>& moves, const std::string& label, std::ostream& out) {
    bool won = false;
    RunToEnd(host, PlayBoardRoutine(engine::Ref<GameController>(&controller), index, moves, label, out, won));
    return won;
}

bool SolutionPlayer::PlayLevels(engine::HeadlessHost& host, const std::vector<std::string>& names, std::ostream& out) {
    Totals totals;
    g_totals = &totals;
    const double gameStart = engine::Time::time();
    const auto wallStart = std::chrono::steady_clock::now();  // the game clock is simulated
    bool all = !names.empty();
    for (const std::string& name : names) all = PlayLevel(host, name, out) && all;
    g_totals = nullptr;
    // Nothing was played (no such level): no totals to tell.
    if (totals.boards == 0) return false;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double game = engine::Time::time() - gameStart;
    out << std::fixed << std::setprecision(1) << names.size() << " levels: " << totals.boardsWon << " of "
        << totals.boards << " boards won, " << totals.wrongLost << " of " << totals.wrong << " wrong builds lost; "
        << game << " s of game time (" << totals.boardSeconds << " s of it on running boards) in " << wall
        << " s of wall time, " << std::setprecision(0) << (wall > 0.0 ? totals.boardSeconds / wall : 0.0)
        << " times as fast as the boards play\n";
    return all;
}

}  // namespace pw
