#include "level/SolutionPlayer.h"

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
#include "level/GameController.h"
#include "level/LevelBase.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "puzzle/Anchor.h"
#include "puzzle/Block.h"
#include "puzzle/Construction.h"
#include "puzzle/PathFinderStatus.h"
#include "puzzle/PuzzleObject.h"
#include "puzzle/tray/CreateButton.h"
#include "puzzle/tray/ItemTray.h"

namespace pw {

using engine::Str;

namespace {

bool RunUntil(engine::HeadlessHost& host, const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::time() + seconds;
    while (!done()) {
        if (engine::Time::time() >= until) return false;
        host.Frame();
    }
    return true;
}

void WaitForSearch(engine::HeadlessHost& host, PuzzleObject& board) {
    engine::Ref<PuzzleObject> ref(&board);
    RunUntil(host, [ref] {
        PuzzleObject* b = ref.Get();
        return !b || !b->MPathFinder() || b->MPathFinder()->Status() != PathFinderStatus::RUNNING;
    }, 5.0);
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

// A finger presses the tray button, carries the piece over its place (the piece
// floats yOffset above the finger) and lets go; whether the tray counted it off.
bool DragFromTray(engine::HeadlessHost& host, CreateButton& button, PuzzleObject& board, engine::Vector2 at) {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!engine::Camera::main() || !rect) return false;
    engine::Ref<CreateButton> ref(&button);
    const int before = button.count;
    const engine::Vector2 press = rect->screenRect().center();
    const engine::Vector2 held{at.x, at.y - board.yOffset()};
    // Aimed afresh before every touch, on the view as last drawn, the way a player
    // follows the screen: while the camera still travels to the board, a point
    // taken once would lie over another part of the world by the release.
    auto finger = [&] {
        engine::Camera* view = engine::Camera::main();
        return view ? view->WorldToScreenPoint(held) : press;
    };
    host.TouchDown(press);
    host.Frame();
    host.TouchMove(engine::Vector2::Lerp(press, finger(), 0.5f));
    host.Frame();
    host.TouchMove(finger());
    host.Frame();
    host.TouchUp(finger());
    host.Frame();
    return ref && ref->count == before - 1;
}

// A tap on the Go button; whether it closed play (the board runs, or was lost at once).
bool PressGo(engine::HeadlessHost& host, GameController& controller) {
    LevelBase* base = engine::FindFirstObjectOfType<LevelBase>();
    engine::Button* go = base ? base->buttonGo.Get() : nullptr;
    auto* rect = go ? go->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Ref<GameController> ref(&controller);
    engine::Vector2 tap = rect->screenRect().center();
    host.TouchDown(tap);
    host.Frame();
    host.TouchUp(tap);
    host.Frame();
    return ref && !ref->playOpen();
}

std::string Seconds(double s) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << s << " s";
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
    for (std::size_t i = 0; i < boards; ++i) {
        const std::string label = name + " board " + std::to_string(i + 1) + ": ";
        static const std::vector<SolutionMove> none;
        const std::vector<SolutionMove>& moves = i < file->solutions.size() ? file->solutions[i] : none;
        GameController* c = controller.Get();
        if (!c || !PlayBoard(host, *c, static_cast<int>(i), moves, label, out)) return false;
    }
    bool complete = RunUntil(host, [&] {
        GameController* c = controller.Get();
        return c && c->levelWon();
    }, OPEN_TIMEOUT);
    out << name << ": " << (complete ? "level won" : "level not completed") << "\n";
    return complete;
}

bool SolutionPlayer::PlayBoard(engine::HeadlessHost& host, GameController& controllerRef, int index,
                               const std::vector<SolutionMove>& moves, const std::string& label, std::ostream& out) {
    engine::Ref<GameController> controller(&controllerRef);
    bool open = RunUntil(host, [&] {
        GameController* c = controller.Get();
        return c && c->currentPuzzleIndex() == index && c->playOpen();
    }, OPEN_TIMEOUT);
    GameController* c = controller.Get();
    PuzzleObject* board = c ? c->CurrentPuzzle() : nullptr;
    if (!open || !board) {
        out << label << "lost, play never opened\n";
        return false;
    }
    WaitForSearch(host, *board);
    if (board->canGo()) {
        out << label << "lost, it can be run without placing a piece\n";
        return false;
    }
    // Go on the empty board is refused with the invalid-road reaction: play stays open.
    if (PressGo(host, *c)) {
        out << label << "lost, Go ran the empty board\n";
        return false;
    }
    engine::Ref<PuzzleObject> boardRef(board);
    // The board may report after this play has moved on, so the flag is shared.
    auto lost = std::make_shared<bool>(false);
    board->GameOverAction.Add([lost] { *lost = true; });

    for (const SolutionMove& move : moves) {
        ItemTray* tray = engine::FindFirstObjectOfType<ItemTray>(true);
        CreateButton* button = tray ? tray->ButtonFor(move.piece) : nullptr;
        engine::Vector2 at;
        if (!button || !boardRef || !TargetOf(*boardRef.Get(), move, at)) {
            out << label << "lost, solution names " << move.piece << " at "
                << (move.isBar() ? move.slot : Str(move.x, ",", move.y)) << " which the board does not offer\n";
            return false;
        }
        if (button->count <= 0) {
            out << label << "lost, no " << move.piece << " left in the tray\n";
            return false;
        }
        if (!DragFromTray(host, *button, *boardRef.Get(), at)) {
            out << label << "lost, " << move.piece << " could not be dragged to "
                << (move.isBar() ? move.slot : Str(move.x, ",", move.y)) << "\n";
            return false;
        }
        if (!boardRef) return false;
        WaitForSearch(host, *boardRef.Get());
    }
    board = boardRef.Get();
    c = controller.Get();
    if (!board || !c) return false;
    if (!board->canGo()) {
        out << label << "lost, the road is not joined\n";
        return false;
    }
    const double goAt = engine::Time::time();
    if (!PressGo(host, *c)) {
        out << label << "lost, Go did not start the board\n";
        return false;
    }
    bool ended = RunUntil(host, [&] {
        PuzzleObject* b = boardRef.Get();
        return *lost || !b || b->isCompleted();
    }, RUN_TIMEOUT);
    const double took = engine::Time::time() - goAt;
    PuzzleObject* after = boardRef.Get();
    if (!ended || *lost || !after || !after->isCompleted()) {
        out << label << "lost, " << Seconds(took) << (ended ? "" : " (no result)") << "\n";
        return false;
    }
    out << label << "won, " << Seconds(took) << "\n";
    return true;
}

bool SolutionPlayer::PlayLevels(engine::HeadlessHost& host, const std::vector<std::string>& names, std::ostream& out) {
    bool all = !names.empty();
    for (const std::string& name : names) all = PlayLevel(host, name, out) && all;
    return all;
}

}  // namespace pw
