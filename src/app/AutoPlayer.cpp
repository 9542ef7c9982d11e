#include "app/AutoPlayer.h"

#include <functional>

#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "level/ScriptedFinger.h"
#include "level/SolutionPlayer.h"
#include "level/StoryController.h"
#include "meta/PopupBase.h"
#include "meta/PopupComplete.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupTutorial.h"
#include "meta/UILobbyController.h"

namespace pw {

namespace {

using engine::Routine;
using ScriptedFinger::Step;

std::string ActiveScene() { return engine::SceneManager::activeSceneName(); }

// A level scene opened by its path ("Scenes/Levels/Level1") is the level "Level1".
std::string LevelName(const std::string& scene) {
    const std::size_t slash = scene.rfind('/');
    return slash == std::string::npos ? scene : scene.substr(slash + 1);
}

// Steps until `done`, at most `seconds` of unscaled time; `ok` tells which.
Routine Until(std::function<bool()> done, double seconds, bool& ok) {
    const double until = engine::Time::unscaledTime() + seconds;
    while (!done()) {
        if (engine::Time::unscaledTime() >= until) {
            ok = false;
            co_return;
        }
        co_await Step();
    }
    ok = true;
}

// Taps `button` once it is shown, can be pressed and nothing covers its centre.
Routine Tap(engine::Ref<engine::Button> button, bool& ok) {
    auto reachable = [button] {
        engine::Button* b = button.Get();
        if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        engine::EventSystem* events = engine::EventSystem::Find();
        engine::GameObject* hit = rect && events ? events->RaycastUI(rect->screenRect().center()) : nullptr;
        return hit && hit->transform().IsChildOf(b->transform());
    };
    co_await Until(reachable, 10.0, ok);
    if (!ok || !button) {
        ok = false;
        co_return;
    }
    const engine::Vector2 at = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    ScriptedFinger::Down(at);
    co_await Step();
    ScriptedFinger::Up(at);
    co_await Step();
}

template <class T>
T* Shown() {
    for (T* popup : engine::FindObjectsOfType<T>(true)) {
        if (popup->isShown()) return popup;
    }
    return nullptr;
}

struct Play {
    int levels = 0;
    std::ostream* out = nullptr;
    bool quitWhenDone = false;
    std::shared_ptr<AutoPlayer::Result> result;
    engine::Event<engine::Scene&>::Handle listener = 0;
    std::shared_ptr<std::string> entered = std::make_shared<std::string>();
};

Routine Script(std::shared_ptr<Play> p) {
    std::ostream& out = *p->out;
    AutoPlayer::Result& result = *p->result;
    bool ok = false;
    std::string error;
    auto stuck = [&](const std::string& scene) {
        return [scene] { return ActiveScene() != scene; };
    };

    while (result.levelsWon < p->levels) {
        // The shell's screens: move on through them to a level.
        const std::string scene = ActiveScene();
        if (scene == AutoPlayer::BOOT_SCENE || scene == "Loading") {
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in " + scene; break; }
            continue;
        }
        if (scene == "Intro") {
            PopupTutorial* tutorial = nullptr;
            co_await Until([&] { return (tutorial = Shown<PopupTutorial>()) != nullptr || ActiveScene() != scene; },
                           AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in Intro: no tutorial card"; break; }
            if (tutorial) {
                co_await Tap(tutorial->continueButton, ok);
                if (!ok) { error = "the tutorial's continue cannot be pressed"; break; }
            }
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in Intro after continue"; break; }
            continue;
        }
        if (scene == "Lobby" || scene == "Scenes/Lobby") {
            engine::Ref<UILobbyController> lobby(engine::FindFirstObjectOfType<UILobbyController>());
            if (!lobby) { error = "the lobby has no controller"; break; }
            co_await Tap(lobby->startButton, ok);
            if (!ok) { error = "the lobby's Play cannot be pressed"; break; }
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in the lobby after Play"; break; }
            continue;
        }
        if (engine::FindFirstObjectOfType<StoryController>()) {
            // A cut scene: watched to its end, which loads the next level.
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in the story " + scene; break; }
            continue;
        }

        // A level: every board from the one it resumes at, by its reference solution.
        const LevelFile* file = LevelScene::File(LevelName(scene));
        engine::Ref<GameController> level(engine::FindFirstObjectOfType<GameController>());
        if (!file || !level) { error = "scene " + scene + " is neither a screen of the game nor a level"; break; }
        while (level && !level->levelWon()) {
            const int board = level->currentPuzzleIndex();
            static const std::vector<SolutionMove> none;
            const auto& moves = board < static_cast<int>(file->solutions.size())
                                    ? file->solutions[static_cast<std::size_t>(board)]
                                    : none;
            const std::string label = scene + " board " + std::to_string(board + 1) + ": ";
            bool won = false;
            co_await SolutionPlayer::PlayBoardRoutine(level, board, moves, label, out, won);
            if (!won) { error = label + "the board was lost"; break; }
            // The next board, or the end of the level (the index may step past the last board first).
            co_await Until([&] {
                if (!level || level->levelWon()) return true;
                const int now = level->currentPuzzleIndex();
                return now != board && now < static_cast<int>(level->puzzleObjects.size());
            }, AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = label + "the level did not move on after the win"; break; }
        }
        if (!error.empty()) break;
        if (!level) { error = "the level " + scene + " went away before it was won"; break; }

        // The won level's popups, until the next scene comes in.
        for (;;) {
            PopupBase* popup = nullptr;
            co_await Until([&] {
                if (ActiveScene() != scene) return true;
                popup = Shown<PopupComplete>();
                if (!popup) popup = Shown<PopupSaveMe>();
                return popup != nullptr;
            }, AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in " + scene + " after the win: no popup and no next scene"; break; }
            if (ActiveScene() != scene) break;
            if (auto* complete = dynamic_cast<PopupComplete*>(popup)) {
                engine::Ref<PopupComplete> shown(complete);
                co_await Tap(complete->BtnSkip, ok);
                if (!ok) { error = "the level-complete popup's button cannot be pressed"; break; }
                co_await Until([&] { return ActiveScene() != scene || !shown || !shown->isShown(); },
                               AutoPlayer::STUCK_TIMEOUT, ok);
                if (!ok) { error = "the level-complete popup does not close"; break; }
                if (ActiveScene() != scene) break;
                continue;
            }
            error = "a popup over " + scene + " cannot be got past: " + popup->gameObject().name();
            break;
        }
        if (!error.empty()) break;
        ++result.levelsWon;
        out << "autoplay: " << LevelName(scene) << " won (" << result.levelsWon << " of " << p->levels << ")\n";
    }
    if (error.empty()) {
        // The next scene is in; one frame more lets it start.
        co_await Step();
        result.ok = true;
    } else {
        result.error = error;
    }
    if (engine::Runtime::Exists()) {
        engine::Runtime::Current().sceneLoaded.Remove(p->listener);
        if (p->quitWhenDone) engine::Runtime::Current().RequestQuit();
    }
    result.finished = true;
}

}  // namespace

std::shared_ptr<const AutoPlayer::Result> AutoPlayer::Start(int levels, std::ostream& out, bool quitWhenDone) {
    auto play = std::make_shared<Play>();
    play->levels = levels;
    play->out = &out;
    play->quitWhenDone = quitWhenDone;
    play->result = std::make_shared<Result>();
    engine::Runtime& runtime = engine::Runtime::Current();
    std::shared_ptr<std::string> entered = play->entered;
    play->listener = runtime.sceneLoaded.Add([&out, entered](engine::Scene& scene) {
        out << "autoplay: scene " << scene.name() << "\n";
        *entered = scene.name();
    });
    auto fail = [&](const std::string& why) {
        runtime.sceneLoaded.Remove(play->listener);
        play->result->error = why;
        play->result->finished = true;
        if (quitWhenDone) runtime.RequestQuit();
        return play->result;
    };
    if (!runtime.LoadSceneNow(BOOT_SCENE)) return fail("the boot scene could not be loaded");
    if (*entered != BOOT_SCENE) out << "autoplay: scene " << BOOT_SCENE << "\n";
    std::shared_ptr<Result> result = play->result;
    result->routine = runtime.StartRoutine(Script(play));
    if (!result->routine && !result->finished) return fail("the scripted play could not start");
    return result;
}

AutoPlayer::Result AutoPlayer::Run(engine::HeadlessHost& host, int levels, std::ostream& out,
                                   const std::function<bool()>& stop) {
    std::shared_ptr<const Result> result = Start(levels, out, false);
    engine::RoutineScheduler& routines = engine::Runtime::Current().routines();
    while (!result->finished) {
        if (stop && stop()) return *result;
        if (!routines.IsRunning(result->routine)) {
            Result failed = *result;
            failed.error = "the scripted play stopped with an error";
            return failed;
        }
        host.FramePaced();
    }
    return *result;
}

}  // namespace pw
