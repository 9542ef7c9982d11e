#pragma once
// The mobile ads network the game talks to, simulated inside the game: it answers
// load requests after a latency with the configured fill rate and failures, shows
// a full-screen advertisement over everything (a countdown, then a close button),
// and raises every event of an advertisement on its own thread, as a real network
// client does. While an advertisement is on screen the game has lost focus and is
// paused: the engine's pause signal is raised and game time stands still.
//
// Requests and shows are made on the main thread. With the frame clock
// (AdNetworkSettings::Clock::Frames) the network's thread works only inside this
// component's Update, which waits for it: a seeded run then raises the same events
// in the same frames every time.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ads/AdNetworkSettings.h"
#include "services/ads/SimulatedAd.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace pw {

class SimulatedAdNetwork : public engine::Component {
public:
    ~SimulatedAdNetwork() override;

    // Takes the behaviour and starts the network's thread; once, before any request.
    void Configure(const AdNetworkSettings& settings);
    const AdNetworkSettings& settings() const { return _settings; }

    // Completes on the network's thread after the initialisation latency.
    void Initialize(std::function<void()> onComplete);
    // Asks for an advertisement for `ad`; its OnAdLoaded or OnAdFailedToLoad follows
    // after the latency. An empty unit id fails as an invalid request.
    void Load(const std::shared_ptr<SimulatedAd>& ad, const AdRequest& request);
    // Puts a loaded advertisement on screen (OnAdFullScreenContentOpened, an
    // impression and OnAdPaid follow), or raises OnAdFullScreenContentFailed when it
    // is not loaded, another is showing, or the show fails. `onReward` runs on the
    // network's thread, before OnAdFullScreenContentClosed, when a rewarded format is
    // closed after its countdown.
    void Show(const std::shared_ptr<SimulatedAd>& ad, std::function<void(const AdReward&)> onReward = {});

    // --- The advertisement on screen.
    bool isShowing() const { return _showing != nullptr; }
    AdFormat showingFormat() const;
    // Seconds of countdown left; 0 once the close button is up.
    float secondsLeft() const;
    // Takes the advertisement off screen, as its close button does; a rewarded
    // one closed before its countdown ends gives no reward.
    void Close();

    // --- For tests and tools (main thread).
    const AdRequest& lastRequest() const { return _lastRequest; }
    // The next loads of the rewarded formats answer these, in order (true: filled,
    // false: no fill), before
    // the configured chances are drawn again.
    void ScriptLoads(std::vector<bool> answers);
    // Loads asked for, of the rewarded formats, or of one format.
    int loadsRequested() const { return loadsRequested(AdFormat::Rewarded) + loadsRequested(AdFormat::RewardedInterstitial); }
    int loadsRequested(AdFormat format) const { return _loadsRequested[static_cast<std::size_t>(format)]; }
    // The overlay's parts.
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> kindText;
    engine::Ref<engine::Image> progressFill;

    static constexpr const char* REWARD_TYPE = "Reward";
    static constexpr double REWARD_AMOUNT = 1.0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using WallClock = std::chrono::steady_clock;
    struct Task {
        std::uint64_t dueFrame = 0;
        WallClock::time_point dueTime;
        std::uint64_t sequence = 0;
        std::function<void()> run;
    };

    // Runs `work` on the network's thread after `seconds`.
    void Schedule(double seconds, std::function<void()> work);
    void Worker();
    // Index of the task to run now, or -1 (caller holds the lock).
    int DueTask() const;
    // Frame clock: one frame passes; returns once every task due by now has run.
    void AdvanceFrame();
    void Stop();
    double NextChance();  // network's thread only

    void OpenOverlay();
    void CloseOverlay();
    void RefreshOverlay();
    float Countdown() const;

    AdNetworkSettings _settings;
    bool _configured = false;

    // Shared with the network's thread, under _mutex.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Task> _tasks;
    std::vector<bool> _scriptedLoads;
    std::uint64_t _frame = 0;
    std::uint64_t _sequence = 0;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;

    // The network's thread only.
    std::mt19937_64 _loadRandom;
    // Main thread only.
    std::mt19937_64 _showRandom;
    std::shared_ptr<SimulatedAd> _showing;
    std::function<void(const AdReward&)> _onReward;
    float _shownFor = 0.0f;
    float _savedTimeScale = 1.0f;
    AdRequest _lastRequest;
    std::array<int, 3> _loadsRequested{};
};

}  // namespace pw
