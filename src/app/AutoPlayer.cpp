/*
 * Plays the game as a finger on the screen would: coroutines advance step by step, wait for
 * conditions with a deadline, and press buttons at their centres. AutoPlayer::Start loads the boot
 * scene and starts Script, which on each pass reads the active scene, gets past that screen or
 * level, and looks again until enough levels are won or an error is set. The helpers answer
 * through a bool or an error string held by the caller, so each must be checked before going on.
 * Script writes the outcome to a shared Result, and Run paces a headless host's frames until that
 * Result is finished.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/LevelSceneManager.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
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
#include "meta/Box5Star.h"
#include "meta/PopupAlert.h"
#include "meta/Chest.h"
#include "meta/PopupBase.h"
#include "meta/PopupComplete.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupGetPrize.h"
#include "meta/PopupNewPuzzleItem.h"
#include "meta/PopupNoInternet.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupRate.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupTutorial.h"
#include "meta/PopupUnlockDecor.h"
#include "meta/PopupUnlockSkin.h"
#include "meta/StarRate.h"
#include "meta/UILobbyController.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

namespace {

using engine::Routine;
using ScriptedFinger::Step;

std::string ActiveScene() { return engine::SceneManager::activeSceneName(); }

// A level scene opened by its path ("Scenes/Levels/Level1") is the level "Level1".
std::string LevelName(const std::string& scene) {
    // The last slash of "Scenes/Levels/Level1" is at index 13, so the text from 14 on is kept. A
    // name without a slash, such as "Lobby", comes back whole.
    const std::size_t slash = scene.rfind('/');
    return slash == std::string::npos ? scene : scene.substr(slash + 1);
}

// Where the run reports; set while a play runs.
std::ostream* gOut = nullptr;

// Game time stands still under a full-screen advertisement: it is closed by its
// close button as soon as it offers one.
Routine DismissAdvertisement() {
    auto* network = engine::FindFirstObjectOfType<SimulatedAdNetwork>(true);
    // Until calls this after each of its steps, so with no advertisement up, or no close button to
    // press yet, it returns at once and the next step tries again.
    if (!network || !network->isShowing()) co_return;
    engine::Button* close = network->closeButton.Get();
    if (!close || !close->gameObject().activeInHierarchy() || !close->IsInteractable()) co_return;
    // The point is copied before the press: the release a step later needs no button, which may be
    // gone by then.
    const engine::Vector2 at = close->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    if (gOut) *gOut << "autoplay: advertisement closed\n";
    ScriptedFinger::Down(at);
    co_await Step();
    ScriptedFinger::Up(at);
    co_await Step();
}

// Steps until `done`, at most `seconds` of unscaled time; `ok` tells which.
Routine Until(std::function<bool()> done, double seconds, bool& ok) {
    // Unscaled time still runs while an advertisement holds game time, so the deadline comes in
    // any case. The time spent under the advertisement counts against it.
    const double until = engine::Time::unscaledTime() + seconds;
    // The condition is tested before the clock: one that already holds succeeds without a step,
    // and one that comes true just as the time runs out still counts as success.
    while (!done()) {
        if (engine::Time::unscaledTime() >= until) {
            ok = false;
            co_return;
        }
        co_await Step();
        co_await DismissAdvertisement();
    }
    ok = true;
}

// Taps `button` once it is shown, can be pressed and nothing covers its centre.
Routine Tap(engine::Ref<engine::Button> button, bool& ok) {
    // The button is looked up again on each test, so one that goes away during the wait merely
    // stops being reachable.
    auto reachable = [button] {
        engine::Button* b = button.Get();
        if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        engine::EventSystem* events = engine::EventSystem::Find();
        // The raycast may meet a label or picture inside the button, so a hit below the button's
        // transform counts. A popup lying over it is hit instead, and the wait goes on.
        engine::GameObject* hit = rect && events ? events->RaycastUI(rect->screenRect().center()) : nullptr;
        return hit && hit->transform().IsChildOf(b->transform());
    };
    // An empty reference is never reachable: it costs the full ten seconds and then fails like a
    // button that stays covered.
    co_await Until(reachable, 10.0, ok);
    if (!ok || !button) {
        ok = false;
        co_return;
    }
    // Read only after the wait, so a button that moved while its popup came in is pressed where it
    // stands now. From here on `ok` stays true: it tells that the press was made, not that it had
    // an effect, which callers wait for themselves.
    const engine::Vector2 at = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    ScriptedFinger::Down(at);
    co_await Step();
    ScriptedFinger::Up(at);
    co_await Step();
}

// The first T that reports itself shown, or null; a popup object may exist without being shown, so
// finding one is not enough. The bare pointer is good only until the next co_await, as the popup
// may be destroyed meanwhile; hold an engine::Ref to use it after that.
template <class T>
T* Shown() {
    for (T* popup : engine::FindObjectsOfType<T>(true)) {
        if (popup->isShown()) return popup;
    }
    return nullptr;
}

// --- The newcomer's popups on the way. Each leaves `why` empty when the way is
// clear, else sets the one line the run fails with.

// The consent notice of the first run: accepted.
Routine PassConsent(std::ostream& out, std::string& why) {
    // Looks once without waiting, because Script has already waited until the notice, a tutorial
    // card or another scene came.
    PopupGDPR* consent = Shown<PopupGDPR>();
    if (!consent) co_return;
    out << "autoplay: consent accepted\n";
    bool ok = false;
    co_await Tap(consent->BtnAccpet, ok);
    if (!ok) why = "the consent notice's accept cannot be pressed";
}

// A new piece's announcement: it goes by itself.
Routine PassNewPuzzleItem(std::ostream& out, std::string& why) {
    engine::Ref<PopupNewPuzzleItem> announcement(Shown<PopupNewPuzzleItem>());
    if (!announcement) co_return;
    out << "autoplay: new piece " << NewPuzzleItemName(announcement->item) << "\n";
    // The announcement's own hold and fade, with one second to spare.
    const double by = PopupNewPuzzleItem::HOLD + PopupNewPuzzleItem::FADE + 1.0;
    bool ok = false;
    // An announcement that was destroyed counts as gone, just as a hidden one does.
    co_await Until([announcement] { return !announcement || !announcement->isShown(); }, by, ok);
    if (!ok) why = "the new-piece announcement does not go";
}

// The rating request comes a few seconds into the level after a win on its
// schedule: waited for, then five stars and Rate.
Routine PassRate(std::ostream& out, std::string& why) {
    auto* sequencer = engine::FindFirstObjectOfType<LevelSceneManager>();
    // Waiting takes seconds, so it is done only when the request is expected: not rated yet, and
    // the current level is the one set for rating. Otherwise only a popup already on screen is
    // handled.
    const bool due = sequencer && !DataManager::Instance().SettingData().HasRate() &&
                     sequencer->CurrentLevel() == sequencer->levelForRate();
    PopupRate* rate = Shown<PopupRate>();
    bool ok = false;
    if (!rate && due)
        co_await Until([&] { return (rate = Shown<PopupRate>()) != nullptr; }, ConfigGame::DelayShowUIWin + 2.0, ok);
    // A wait that ran out is no failure: `rate` is still null, and `why` stays empty so that play
    // goes on.
    if (!rate) co_return;
    engine::Ref<PopupRate> popup(rate);
    Box5Star* stars = rate->Box5Star.Get();
    if (!stars || stars->ArrStar.empty() || !stars->ArrStar.back()) {
        why = "the rate popup's stars cannot be pressed";
        co_return;
    }
    // Each tap lasts several steps, in which the popup may close, so the popup and its stars are
    // held by reference and tested again before use.
    engine::Ref<Box5Star> box(stars);
    co_await Tap(stars->ArrStar.back()->button(), ok);
    if (!ok || !popup) {
        why = "the rate popup's stars cannot be pressed";
        co_return;
    }
    co_await Tap(popup->BtnRate, ok);
    if (!ok) {
        why = "the rate popup's button cannot be pressed";
        co_return;
    }
    // The stars may have gone with the popup once Rate was pressed; the line then says 0.
    out << "autoplay: rated " << (box ? box->GetNumStar() : 0) << " stars\n";
}

// The no-connection notice: its OK checks again; a network still away ends the run.
Routine PassNoInternet(std::string& why) {
    PopupNoInternet* notice = Shown<PopupNoInternet>();
    if (!notice) co_return;
    bool ok = false;
    co_await Tap(notice->BtnOk, ok);
    if (!ok) {
        why = "the no-connection notice's OK cannot be pressed";
        co_return;
    }
    // The condition never holds, so this is a plain pause of one second that still closes
    // advertisements. `ok` always comes back false here and is not read; the notice itself is
    // looked for again instead.
    co_await Until([] { return false; }, 1.0, ok);
    if (Shown<PopupNoInternet>()) why = "no network: the no-connection notice stays";
}

// Everything that may cover a board as play opens there.
Routine PassBoardPopups(std::ostream& out, engine::Ref<GameController> level, int board, std::string& why) {
    bool ok = false;
    // Waits until this board is open for play or the level is gone. The outcome is not read: after
    // ten seconds the popups are looked for all the same. Each check below runs only while `why`
    // is empty, so the first failure is the one reported.
    co_await Until([&] { return !level || (level->currentPuzzleIndex() == board && level->playOpen()); }, 10.0, ok);
    co_await PassNoInternet(why);
    if (!why.empty()) co_return;
    co_await PassRate(out, why);
    if (!why.empty()) co_return;
    co_await PassNewPuzzleItem(out, why);
}

// The message that no advertisement could be had: OK.
Routine DismissAlert(std::ostream& out, bool& ok) {
    // No message on screen counts as success, since callers only need the way clear.
    ok = true;
    for (PopupAlert* alert : engine::FindObjectsOfType<PopupAlert>(true)) {
        if (!alert->isShown()) continue;
        out << "autoplay: message closed\n";
        co_await Tap(alert->BtnOk, ok);
        // Stops after one message: the tap took several steps, and the other pointers in the list
        // may no longer be valid.
        co_return;
    }
}

// The prize chest: the free opening while it is the only way on; else, with
// `takeAds`, the opening paid by an advertisement, and Skip when none can be had.
Routine PassPrizeChest(std::ostream& out, engine::Ref<PopupGetPrize> p, bool takeAds, bool& ok) {
    ok = false;
    if (!p) co_return;
    // The chest is dealt with once it is destroyed, opened, hidden, or its open button is switched
    // off. `p` is tested first because the other tests go through it.
    auto done = [p] { return !p || p->opened() || !p->isShown() || !p->BtnOpen->gameObject().activeSelf(); };
    // Settled once, before any tap, and used again below: with Skip absent or inactive the open
    // button is pressed as the free opening, otherwise Skip is.
    const bool free = !(p->BtnSkip && p->BtnSkip->gameObject().activeSelf());
    if (!free && takeAds) {
        out << "autoplay: prize chest, opened by an advertisement\n";
        co_await Tap(p->BtnOpen, ok);
        if (ok) co_await Until(done, AutoPlayer::AD_WAIT_TIMEOUT, ok);
        // A chest that went away during the wait needs nothing more, so it passes even when the
        // tap or the wait failed.
        if (ok || !p) {
            ok = true;
            co_return;
        }
        out << "autoplay: no advertisement for the prize chest\n";
        // The message is closed before Skip is tried, because Tap does not press a button while
        // something covers its centre.
        co_await DismissAlert(out, ok);
        if (!ok) co_return;
    } else {
        out << "autoplay: prize chest, " << (free ? "the free opening" : "skipped") << "\n";
    }
    co_await Tap(free ? p->BtnOpen : p->BtnSkip, ok);
    if (!ok) co_return;
    co_await Until(done, AutoPlayer::STUCK_TIMEOUT, ok);
}

// A popup of the level-won chain after the level-complete one, not handled yet.
PopupBase* ChainPopup(const std::vector<const PopupBase*>& handled) {
    // `handled` is only compared by address and never followed, so entries whose popups were
    // destroyed do no harm. It keeps a popup that was pressed but is still closing from being
    // taken for a new one.
    auto fresh = [&](PopupBase* p) { return p && std::find(handled.begin(), handled.end(), p) == handled.end(); };
    if (PopupBase* p = Shown<PopupUnlockDecor>(); fresh(p)) return p;
    if (PopupBase* p = Shown<PopupGetPrize>(); fresh(p)) return p;
    return nullptr;
}

// The skin-unlocked popup (a chest's grand prize): Continue.
Routine PassUnlockSkin(engine::Ref<PopupUnlockSkin> popup, std::string& why) {
    bool ok = false;
    // A popup already gone passes an empty button, which makes Tap fail and sets `why` as for one
    // that cannot be pressed.
    co_await Tap(popup ? popup->BtnContinue : engine::Ref<engine::Button>(), ok);
    if (!ok) {
        why = "the skin-unlocked popup's continue cannot be pressed";
        co_return;
    }
    co_await Until([popup] { return !popup || !popup->isShown(); }, 10.0, ok);
    if (!ok) why = "the skin-unlocked popup does not close";
}

// The key chests, the free way: one chest a key, the grand prize's popup when it
// comes, then Continue (no advertisement for more keys).
Routine PassChests(engine::Ref<PopupOpenChest> chests, std::string scene, std::string& why) {
    bool ok = false;
    while (chests && chests->currentKeys() > 0) {
        engine::Ref<Chest> next;
        for (const auto& chest : chests->chests()) {
            if (chest && !chest->IsOpen()) {
                next = chest;
                break;
            }
        }
        // With every chest open and keys left over, the loop ends and Continue is pressed as
        // usual.
        if (!next) break;
        const int keys = chests->currentKeys();
        co_await Tap(engine::Ref<engine::Button>(next->gameObject().GetComponent<engine::Button>()), ok);
        if (!ok) {
            why = "a closed chest cannot be pressed";
            co_return;
        }
        // A falling key count is the sign that the chest took the press: with 3 keys before it,
        // the wait ends at 2. Without this the next pass could spend the same key twice.
        co_await Until([&] { return !chests || chests->currentKeys() < keys; }, 10.0, ok);
        if (!ok) {
            why = "a chest does not open";
            co_return;
        }
        // The grand prize's popup has to be closed before the next chest or Continue is tried, as
        // Tap cannot reach a button beneath it.
        if (PopupUnlockSkin* prize = Shown<PopupUnlockSkin>()) {
            co_await PassUnlockSkin(engine::Ref<PopupUnlockSkin>(prize), why);
            if (!why.empty()) co_return;
        }
    }
    if (!chests) {
        why = "the chest popup went away";
        co_return;
    }
    co_await Tap(chests->continueButton, ok);
    if (!ok) {
        why = "the chest popup's continue cannot be pressed";
        co_return;
    }
    // Continue may bring in the next scene and destroy the popup with it, so a missing popup and a
    // changed scene both count as closed.
    co_await Until([&] { return !chests || !chests->isShown() || ActiveScene() != scene; }, AutoPlayer::STUCK_TIMEOUT,
                   ok);
    if (!ok) why = "the chest popup does not close";
}

// What the player has after `levelsWon` levels, at the levels the economy is checked at:
// "autoplay: economy after 10 levels: gems 640, skins 2 (default_skin cowboy), decor 0 ()".
void ReportEconomy(std::ostream& out, int levelsWon) {
    if (std::find(std::begin(AutoPlayer::ECONOMY_LEVELS), std::end(AutoPlayer::ECONOMY_LEVELS), levelsWon) ==
        std::end(AutoPlayer::ECONOMY_LEVELS))
        return;
    auto list = [](const std::vector<std::string>& ids) {
        std::string text;
        for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
        return std::to_string(ids.size()) + " (" + text + ")";
    };
    const SaveGameData& saved = DataManager::Instance().SaveGameData();
    out << "autoplay: economy after " << levelsWon << " levels: gems " << DataManager::Instance().UserData().Gem()
        << ", keys " << DataManager::Instance().UserData().Key() << ", skins " << list(saved.unlockedSkins)
        << ", decor " << list(saved.unlockedDecors) << "\n";
}

// The popup a won level shows now, the topmost of the chain first; none between them.
PopupBase* WonLevelPopup(const std::vector<const PopupBase*>& handled) {
    // The order matters, because a popup lying under another cannot be tapped: the ones that come
    // over the level-complete popup are looked for before it.
    if (PopupBase* p = ChainPopup(handled)) return p;
    if (auto* prize = Shown<PopupUnlockSkin>()) return prize;
    if (auto* chests = Shown<PopupOpenChest>()) return chests;
    // Once it has paid, the level-complete popup is passed over even while still shown, or the
    // script would press it again instead of waiting for what comes next.
    if (auto* complete = Shown<PopupComplete>(); complete && !complete->paid()) return complete;
    // Script has no way past this one: returning it ends the run with an error that names it,
    // instead of a wait until the timeout.
    return Shown<PopupSaveMe>();
}

// The state of one run, shared by Start and the Script coroutine, whose own share keeps it alive
// after Start returns. `out` is a bare pointer, so the caller's stream must outlive the run.
// `entered` is the last scene the listener heard of; it is shared separately so that the listener
// can hold it without holding the whole Play.
struct Play {
    int levels = 0;
    bool takeAds = false;
    std::ostream* out = nullptr;
    bool quitWhenDone = false;
    std::shared_ptr<AutoPlayer::Result> result;
    engine::Event<engine::Scene&>::Handle listener = 0;
    std::shared_ptr<std::string> entered = std::make_shared<std::string>();
};

// Takes its Play by value, so the coroutine owns a share across every co_await. Failures set
// `error` and break instead of returning, so that the common end below still removes the listener,
// fills in the result and clears gOut.
Routine Script(std::shared_ptr<Play> p) {
    std::ostream& out = *p->out;
    gOut = &out;
    AutoPlayer::Result& result = *p->result;
    bool ok = false;
    std::string error;
    // Makes a condition that becomes true once `scene` is no longer active; it is Until running
    // out of time on it that means stuck. The name is captured by value because the condition is
    // used after this call returns.
    auto stuck = [&](const std::string& scene) {
        return [scene] { return ActiveScene() != scene; };
    };

    // With `levels` at 0 the loop is skipped and the run succeeds right after the boot scene.
    while (result.levelsWon < p->levels) {
        // The shell's screens: move on through them to a level.
        const std::string scene = ActiveScene();
        // These screens move on by themselves, so there is nothing to press, only a wait for the
        // scene to change.
        if (scene == AutoPlayer::BOOT_SCENE || scene == "Loading") {
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in " + scene; break; }
            continue;
        }
        if (scene == "Intro") {
            PopupTutorial* tutorial = nullptr;
            // The test also sets `tutorial`, which stays null when the wait ends on the consent
            // notice or on a change of scene.
            auto cardOrConsent = [&] {
                return (tutorial = Shown<PopupTutorial>()) != nullptr || Shown<PopupGDPR>() || ActiveScene() != scene;
            };
            co_await Until(cardOrConsent, AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in Intro: no tutorial card"; break; }
            co_await PassConsent(out, error);
            if (!error.empty()) break;
            // Only the notice was up, or the scene has changed: the same wait runs again for the
            // card, and ends at once if the scene is already another.
            if (!tutorial) {
                co_await Until(cardOrConsent, AutoPlayer::STUCK_TIMEOUT, ok);
                if (!ok) { error = "stuck in Intro: no tutorial card after consent"; break; }
            }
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
        // Cut scenes are told by their controller, not by name, and have to be caught before the
        // level code below, which fails on a scene without a level file.
        if (engine::FindFirstObjectOfType<StoryController>()) {
            // A cut scene: watched to its end, which loads the next level.
            co_await Until(stuck(scene), AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in the story " + scene; break; }
            continue;
        }

        // A level: every board from the one it resumes at, by its reference solution.
        const LevelFile* file = LevelScene::File(LevelName(scene));
        engine::Ref<GameController> level(engine::FindFirstObjectOfType<GameController>());
        // `level` is a reference that is tested again after the waits below, since the level can
        // be unloaded during any of them.
        if (!file || !level) { error = "scene " + scene + " is neither a screen of the game nor a level"; break; }
        while (level && !level->levelWon()) {
            const int board = level->currentPuzzleIndex();
            // Stands in for boards beyond the recorded solutions: with 2 solutions, board index 2
            // is played with no moves.
            static const std::vector<SolutionMove> none;
            const auto& moves = board < static_cast<int>(file->solutions.size())
                                    ? file->solutions[static_cast<std::size_t>(board)]
                                    : none;
            // Boards count from 0 in the code and from 1 in the messages, so index 0 reads "board
            // 1".
            const std::string label = scene + " board " + std::to_string(board + 1) + ": ";
            std::string why;
            co_await PassBoardPopups(out, level, board, why);
            if (!why.empty()) { error = label + why; break; }
            if (!level) { error = "the level " + scene + " went away before it was won"; break; }
            bool won = false;
            co_await SolutionPlayer::PlayBoardRoutine(level, board, moves, label, out, won);
            if (!won) { error = label + "the board was lost"; break; }
            // The next board, or the end of the level (the index may step past the last board first).
            co_await Until([&] {
                // A level that went away ends the wait as well; it is reported after the loop.
                if (!level || level->levelWon()) return true;
                const int now = level->currentPuzzleIndex();
                // With 3 boards the index may read 3 after the last win. That is not below 3, so
                // the wait goes on until levelWon() instead of taking it for a fourth board.
                return now != board && now < static_cast<int>(level->puzzleObjects.size());
            }, AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = label + "the level did not move on after the win"; break; }
        }
        if (!error.empty()) break;
        if (!level) { error = "the level " + scene + " went away before it was won"; break; }

        // The won level's popups, until the next scene comes in.
        std::vector<const PopupBase*> handled;
        // Each pass deals with one popup and then looks again. A break leaves only this loop: with
        // `error` empty the next scene has come in, otherwise the test after the loop ends the
        // run.
        for (;;) {
            PopupBase* popup = nullptr;
            co_await Until([&] {
                // The scene is tested before the popups, so that one belonging to the next scene
                // is not taken for this level's.
                if (ActiveScene() != scene) return true;
                popup = WonLevelPopup(handled);
                return popup != nullptr;
            }, AutoPlayer::STUCK_TIMEOUT, ok);
            if (!ok) { error = "stuck in " + scene + " after the win: no popup and no next scene"; break; }
            if (ActiveScene() != scene) break;
            if (auto* complete = dynamic_cast<PopupComplete*>(popup)) {
                // Not added to `handled`: WonLevelPopup offers it until it has paid, so when the
                // chests come over it first, it gets another press after them if still unpaid.
                engine::Ref<PopupComplete> shown(complete);
                engine::Button* more = complete->BtnMoreGem.Get();
                if (p->takeAds && more && more->gameObject().activeInHierarchy() && more->interactable) {
                    out << "autoplay: advertised reward asked for\n";
                    co_await Tap(complete->BtnMoreGem, ok);
                    if (ok) co_await Until([&] { return ActiveScene() != scene || !shown || shown->paid(); },
                                           AutoPlayer::AD_WAIT_TIMEOUT, ok);
                    // Tested before `ok`: after a change of scene there is no popup left to press,
                    // whatever the wait said.
                    if (ActiveScene() != scene) break;
                    if (ok) continue;
                    // No advertisement could be had: the level's own reward instead.
                    out << "autoplay: no advertisement; the level's reward instead\n";
                    co_await DismissAlert(out, ok);
                    if (!ok) { error = "the message popup's OK cannot be pressed"; break; }
                    // The popup may have closed while the message was dismissed; the next pass
                    // finds what is there now, as the line below needs it alive.
                    if (!shown) continue;
                }
                co_await Tap(shown->BtnSkip, ok);
                if (!ok) { error = "the level-complete popup's button cannot be pressed"; break; }
                // The chain goes on over it (the chests, the prize chest), or the next scene comes in.
                co_await Until([&] {
                    return ActiveScene() != scene || !shown || !shown->isShown() || shown->paid() ||
                           Shown<PopupOpenChest>() != nullptr;
                }, AutoPlayer::STUCK_TIMEOUT, ok);
                if (!ok) { error = "the level-complete popup does not pay"; break; }
                if (ActiveScene() != scene) break;
                continue;
            }
            // Recorded before it is handled, so that a popup of the chain still closing on the
            // next pass is not handled twice.
            handled.push_back(popup);
            if (auto* prize = dynamic_cast<PopupGetPrize*>(popup)) {
                co_await PassPrizeChest(out, engine::Ref<PopupGetPrize>(prize), p->takeAds, ok);
                if (!ok) { error = "the prize chest cannot be got past"; break; }
                continue;
            }
            if (auto* unlocked = dynamic_cast<PopupUnlockDecor*>(popup)) {
                out << "autoplay: decor item won\n";
                co_await Tap(unlocked->BtnContinue, ok);
                if (!ok) { error = "the decor-unlocked popup's Continue cannot be pressed"; break; }
                continue;
            }
            if (auto* chests = dynamic_cast<PopupOpenChest*>(popup)) {
                co_await PassChests(engine::Ref<PopupOpenChest>(chests), scene, error);
                if (!error.empty()) break;
                out << "autoplay: " << LevelName(scene) << " chests opened\n";
                continue;
            }
            if (auto* prize = dynamic_cast<PopupUnlockSkin*>(popup)) {
                co_await PassUnlockSkin(engine::Ref<PopupUnlockSkin>(prize), error);
                if (!error.empty()) break;
                continue;
            }
            // PopupSaveMe is the one type from WonLevelPopup that none of the branches above
            // takes.
            error = "a popup over " + scene + " cannot be got past: " + popup->gameObject().name();
            break;
        }
        if (!error.empty()) break;
        // Counted only after the popups are passed and the next scene is in, so the economy line
        // includes what the chests and rewards gave.
        ++result.levelsWon;
        out << "autoplay: " << LevelName(scene) << " won (" << result.levelsWon << " of " << p->levels << ")\n";
        ReportEconomy(out, result.levelsWon);
    }
    if (error.empty()) {
        // The next scene is in; one frame more lets it start.
        co_await Step();
        result.ok = true;
    } else {
        result.error = error;
    }
    // The runtime may already be gone when the script ends. While it exists the listener has to be
    // removed, because it writes to the caller's stream, which need not live on after the run.
    if (engine::Runtime::Exists()) {
        engine::Runtime::Current().sceneLoaded.Remove(p->listener);
        if (p->quitWhenDone) engine::Runtime::Current().RequestQuit();
    }
    // Set after `ok` or `error`, since whoever polls the result reads those once it sees
    // `finished`.
    result.finished = true;
    gOut = nullptr;
}

}  // namespace

// Needs a current Runtime, and returns without waiting for the play to end. The returned pointer
// is never null: a failed start gives a Result already finished, with its error set. The listener
// is added before the boot scene loads, so that this load can be reported too.
std::shared_ptr<const AutoPlayer::Result> AutoPlayer::Start(int levels, std::ostream& out, bool quitWhenDone,
                                                            bool takeAds) {
    auto play = std::make_shared<Play>();
    play->levels = levels;
    play->takeAds = takeAds;
    play->out = &out;
    play->quitWhenDone = quitWhenDone;
    play->result = std::make_shared<Result>();
    engine::Runtime& runtime = engine::Runtime::Current();
    std::shared_ptr<std::string> entered = play->entered;
    play->listener = runtime.sceneLoaded.Add([&out, entered](engine::Scene& scene) {
        out << "autoplay: scene " << scene.name() << "\n";
        *entered = scene.name();
    });
    // Undoes what Start has set up so far, so that a failed start leaves no listener on the
    // runtime.
    auto fail = [&](const std::string& why) {
        runtime.sceneLoaded.Remove(play->listener);
        play->result->error = why;
        play->result->finished = true;
        if (quitWhenDone) runtime.RequestQuit();
        return play->result;
    };
    if (!runtime.LoadSceneNow(BOOT_SCENE)) return fail("the boot scene could not be loaded");
    // Writes the boot scene's line here when the listener did not last hear of a scene by that
    // name.
    if (*entered != BOOT_SCENE) out << "autoplay: scene " << BOOT_SCENE << "\n";
    std::shared_ptr<Result> result = play->result;
    result->routine = runtime.StartRoutine(Script(play));
    // No routine together with a finished result means the script already ran to its end, which is
    // not a failed start.
    if (!result->routine && !result->finished) return fail("the scripted play could not start");
    return result;
}

// Blocks until the play ends, pacing the host one frame at a time, as the script moves on only
// when frames run. `stop` may be empty; it is asked before each frame, and when it says yes the
// result is returned as it stands, with `finished` still false.
AutoPlayer::Result AutoPlayer::Run(engine::HeadlessHost& host, int levels, std::ostream& out, bool takeAds,
                                   const std::function<bool()>& stop) {
    std::shared_ptr<const Result> result = Start(levels, out, false, takeAds);
    engine::RoutineScheduler& routines = engine::Runtime::Current().routines();
    while (!result->finished) {
        if (stop && stop()) return *result;
        // A script that reaches its end sets `finished`, so a routine no longer running without it
        // was cut short. The shared result is const here, so the error goes into a copy.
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
