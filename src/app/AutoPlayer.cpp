#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "data/DataManager.h"
#include "engine/backend/Host.h"
#include "engine/core/GameObject.h"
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
#include "level/SolutionPlayer.h"
#include "app/LevelSceneManager.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "meta/Box5Star.h"
#include "meta/PopupAlert.h"
#include "meta/PopupBase.h"
#include "meta/Chest.h"
#include "meta/PopupComplete.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupNewPuzzleItem.h"
#include "meta/PopupNoInternet.h"
#include "meta/PopupRate.h"
#include "meta/PopupGetPrize.h"
#include "meta/PopupOpenChest.h"
#include "meta/PopupUnlockDecor.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupTutorial.h"
#include "meta/StarRate.h"
#include "meta/PopupUnlockSkin.h"
#include "meta/UILobbyController.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

namespace {

std::string ActiveScene() { return engine::SceneManager::activeSceneName(); }

// A level scene opened by its path ("Scenes/Levels/Level1") is the level "Level1".
std::string LevelName(const std::string& scene) {
    const std::size_t slash = scene.rfind('/');
    return slash == std::string::npos ? scene : scene.substr(slash + 1);
}

class Driver {
public:
    Driver(engine::HeadlessHost& host, std::ostream& out) : _host(host), _out(out) {}

    // Frames until `done`, at most `seconds` of the engine's frame time (unscaled:
    // a popup that stops game time must not hold the run for ever). The remote
    // configuration answers from a worker thread, so a frame lets a little real
    // time pass while a screen waits for it.
    bool RunUntil(const std::function<bool()>& done, double seconds = AutoPlayer::STUCK_TIMEOUT) {
        const double until = engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTime() >= until) return false;
            _host.Frame();
            // Game time stands still under an advertisement: it is closed as soon as it can be.
            DismissAdvertisement();
            if (ActiveScene() == "Loading" || ActiveScene() == AutoPlayer::BOOT_SCENE)
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    // Taps `button` once it is shown, can be pressed and nothing covers its centre.
    bool Tap(const engine::Ref<engine::Button>& button) {
        auto reachable = [&] {
            engine::Button* b = button.Get();
            if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
            auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
            engine::EventSystem* events = engine::EventSystem::Find();
            engine::GameObject* hit = rect && events ? events->RaycastUI(rect->screenRect().center()) : nullptr;
            return hit && hit->transform().IsChildOf(b->transform());
        };
        if (!RunUntil(reachable, 10.0)) return false;
        const engine::Vector2 at = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        _host.TouchDown(at);
        _host.Frame();
        _host.TouchUp(at);
        _host.Frame();
        return true;
    }

    // Presses the close button of a full-screen advertisement once it is up.
    void DismissAdvertisement() {
        auto* network = engine::FindFirstObjectOfType<SimulatedAdNetwork>(true);
        if (!network || !network->isShowing()) return;
        engine::Button* close = network->closeButton.Get();
        if (!close || !close->gameObject().activeInHierarchy() || !close->IsInteractable()) return;
        const engine::Vector2 at = close->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        _out << "autoplay: advertisement closed\n";
        _host.TouchDown(at);
        _host.Frame();
        _host.TouchUp(at);
        _host.Frame();
    }

    // The message that no advertisement could be had: OK.
    bool DismissAlert() {
        for (PopupAlert* alert : engine::FindObjectsOfType<PopupAlert>(true)) {
            if (!alert->isShown()) continue;
            _out << "autoplay: message closed\n";
            return Tap(alert->BtnOk);
        }
        return true;
    }

    // The level-complete popup's advertised reward, when one can be had.
    bool TakeAdvertisedReward(PopupComplete& complete) {
        engine::Button* more = complete.BtnMoreGem.Get();
        if (!more || !more->gameObject().activeInHierarchy() || !more->interactable) return false;
        _out << "autoplay: advertised reward asked for\n";
        return Tap(complete.BtnMoreGem);
    }

    engine::HeadlessHost& _host;
    std::ostream& _out;
};

template <class T>
T* Shown() {
    for (T* popup : engine::FindObjectsOfType<T>(true)) {
        if (popup->isShown()) return popup;
    }
    return nullptr;
}

// --- The newcomer's popups on the way. Each returns an empty text when the way is
// clear, else the one line the run fails with.

// The consent notice of the first run: accepted.
std::string PassConsent(Driver& d) {
    PopupGDPR* consent = Shown<PopupGDPR>();
    if (!consent) return {};
    d._out << "autoplay: consent accepted\n";
    if (!d.Tap(consent->BtnAccpet)) return "the consent notice's accept cannot be pressed";
    return {};
}

// A new piece's announcement: it goes by itself.
std::string PassNewPuzzleItem(Driver& d) {
    PopupNewPuzzleItem* announcement = Shown<PopupNewPuzzleItem>();
    if (!announcement) return {};
    d._out << "autoplay: new piece " << NewPuzzleItemName(announcement->item) << "\n";
    const double by = PopupNewPuzzleItem::HOLD + PopupNewPuzzleItem::FADE + 1.0;
    if (!d.RunUntil([&] { return !announcement->isShown(); }, by)) return "the new-piece announcement does not go";
    return {};
}

// The rating request comes a few seconds into the level after a win on its
// schedule: waited for, then five stars and Rate.
std::string PassRate(Driver& d) {
    auto* sequencer = engine::FindFirstObjectOfType<LevelSceneManager>();
    const bool due = sequencer && !DataManager::Instance().SettingData().HasRate() &&
                     sequencer->CurrentLevel() == sequencer->levelForRate();
    PopupRate* rate = Shown<PopupRate>();
    if (!rate && due) d.RunUntil([&] { return (rate = Shown<PopupRate>()) != nullptr; }, ConfigGame::DelayShowUIWin + 2.0);
    if (!rate) return {};
    Box5Star* stars = rate->Box5Star.Get();
    if (!stars || stars->ArrStar.empty() || !stars->ArrStar.back() || !d.Tap(stars->ArrStar.back()->button()))
        return "the rate popup's stars cannot be pressed";
    if (!d.Tap(rate->BtnRate)) return "the rate popup's button cannot be pressed";
    d._out << "autoplay: rated " << stars->GetNumStar() << " stars\n";
    return {};
}

// The no-connection notice: its OK checks again; a network still away ends the run.
std::string PassNoInternet(Driver& d) {
    PopupNoInternet* notice = Shown<PopupNoInternet>();
    if (!notice) return {};
    if (!d.Tap(notice->BtnOk)) return "the no-connection notice's OK cannot be pressed";
    d.RunUntil([] { return false; }, 1.0);
    if (Shown<PopupNoInternet>()) return "no network: the no-connection notice stays";
    return {};
}

// Everything that may cover a board as play opens there.
std::string PassBoardPopups(Driver& d, GameController& level, int board) {
    engine::Ref<GameController> ref(&level);
    d.RunUntil([&] { return !ref || (ref->currentPuzzleIndex() == board && ref->playOpen()); }, 10.0);
    for (auto pass : {&PassNoInternet, &PassRate, &PassNewPuzzleItem}) {
        if (std::string why = pass(d); !why.empty()) return why;
    }
    return {};
}

// The prize chest: the free opening while it is the only way on; else, with
// `takeAds`, the opening paid by an advertisement, and Skip when none can be had.
bool PassPrizeChest(Driver& d, PopupGetPrize& prize, bool takeAds) {
    engine::Ref<PopupGetPrize> p(&prize);
    auto done = [&] { return !p || p->opened() || !p->isShown() || !p->BtnOpen->gameObject().activeSelf(); };
    const bool free = !(prize.BtnSkip && prize.BtnSkip->gameObject().activeSelf());
    if (!free && takeAds) {
        d._out << "autoplay: prize chest, opened by an advertisement\n";
        if (d.Tap(prize.BtnOpen) && d.RunUntil(done, AutoPlayer::AD_WAIT_TIMEOUT)) return true;
        if (!p) return true;
        d._out << "autoplay: no advertisement for the prize chest\n";
        if (!d.DismissAlert()) return false;
    } else {
        d._out << "autoplay: prize chest, " << (free ? "the free opening" : "skipped") << "\n";
    }
    if (!d.Tap(free ? prize.BtnOpen : prize.BtnSkip)) return false;
    return d.RunUntil(done);
}

// The decor-unlocked popup: Continue.
bool PassUnlockDecor(Driver& d, PopupUnlockDecor& unlocked) {
    d._out << "autoplay: decor item won\n";
    return d.Tap(unlocked.BtnContinue);
}

// A popup of the level-won chain after the level-complete one, not handled yet.
PopupBase* ChainPopup(const std::vector<const PopupBase*>& handled) {
    auto fresh = [&](PopupBase* p) { return p && std::find(handled.begin(), handled.end(), p) == handled.end(); };
    if (PopupBase* p = Shown<PopupUnlockDecor>(); fresh(p)) return p;
    if (PopupBase* p = Shown<PopupGetPrize>(); fresh(p)) return p;
    return nullptr;
}

// The skin-unlocked popup (a chest's grand prize): Continue. Empty when passed.
std::string PassUnlockSkin(Driver& d, PopupUnlockSkin& popup) {
    if (!d.Tap(popup.BtnContinue)) return "the skin-unlocked popup's continue cannot be pressed";
    if (!d.RunUntil([&] { return !popup.isShown(); }, 10.0)) return "the skin-unlocked popup does not close";
    return {};
}

// The key chests, the free way: one chest a key, the grand prize's popup when it
// comes, then Continue (no advertisement for more keys). Empty when passed.
std::string PassChests(Driver& d, PopupOpenChest& popup, const std::string& scene) {
    engine::Ref<PopupOpenChest> chests(&popup);
    while (chests && chests->currentKeys() > 0) {
        engine::Ref<Chest> next;
        for (const auto& chest : chests->chests()) {
            if (chest && !chest->IsOpen()) {
                next = chest;
                break;
            }
        }
        if (!next) break;
        const int keys = chests->currentKeys();
        if (!d.Tap(engine::Ref<engine::Button>(next->gameObject().GetComponent<engine::Button>())))
            return "a closed chest cannot be pressed";
        if (!d.RunUntil([&] { return !chests || chests->currentKeys() < keys; }, 10.0)) return "a chest does not open";
        if (PopupUnlockSkin* prize = Shown<PopupUnlockSkin>()) {
            if (std::string error = PassUnlockSkin(d, *prize); !error.empty()) return error;
        }
    }
    if (!chests) return "the chest popup went away";
    if (!d.Tap(chests->continueButton)) return "the chest popup's continue cannot be pressed";
    if (!d.RunUntil([&] { return !chests || !chests->isShown() || ActiveScene() != scene; }))
        return "the chest popup does not close";
    return {};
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
    if (PopupBase* p = ChainPopup(handled)) return p;
    if (auto* prize = Shown<PopupUnlockSkin>()) return prize;
    if (auto* chests = Shown<PopupOpenChest>()) return chests;
    if (auto* complete = Shown<PopupComplete>(); complete && !complete->paid()) return complete;
    return Shown<PopupSaveMe>();
}

}  // namespace

AutoPlayer::Result AutoPlayer::Run(engine::HeadlessHost& host, int levels, std::ostream& out, bool takeAds) {
    Result result;
    Driver d(host, out);
    engine::Runtime& runtime = engine::Runtime::Current();
    auto entered = std::make_shared<std::string>();
    const auto listener = runtime.sceneLoaded.Add([&out, entered](engine::Scene& scene) {
        out << "autoplay: scene " << scene.name() << "\n";
        *entered = scene.name();
    });
    auto fail = [&](const std::string& why) {
        runtime.sceneLoaded.Remove(listener);
        result.error = why;
        return result;
    };
    if (!runtime.LoadSceneNow(BOOT_SCENE)) return fail("the boot scene could not be loaded");
    if (*entered != BOOT_SCENE) out << "autoplay: scene " << BOOT_SCENE << "\n";

    while (result.levelsWon < levels) {
        // The shell's screens: move on through them to a level.
        const std::string scene = ActiveScene();
        if (scene == BOOT_SCENE || scene == "Loading") {
            if (!d.RunUntil([&] { return ActiveScene() != scene; })) return fail("stuck in " + scene);
            continue;
        }
        if (scene == "Intro") {
            PopupTutorial* tutorial = nullptr;
            auto cardOrConsent = [&] {
                return (tutorial = Shown<PopupTutorial>()) != nullptr || Shown<PopupGDPR>() || ActiveScene() != scene;
            };
            if (!d.RunUntil(cardOrConsent)) return fail("stuck in Intro: no tutorial card");
            if (std::string why = PassConsent(d); !why.empty()) return fail(why);
            if (!tutorial && !d.RunUntil(cardOrConsent)) return fail("stuck in Intro: no tutorial card after consent");
            if (tutorial && !d.Tap(tutorial->continueButton)) return fail("the tutorial's continue cannot be pressed");
            if (!d.RunUntil([&] { return ActiveScene() != scene; })) return fail("stuck in Intro after continue");
            continue;
        }
        if (scene == "Lobby" || scene == "Scenes/Lobby") {
            engine::Ref<UILobbyController> lobby(engine::FindFirstObjectOfType<UILobbyController>());
            if (!lobby) return fail("the lobby has no controller");
            if (!d.Tap(lobby->startButton)) return fail("the lobby's Play cannot be pressed");
            if (!d.RunUntil([&] { return ActiveScene() != scene; })) return fail("stuck in the lobby after Play");
            continue;
        }

        // A level: every board from the one it resumes at, by its reference solution.
        const LevelFile* file = LevelScene::File(LevelName(scene));
        engine::Ref<GameController> level(engine::FindFirstObjectOfType<GameController>());
        if (!file || !level) return fail("scene " + scene + " is neither a screen of the game nor a level");
        while (level && !level->levelWon()) {
            GameController* c = level.Get();
            const int board = c->currentPuzzleIndex();
            static const std::vector<SolutionMove> none;
            const auto& moves = board < static_cast<int>(file->solutions.size())
                                    ? file->solutions[static_cast<std::size_t>(board)]
                                    : none;
            const std::string label = scene + " board " + std::to_string(board + 1) + ": ";
            if (std::string why = PassBoardPopups(d, *c, board); !why.empty()) return fail(label + why);
            if (!level) return fail("the level " + scene + " went away before it was won");
            c = level.Get();
            if (!SolutionPlayer::PlayBoard(host, *c, board, moves, label, out))
                return fail(label + "the board was lost");
            // The next board, or the end of the level (the index may step past the last board first).
            auto boards = [&] { return static_cast<int>(level->puzzleObjects.size()); };
            if (!d.RunUntil([&] {
                    if (!level || level->levelWon()) return true;
                    const int now = level->currentPuzzleIndex();
                    return now != board && now < boards();
                }))
                return fail(label + "the level did not move on after the win");
        }
        if (!level) return fail("the level " + scene + " went away before it was won");

        // The won level's popups, until the next scene comes in.
        std::vector<const PopupBase*> handled;
        for (;;) {
            PopupBase* popup = nullptr;
            const bool moved = d.RunUntil([&] {
                if (ActiveScene() != scene) return true;
                popup = WonLevelPopup(handled);
                return popup != nullptr;
            });
            if (!moved) return fail("stuck in " + scene + " after the win: no popup and no next scene");
            if (ActiveScene() != scene) break;
            if (auto* complete = dynamic_cast<PopupComplete*>(popup)) {
                if (!(takeAds && d.TakeAdvertisedReward(*complete)) && !d.Tap(complete->BtnSkip))
                    return fail("the level-complete popup's button cannot be pressed");
                // No advertisement could be had: the level's own reward instead.
                if (takeAds && !d.RunUntil([&] { return ActiveScene() != scene || complete->paid(); },
                                           AD_WAIT_TIMEOUT)) {
                    out << "autoplay: no advertisement; the level's reward instead\n";
                    if (!d.DismissAlert()) return fail("the message popup's OK cannot be pressed");
                    if (!d.Tap(complete->BtnSkip)) return fail("the level-complete popup's button cannot be pressed");
                }
                // The chain goes on over it (the chests, the prize chest), or the next scene comes in.
                if (!d.RunUntil([&] {
                        return ActiveScene() != scene || !complete->isShown() || complete->paid() ||
                               Shown<PopupOpenChest>() != nullptr;
                    }))
                    return fail("the level-complete popup does not pay");
                if (ActiveScene() != scene) break;
                continue;
            }
            handled.push_back(popup);
            if (auto* prize = dynamic_cast<PopupGetPrize*>(popup)) {
                if (!PassPrizeChest(d, *prize, takeAds)) return fail("the prize chest cannot be got past");
                continue;
            }
            if (auto* unlocked = dynamic_cast<PopupUnlockDecor*>(popup)) {
                if (!PassUnlockDecor(d, *unlocked)) return fail("the decor-unlocked popup's Continue cannot be pressed");
                continue;
            }
            if (auto* chests = dynamic_cast<PopupOpenChest*>(popup)) {
                if (std::string error = PassChests(d, *chests, scene); !error.empty()) return fail(error);
                out << "autoplay: " << LevelName(scene) << " chests opened\n";
                continue;
            }
            if (auto* prize = dynamic_cast<PopupUnlockSkin*>(popup)) {
                if (std::string error = PassUnlockSkin(d, *prize); !error.empty()) return fail(error);
                continue;
            }
            return fail("a popup over " + scene + " cannot be got past: " + popup->gameObject().name());
        }
        ++result.levelsWon;
        out << "autoplay: " << LevelName(scene) << " won (" << result.levelsWon << " of " << levels << ")\n";
        ReportEconomy(out, result.levelsWon);
    }
    // The next scene is in; one frame more lets it start.
    host.Frame();
    runtime.sceneLoaded.Remove(listener);
    result.ok = true;
    return result;
}

}  // namespace pw
