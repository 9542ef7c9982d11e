/*
 * Plays the part of an ads client with one worker thread and a list of timed tasks. Loads, shows
 * and closes asked for on the main thread become tasks, and the worker runs them in due order and
 * raises the advertisement's handlers from there. _mutex guards the task list, the scripted
 * answers, the frame count and the stop and busy flags; what is on screen and its overlay belong
 * to the main thread. Configure has to come before the first task, since it seeds the random
 * engines and starts the worker. With the frame clock, Update moves time on and waits until the
 * worker has nothing due.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdOverlayLayout.h"

namespace pw {

using engine::Log;
using engine::Str;

namespace {

// [0, 1) from 53 bits: the same on every standard library.
double Unit(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

// Every format except AppOpen counts as rewarded here; this decides both who may use a scripted
// answer and who can earn a reward.
bool IsRewardedFormat(AdFormat format) { return format != AdFormat::AppOpen; }

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so the worker is joined here
// too, in case OnDestroy did not run first.
SimulatedAdNetwork::~SimulatedAdNetwork() { Stop(); }

void SimulatedAdNetwork::Awake() {
    AdOverlayLayout::Build(&transform(), *this);
    engine::Ref<SimulatedAdNetwork> self(this);
    if (engine::Button* close = closeButton.Get()) {
        // The listener holds a Ref and looks it up on each click, so it does not rely on the raw
        // pointer staying valid.
        close->onClick.Add([self] {
            if (SimulatedAdNetwork* network = self.Get()) network->Close();
        });
    }
}

void SimulatedAdNetwork::Configure(const AdNetworkSettings& settings) {
    if (_configured) {
        Log::Warning("Ad network: already configured; the new settings are ignored");
        return;
    }
    _configured = true;
    _settings = settings;
    // Derived from the run's seed, not drawn from it, so the game's own draws stay as they were.
    const std::uint64_t seed = settings.seed ? *settings.seed : engine::Random::seed() ^ 0xAD5EED0000000001ULL;
    // Two engines, because load chances are drawn on the worker and show chances on the main
    // thread. Neither needs a lock, and the timing of one thread cannot change the sequence of the
    // other.
    _loadRandom.seed(seed);
    _showRandom.seed(seed ^ 0x9E3779B97F4A7C15ULL);
    Log::Info(Str("Ad network: fill ", settings.fill, ", latency ", settings.latency, " s, fail ", settings.fail,
                  ", clock ", settings.clock == AdNetworkSettings::Clock::Frames ? "frames" : "wall", ", seed ", seed));
    // Started last: the worker reads the settings and the load engine without further setup, so
    // both must be complete by now.
    _thread = std::thread([this] { Worker(); });
}

void SimulatedAdNetwork::OnDestroy() {
    Stop();
    // With the worker joined, no more events can be raised. An advertisement still on screen gets
    // no closed event or reward, but the game's time scale, pause and focus must be given back.
    if (_showing) CloseOverlay();
    Component::OnDestroy();
}

// Can be called repeatedly: a second call finds nothing to join. Tasks still in the list are
// dropped without being run, though one already running is waited for.
void SimulatedAdNetwork::Stop() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _idle.notify_all();
    if (_thread.joinable()) _thread.join();
}

// ---------------------------------------------------------------- the network's thread

void SimulatedAdNetwork::Schedule(double seconds, std::function<void()> work) {
    // A request made before Configure starts the network with the settings held so far; a later
    // Configure is then ignored.
    if (!_configured) Configure(_settings);
    {
        std::lock_guard lock(_mutex);
        Task task;
        // Tasks due at the same moment run in the order they were scheduled, so an opened event
        // stays ahead of the closed event that follows it.
        task.sequence = ++_sequence;
        // Both deadlines are stored; DueTask compares the one that the configured clock uses.
        task.dueFrame = _frame + AdNetworkSettings::Frames(seconds);
        task.dueTime = WallClock::now() + std::chrono::duration_cast<WallClock::duration>(
                                              std::chrono::duration<double>(seconds));
        task.run = std::move(work);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_all();
}

int SimulatedAdNetwork::DueTask() const {
    const bool frames = _settings.clock == AdNetworkSettings::Clock::Frames;
    const WallClock::time_point now = WallClock::now();
    int best = -1;
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        const Task& t = _tasks[i];
        const bool due = frames ? t.dueFrame <= _frame : t.dueTime <= now;
        if (!due) continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Task& b = _tasks[static_cast<std::size_t>(best)];
        // With tasks due at frames 12, 11 and 11 and sequences 4, 5 and 6, sequence 5 wins at
        // frame 12: the earlier frame comes first, then the lower sequence.
        const bool earlier = frames ? std::tie(t.dueFrame, t.sequence) < std::tie(b.dueFrame, b.sequence)
                                    : std::tie(t.dueTime, t.sequence) < std::tie(b.dueTime, b.sequence);
        if (earlier) best = static_cast<int>(i);
    }
    return best;
}

void SimulatedAdNetwork::Worker() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        const int due = DueTask();
        if (due >= 0) {
            std::function<void()> run = std::move(_tasks[static_cast<std::size_t>(due)].run);
            _tasks.erase(_tasks.begin() + due);
            // Set before the lock is released: the task has already left the list, so without this
            // flag AdvanceFrame could take the worker for idle while a handler is still running.
            _busy = true;
            // The task runs unlocked because load tasks take _mutex themselves, and a handler may
            // make a request that schedules more work.
            lock.unlock();
            run();
            lock.lock();
            _busy = false;
            continue;
        }
        _idle.notify_all();
        // On the frame clock the passing of real time makes nothing due, so the worker sleeps
        // until a new frame, a new task or a stop wakes it.
        if (_tasks.empty() || _settings.clock == AdNetworkSettings::Clock::Frames) {
            _wake.wait(lock);
        } else {
            WallClock::time_point next = _tasks.front().dueTime;
            for (const Task& t : _tasks) next = std::min(next, t.dueTime);
            // A task added meanwhile also wakes the worker, and the loop then works out the
            // earliest deadline again.
            _wake.wait_until(lock, next);
        }
    }
}

void SimulatedAdNetwork::AdvanceFrame() {
    std::unique_lock lock(_mutex);
    ++_frame;
    _wake.notify_all();
    // Waiting releases _mutex so that the worker can take tasks. The main thread is blocked until
    // they finish, so a handler that waited for the main thread would hang both.
    _idle.wait(lock, [this] { return _stop || (!_busy && DueTask() < 0); });
}

double SimulatedAdNetwork::NextChance() { return Unit(_loadRandom); }

// ---------------------------------------------------------------- requests

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    Schedule(_settings.initLatency, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void SimulatedAdNetwork::Load(const std::shared_ptr<SimulatedAd>& ad, const AdRequest& request) {
    if (!ad) return;
    _lastRequest = request;
    ++_loadsRequested[static_cast<std::size_t>(ad->format)];
    const bool scriptable = IsRewardedFormat(ad->format);
    // The task shares ownership of the advertisement, keeping it alive until its answer even if
    // the requester lets go of it.
    Schedule(_settings.latency, [this, ad, scriptable] {
        AdError error;
        bool loaded = false;
        std::optional<bool> scripted;
        {
            std::lock_guard lock(_mutex);
            if (scriptable && !_scriptedLoads.empty()) {
                scripted = _scriptedLoads.front();
                _scriptedLoads.erase(_scriptedLoads.begin());
            }
        }
        // Scripted answers and empty unit ids are settled before any chance is drawn, so they
        // leave the random sequence untouched.
        if (scripted) {
            loaded = *scripted;
            if (!loaded) error = {AdErrorCode::NoFill, "No fill"};
        } else if (ad->unitId.empty()) {
            error = {AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty"};
        } else if (NextChance() < _settings.fail) {
            // The fill chance is drawn separately, and only after this one passes. With fail 0.1
            // and fill 0.9, about 10% end in a network error, 9% in no fill and 81% load.
            error = {AdErrorCode::NetworkError, "Network error"};
        } else if (NextChance() >= _settings.fill) {
            error = {AdErrorCode::NoFill, "No fill"};
        } else {
            loaded = true;
        }
        if (!loaded) {
            if (ad->OnAdFailedToLoad) ad->OnAdFailedToLoad(error);
            return;
        }
        {
            std::lock_guard adLock(ad->_mutex);
            ad->_adapter = _settings.adapter;
        }
        // Stored after the adapter name, so a thread that sees the advertisement as loaded can
        // already read who served it.
        ad->_loaded.store(true);
        if (ad->OnAdLoaded) ad->OnAdLoaded();
    });
}

void SimulatedAdNetwork::ScriptLoads(std::vector<bool> answers) {
    std::lock_guard lock(_mutex);
    _scriptedLoads = std::move(answers);
}

void SimulatedAdNetwork::Show(const std::shared_ptr<SimulatedAd>& ad, std::function<void(const AdReward&)> onReward) {
    if (!ad) return;
    // Failures are scheduled like any other event, so the handler runs on the worker and not
    // inside the caller's Show.
    auto fail = [this, ad](AdErrorCode code, const char* message) {
        Schedule(0.0, [ad, error = AdError{code, message}] {
            if (ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed(error);
        });
    };
    if (_showing) return fail(AdErrorCode::AlreadyShowing, "Another full-screen advertisement is showing");
    // The exchange uses up the load even when the next check fails the show, so a new load is
    // needed then. The refusal above comes earlier and leaves the advertisement loaded.
    if (!ad->_loaded.exchange(false)) return fail(AdErrorCode::NotReady, "The advertisement is not ready");
    if (Unit(_showRandom) < _settings.showFail) return fail(AdErrorCode::Internal, "The advertisement failed to show");

    _showing = ad;
    _onReward = std::move(onReward);
    _shownFor = 0.0f;
    OpenOverlay();
    const AdValue value{_settings.paidMicros, _settings.currency, AdPrecision::Estimated};
    Schedule(0.0, [ad, value] {
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
        if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
        if (ad->OnAdPaid) ad->OnAdPaid(value);
    });
}

AdFormat SimulatedAdNetwork::showingFormat() const { return _showing ? _showing->format : AdFormat::Rewarded; }

float SimulatedAdNetwork::Countdown() const {
    if (!_showing) return 0.0f;
    return static_cast<float>(_showing->format == AdFormat::AppOpen ? _settings.openSeconds : _settings.showSeconds);
}

float SimulatedAdNetwork::secondsLeft() const { return std::max(0.0f, Countdown() - _shownFor); }

void SimulatedAdNetwork::Close() {
    if (!_showing) return;
    // Worked out before _showing is moved away, because both the format and Countdown depend on
    // it.
    const bool earned = IsRewardedFormat(_showing->format) && _shownFor >= Countdown();
    std::shared_ptr<SimulatedAd> ad = std::move(_showing);
    std::function<void(const AdReward&)> onReward = std::move(_onReward);
    _showing.reset();
    _onReward = nullptr;
    CloseOverlay();
    // A real network reports the reward before the dismissal; the adapter sorts them out.
    Schedule(0.0, [ad, earned, onReward = std::move(onReward)] {
        if (earned && onReward) onReward(AdReward{REWARD_TYPE, REWARD_AMOUNT});
        if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
    });
}

// ---------------------------------------------------------------- the overlay

void SimulatedAdNetwork::OpenOverlay() {
    if (engine::GameObject* go = overlay.Get()) go->SetActive(true);
    if (engine::Text* kind = kindText.Get())
        kind->text = _showing->format == AdFormat::AppOpen ? "Welcome back" : "Watch to the end for your reward";
    RefreshOverlay();
    // The advertisement's own screen takes over: the game loses focus, is paused,
    // and its time stands still until the advertisement is closed.
    _savedTimeScale = engine::Time::timeScale();
    // The old scale has to be saved before this line, or closing would restore zero and leave the
    // game frozen.
    engine::Time::SetTimeScale(0.0f);
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyPause(true);
}

void SimulatedAdNetwork::CloseOverlay() {
    if (engine::GameObject* go = overlay.Get()) go->SetActive(false);
    engine::Time::SetTimeScale(_savedTimeScale);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(true);
}

void SimulatedAdNetwork::RefreshOverlay() {
    const float total = Countdown();
    const float left = secondsLeft();
    if (engine::Text* text = countdownText.Get()) {
        // Rounded up, so 2.1 seconds left reads as 3 and the text does not show 0 while time
        // remains.
        const int whole = static_cast<int>(std::ceil(left));
        if (left > 0.0f) {
            text->text = _showing && _showing->format == AdFormat::AppOpen ? Str("Continue in ", whole)
                                                                            : Str("Reward in ", whole, " s");
        } else {
            text->text = _showing && _showing->format == AdFormat::AppOpen ? "You can close this ad"
                                                                            : "Reward earned";
        }
    }
    // With 10 seconds in total and 2.5 left the bar is at 0.75; a countdown of zero shows it full
    // and avoids dividing by zero.
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(total > 0.0f ? 1.0f - left / total : 1.0f);
    if (engine::Button* close = closeButton.Get()) close->gameObject().SetActive(left <= 0.0f);
}

void SimulatedAdNetwork::Update() {
    if (_configured && _settings.clock == AdNetworkSettings::Clock::Frames) AdvanceFrame();
    if (!_showing) return;
    // The advertisement runs on its own clock: game time is stopped meanwhile.
    _shownFor += engine::Time::unscaledDeltaTime();
    RefreshOverlay();
}

}  // namespace pw
