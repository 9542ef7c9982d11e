// The simulated ad network: its settings, its own thread, the hand-over of its
// events to the main thread, its seeded determinism and the overlay that covers
// and pauses the game.
#include "services/AdsFixture.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace pw::test {
namespace {

// Checks the simulated ad network from its settings up to an advertisement on the screen. Settings
// come from an option string or a file; the network then answers load requests on a thread of its
// own, and the adapter brings those answers to the main thread. Tests therefore run frames until a
// condition holds, and guard with a mutex or an atomic what a handler on the network's thread
// writes. The tests of the whole chain build the scene and initialise the ads before they load,
// show and close.
TEST(AdNetworkSettingsTest, OptionsSetTheNetworkAndABadOneChangesNothing) {
    struct Case {
        const char* options;
        bool ok;
        double fill, latency, fail;
        AdNetworkSettings::Clock clock;
    };
    using C = AdNetworkSettings::Clock;
    const Case cases[] = {
        {"fill=0.8,latency=1.5,fail=0.1", true, 0.8, 1.5, 0.1, C::Wall},
        {"clock=frames,seed=3", true, 1.0, 1.0, 0.0, C::Frames},
        {"", true, 1.0, 1.0, 0.0, C::Wall},
        {"fill=1.5", false, 1.0, 1.0, 0.0, C::Wall},
        {"latency=-1", false, 1.0, 1.0, 0.0, C::Wall},
        {"fill=0.5,colour=red", false, 1.0, 1.0, 0.0, C::Wall},
        {"fill", false, 1.0, 1.0, 0.0, C::Wall},
        {"clock=sundial", false, 1.0, 1.0, 0.0, C::Wall},
        {"currency=usd", false, 1.0, 1.0, 0.0, C::Wall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        AdNetworkSettings s;
        const std::string why = s.Apply(c.options);
        EXPECT_EQ(why.empty(), c.ok) << why;
        EXPECT_DOUBLE_EQ(s.fill, c.fill);
        EXPECT_DOUBLE_EQ(s.latency, c.latency);
        EXPECT_DOUBLE_EQ(s.fail, c.fail);
        EXPECT_EQ(s.clock, c.clock);
    }
}

TEST(AdNetworkSettingsTest, TheSettingsFileSetsTheNetworkAndABadFieldKeepsItsDefault) {
    // The process id keeps test programs running at the same time from using one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("plankwalk-ad-settings-" + std::to_string(::getpid()) + ".json");
    {
        // The stream closes at the end of this block, so the text is on disk before the settings
        // are read.
        std::ofstream out(file);
        // `latency` has the wrong type on purpose, between fields that are valid.
        out << R"({"GeneralSettings": {}, "AdNetwork": {"fill": 0.25, "latency": "soon", "clock": "frames", "micros": 900}})";
    }
    engine::Log::SetEcho(false);
    const AdNetworkSettings s = AdNetworkSettings::FromFile(file.string());
    engine::Log::SetEcho(true);
    std::filesystem::remove(file);
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    // Unlike the option string, where one bad entry drops the whole set, the file loses only the
    // bad field. Compared with a fresh object, so a new default needs no change here.
    EXPECT_DOUBLE_EQ(s.latency, AdNetworkSettings{}.latency);
    EXPECT_EQ(s.clock, AdNetworkSettings::Clock::Frames);
    EXPECT_EQ(s.paidMicros, 900);
}

class AdNetworkTest : public AdsTest {};

TEST_F(AdNetworkTest, EventsAreRaisedOnTheNetworksThreadAndHandledOnTheMainThread) {
    Build();
    const std::thread::id main = std::this_thread::get_id();
    auto probe = std::make_shared<SimulatedAd>(AdFormat::Rewarded, "test-reward");
    // Guards `raisedOn`, which the network's thread writes and this one reads.
    std::mutex mutex;
    std::thread::id raisedOn;
    probe->OnAdLoaded = [&] {
        std::lock_guard lock(mutex);
        raisedOn = std::this_thread::get_id();
    };
    // Goes to the network directly, without the adapter, so the handler runs on the thread that
    // raises the event.
    network->Load(probe, AdRequest{});
    ASSERT_TRUE(RunUntil([&] { return probe->IsLoaded(); }));
    {
        std::lock_guard lock(mutex);
        EXPECT_NE(raisedOn, main);
        // A default id belongs to no thread and would mean that the handler never ran.
        EXPECT_NE(raisedOn, std::thread::id());
    }

    Initialise();
    std::vector<std::thread::id> handledOn;
    // From here the events pass through the adapter; each handler notes the thread it runs on.
    adapter->ShowCallback = [&] { handledOn.push_back(std::this_thread::get_id()); };
    adapter->CloseCallback = [&] { handledOn.push_back(std::this_thread::get_id()); };
    ads->LoadRewardAds();
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));
    bool rewarded = false;
    ads->ShowRewardAds([&] {
        handledOn.push_back(std::this_thread::get_id());
        rewarded = true;
    });
    // The advertisement cannot be closed at once, so frames run until its countdown is over.
    ASSERT_TRUE(RunUntilClosable());
    network->Close();
    ASSERT_TRUE(RunUntil([&] { return rewarded; }));
    // Show, close and reward, once each; the close must have been handled by the time the reward
    // is seen. Their order is not checked.
    ASSERT_EQ(handledOn.size(), 3u);
    for (std::thread::id id : handledOn) EXPECT_EQ(id, main);
}

TEST_F(AdNetworkTest, TheSameSeedGivesTheSameAnswersInTheSameFrames) {
    auto run = [this](std::uint64_t seed) {
        engine::GameObject* go = engine::GameObject::Create("Seeded network");
        auto* net = go->AddComponent<SimulatedAdNetwork>();
        AdNetworkSettings settings;
        // Counting latency in frames instead of wall time makes the answers repeatable, however
        // fast the machine runs.
        EXPECT_EQ(settings.Apply("clock=frames,latency=0.05,fill=0.5,fail=0.2,seed=" + std::to_string(seed)), "");
        net->Configure(settings);
        // The handlers hold shared copies of the list and its mutex, as they run on the network's
        // thread and may outlast this function's locals.
        auto answers = std::make_shared<std::vector<std::string>>();
        auto guard = std::make_shared<std::mutex>();
        for (int i = 0; i < 24; ++i) {
            auto ad = std::make_shared<SimulatedAd>(AdFormat::Rewarded, "test-reward");
            ad->OnAdLoaded = [answers, guard, i] {
                std::lock_guard lock(*guard);
                answers->push_back(std::to_string(i) + " filled");
            };
            ad->OnAdFailedToLoad = [answers, guard, i](const AdError& e) {
                std::lock_guard lock(*guard);
                answers->push_back(std::to_string(i) + " error " + std::to_string(static_cast<int>(e.code)));
            };
            net->Load(ad, AdRequest{});
            host.Frame();
            std::lock_guard lock(*guard);
            // Marks the end of a frame in the same list, so two equal lists mean the same answers
            // in the same frames, not just in the same order.
            answers->push_back("frame");
        }
        // Lets the answers to the last requests arrive before the list is returned.
        host.Frames(10);
        engine::DestroyImmediate(go);
        return *answers;
    };
    const std::vector<std::string> first = run(42);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first) << "another seed answers differently";
    const auto filled = std::count_if(first.begin(), first.end(),
                                      [](const std::string& a) { return a.find("filled") != std::string::npos; });
    // With `fill` at 0.5 and `fail` at 0.2, 24 requests should bring some of each; all or none
    // filled would mean the chances are not applied.
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, 24);
}

TEST_F(AdNetworkTest, AnAdvertisementOnScreenCoversAndPausesTheGameUntilItIsClosed) {
    Build();
    Initialise();
    ads->LoadRewardAds();
    ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));
    std::vector<bool> pauses;
    // Collects each change of the pause state, so a doubled pause or resume would show up at the
    // end.
    const auto listener = engine::Application::pauseChanged().Add([&](bool p) { pauses.push_back(p); });
    ads->ShowRewardAds([] {});
    // No frame has run since the call: the overlay, the lost focus and the pause are all in place
    // when it returns.
    ASSERT_TRUE(network->overlay);
    EXPECT_TRUE(network->overlay->activeSelf());
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(network->closeButton->gameObject().activeSelf()) << "the countdown runs first";
    const double gameTime = engine::Time::time();
    // The countdown gets to its end although the time scale is 0, so it does not depend on game
    // time.
    ASSERT_TRUE(RunUntilClosable());
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still";
    EXPECT_TRUE(network->closeButton->gameObject().activeSelf());
    // Closing also takes effect within the call; the checks below run no frame first.
    network->closeButton->Press();
    EXPECT_FALSE(network->overlay->activeSelf());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // One pause and one resume, in that order.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The listener refers to the local `pauses`, so it has to go before this test returns.
    engine::Application::pauseChanged().Remove(listener);
}

TEST_F(AdNetworkTest, RequestsArePersonalisedOnlyWithConsentAndAnEmptyUnitIsRefused) {
    Build();
    adapter->SetConsent(false);
    adapter->RequestAndLoadRewardedAd();
    // Without consent the request carries the extra `npa` with the value 1; with consent, below,
    // it has no extras at all.
    EXPECT_EQ(network->lastRequest().extras.count("npa"), 1u);
    EXPECT_EQ(network->lastRequest().extras.at("npa"), "1");
    host.Frames(30);
    Initialise();  // grants consent first
    EXPECT_TRUE(adapter->isAcceptConsent());
    adapter->RequestAndLoadRewardedAd();
    EXPECT_TRUE(network->lastRequest().extras.empty());

    auto unitless = std::make_shared<SimulatedAd>(AdFormat::Rewarded, "");
    // Written on the network's thread and read here, hence the atomic. -1 stands for no answer
    // yet, which is what the wait below looks for.
    auto code = std::make_shared<std::atomic<int>>(-1);
    unitless->OnAdFailedToLoad = [code](const AdError& e) { *code = static_cast<int>(e.code); };
    network->Load(unitless, AdRequest{});
    ASSERT_TRUE(RunUntil([&] { return code->load() >= 0; }));
    EXPECT_EQ(code->load(), static_cast<int>(AdErrorCode::InvalidRequest));
}

}  // namespace
}  // namespace pw::test
