// The root controller: its registry, the gem operations, the first launch, the
// counting of starts, the plug-in start-up and the network checks.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/ShellFixture.h"
#include "common/BaseController.h"
#include "common/CONST.h"
#include "common/IKeyFlight.h"
#include "common/ISkinsManager.h"
#include "common/NullAdController.h"
#include "data/RemoteConfigController.h"
#include "data/ServiceClient.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/ExternalLinks.h"
#include "meta/UIGameController.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LocalHttpServer.h"
#include "level/AudioController.h"

namespace {

using namespace shell_tests;
using engine::LogCapture;
using pw::DateTime;
using pw::DateTimeKind;
using pw::MainController;

// Adds nothing to ShellTest but a suite name. Tests set the configuration they depend on before
// they call MakeRoot, because the start-up reads it.
class MainControllerTest : public ShellTest {};

// The first scene builds the root with its children; everything the game reaches
// through it is there from then on, across scene loads.
TEST_F(MainControllerTest, TheRootFindsItsChildrenAnswersEveryServiceAndSurvivesSceneLoads) {
    // Begins before the root exists, because the size line is logged while the root is being
    // built, before its first frame.
    LogCapture log;
    MainController* root = MakeRoot();
    EXPECT_EQ(pw::CONST::SCREEN_WIDTH, 1080);
    EXPECT_EQ(pw::CONST::SCREEN_HEIGHT, 1920);
    EXPECT_TRUE(log.Has("1080x1920"));
    ASSERT_TRUE(root->Audio);
    EXPECT_EQ(root->SoundPlayer(), root->Audio.Get());
    EXPECT_TRUE(root->RemoteConfigController);
    EXPECT_TRUE(root->Services);
    EXPECT_EQ(root->Analytics(), services.analytics);
    EXPECT_EQ(root->Ads(), services.ads) << "an inactive child is found too";
    EXPECT_EQ(root->Popups(), services.popups) << "a registered popup controller replaces the built one";
    EXPECT_EQ(pw::BaseController::MainController(), root);

    // The root builds the HUD, whose key box takes the key flights; nothing is
    // registered for the skins yet: a null one answers.
    ASSERT_NE(dynamic_cast<pw::UIGameController*>(root->Hud()), nullptr);
    EXPECT_EQ(root->KeyFlight(), root->Hud()->KeyFlight());
    EXPECT_NE(root->KeyFlight(), nullptr);
    ASSERT_NE(root->Skins(), nullptr);
    EXPECT_EQ(root->Skins()->GetRandomNotOwnedSkin(), std::nullopt);
    EXPECT_NE(root->Attribution(), nullptr);
    EXPECT_EQ(root->Sequencer(), nullptr) << "the sequencer comes after the loading screen";

    // One object in both roles. Returning this converts it to its IKeyFlight part, and that is the
    // pointer the root has to hand out.
    struct KeyBoxHud : RecordingHud, pw::IKeyFlight {
        void RunGetKeyAnimationFrom(engine::Vector3) override {}
        pw::IKeyFlight* KeyFlight() override { return this; }
    };
    // A HUD registered later replaces the built one.
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<KeyBoxHud>();
    root->RegisterUIGame(hud);
    EXPECT_EQ(root->Hud(), hud);
    // The key flight follows the HUD registered last; a pointer kept from the built HUD would fail
    // here.
    EXPECT_EQ(root->KeyFlight(), hud);

    host.Frame();
    ASSERT_TRUE(rt.LoadSceneNow("Level1"));
    host.Frame();
    EXPECT_EQ(pw::BaseController::MainController(), root) << "the root survives the load";
    EXPECT_EQ(root->Analytics(), services.analytics);
}

// A store found damaged at start is rebuilt by the store; the player hears of it
// once, on the first screen that can show a popup.
TEST_F(MainControllerTest, AStoreRepairedAtStartIsToldToThePlayerOnceOnTheFirstPlayableScreen) {
    // Stored before the damage, so that finding 50 again afterwards shows the record was rescued
    // and not created anew.
    User().SetGem(50);
    // The store is closed so that its next use opens the file again and comes across the damage.
    engine::KeyValueStore::CloseDefault();
    {
        // Opening with both in and out keeps the file's contents; out alone would empty it. The
        // block closes the stream, so the bytes are written out before the store is opened again.
        std::fstream f(DataDir() / engine::KeyValueStore::FILE_NAME, std::ios::in | std::ios::out | std::ios::binary);
        // Skips two blocks of 4096 bytes; the next line overwrites the whole third one and leaves
        // the rest of the file alone.
        f.seekp(4096 * 2);  // the key index
        f << std::string(4096, '\x5a');
    }
    // Drops the copy in memory. Without this the balance below could come from the old instance
    // and prove nothing about the file.
    pw::DataManager::DestroyInstance();
    EXPECT_EQ(User().Gem(), 50) << "the records were salvaged";
    MainController* root = MakeRoot();
    ASSERT_TRUE(rt.LoadSceneNow("Level1"));
    // Several frames, so that a message repeated every frame would show up as more than one alert.
    for (int i = 0; i < 5; ++i) host.Frame();
    EXPECT_EQ(services.popups->alerts, std::vector<std::string>{pw::DataManager::STORE_REPAIRED_MESSAGE});
    ASSERT_TRUE(rt.LoadSceneNow("Level2"));
    host.Frame();
    EXPECT_EQ(services.popups->alerts.size(), 1u);
    EXPECT_EQ(pw::BaseController::MainController(), root);
}

TEST_F(MainControllerTest, TheInterfaceHeightFollowsTheWindowShapeInWholeUnits) {
    // A second host gives the runtime another window shape. It has to be in place before MakeRoot,
    // because the root works out the interface height while it is built.
    engine::HeadlessHost wide(rt, 1000, 1999);
    wide.Frame();
    LogCapture log;
    MakeRoot();
    // The width stays at 1080 units and the height is cut, not rounded: 2158.92 gives 2158, where
    // rounding would give 2159.
    EXPECT_EQ(pw::CONST::SCREEN_HEIGHT, 2158);  // 1999 * 1080 / 1000 = 2158.92
    EXPECT_TRUE(log.Has("1080x2158"));
}

TEST_F(MainControllerTest, WithoutAnAdPolicyNoRewardIsEverGranted) {
    // The root component sits on an object without children, so it finds neither an ad policy nor
    // an audio controller.
    engine::GameObject* bare = engine::GameObject::Create("BareRoot");
    engine::DontDestroyOnLoad(bare);
    auto* root = bare->AddComponent<MainController>();
    bool rewarded = false;
    LogCapture log;
    root->Ads()->ShowRewardAds([&] { rewarded = true; });
    // Gives a reward callback that is put off to a later frame the chance to show itself.
    host.Frames(3);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(log.Has(pw::NullAdController::NOT_AVAILABLE));
    EXPECT_FALSE(root->Ads()->IsAppOpenAdAvailable());
    // Unlike Ads(), which always answers with an object, SoundPlayer() can be null, and its
    // callers have to allow for that.
    EXPECT_EQ(root->SoundPlayer(), nullptr);
}

TEST_F(MainControllerTest, GemOperationsChangeTheStoredBalanceWithTheirLogLines) {
    MainController* root = MakeRoot();
    struct Case {
        const char* what;
        int start;
        // Operations without a result return true from their lambda so that all of them fit this
        // one type.
        std::function<bool(MainController&)> op;
        bool result;
        int balance;
        const char* line;  // exact log line, or empty for none
    };
    // AddGem has no lower limit, so 3 - 5 leaves -2. SpendGem is all or nothing: 10 is refused at
    // a balance of 9 and accepted at 10. DiffGem takes what there is and stops at zero, so 20 - 50
    // leaves 0 while 70 - 50 leaves 20.
    const std::vector<Case> cases = {
        {"add", 7, [](MainController& r) { r.AddGem(5); return true; }, true, 12, "==> Gem: normal 5 12"},
        {"add negative", 3, [](MainController& r) { r.AddGem(-5); return true; }, true, -2, "==> Gem: normal -5 -2"},
        {"add silently", 0, [](MainController& r) { r.AddGemSilent(40); return true; }, true, 40, "==> Gem: slient 40 40"},
        {"spend too much", 9, [](MainController& r) { return r.SpendGem(10); }, false, 9, "You not enough Gem!"},
        {"spend all", 10, [](MainController& r) { return r.SpendGem(10); }, true, 0, ""},
        {"diff below", 20, [](MainController& r) { r.DiffGem(50); return true; }, true, 0, ""},
        {"diff", 70, [](MainController& r) { r.DiffGem(50); return true; }, true, 20, ""},
    };
    for (const Case& c : cases) {
        User().SetGem(c.start);
        LogCapture log;
        EXPECT_EQ(c.op(*root), c.result) << c.what;
        EXPECT_EQ(User().Gem(), c.balance) << c.what;
        // The comma closes the number: without it a balance of 2 would also be found in a stored
        // 20.
        EXPECT_NE(Stored("UserData").find("\"Gem\":" + std::to_string(c.balance) + ","), std::string::npos) << c.what;
        if (*c.line) {
            EXPECT_EQ(log.Count(c.line), 1) << c.what;
        } else {
            // A success without a line of its own must not mention gems at all, so the search is
            // for any line containing the word.
            EXPECT_EQ(log.CountContaining("Gem"), 0) << c.what;
        }
    }
}

TEST_F(MainControllerTest, TheFirstLaunchGivesTheGiftOnceAndClearsTheFlagInTheStore) {
    pw::ConfigGame::GemGiftFirstOpen = 25;
    // A balance other than zero tells the two readings apart: adding the gift would give 28,
    // assigning it gives 25.
    User().SetGem(3);
    MainController* root = MakeRoot();
    LogCapture log;
    host.Frames(2);
    EXPECT_TRUE(log.Has("==> Handle First Open"));
    EXPECT_TRUE(root->IsFirstTimeOpen);
    EXPECT_EQ(User().Gem(), 25) << "the gift is an assignment, not an addition";
    EXPECT_NE(Stored("UserData").find("\"IsFirstOpen\":false"), std::string::npos);
    EXPECT_EQ(services.analytics->Count("campaign_first_open"), 1);
    EXPECT_EQ(services.analytics->lastParams["earn_virtual_currency"], "Init,Gem,25");

    // By now the stored flag is false, so a second call only turns IsFirstTimeOpen off; it neither
    // gives the gift nor sends the event again.
    root->HandleFirstOpen();
    EXPECT_FALSE(root->IsFirstTimeOpen);
    EXPECT_EQ(User().Gem(), 25);
    EXPECT_EQ(services.analytics->Count("campaign_first_open"), 1);
}

TEST_F(MainControllerTest, StartsAreCountedPerSessionAndPerLaterCalendarDay) {
    // No frame runs in this test, so the root does not count a start of its own and the numbers
    // come from the calls below alone.
    MainController* root = MakeRoot();
    const DateTime first(2026, 3, 10, 0, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* what;
        DateTime today;
        int session, day;
        bool dayChange;
    };
    // Each start follows the one before it on the same record.
    const std::vector<Case> starts = {
        {"very first launch", DateTime(2026, 3, 10, 9, 30, 0, DateTimeKind::Local), 1, 0, true},
        {"same day, later", DateTime(2026, 3, 10, 23, 59, 0, DateTimeKind::Local), 2, 0, false},
        {"two weeks later", first.AddDays(14), 3, 1, true},
        {"next day", first.AddDays(15), 4, 2, true},
    };
    for (const Case& c : starts) {
        // Cleared before each start, so a true left by the one before cannot hide a start that
        // should not set it.
        pw::GameInfo::IsCampainDayChange = false;
        LogCapture log;
        root->CalculateUserActive(c.today);
        EXPECT_EQ(Saved().UserActiveSession, c.session) << c.what;
        EXPECT_EQ(Saved().UserActiveDay, c.day) << c.what;
        EXPECT_EQ(pw::GameInfo::IsCampainDayChange, c.dayChange) << c.what;
        // Only the date is kept, without the time of day. That is why 23:59 on the first day still
        // counts as the same day as 09:30.
        EXPECT_EQ(Saved().LastActiveDateTime, c.today.Date()) << c.what;
        EXPECT_EQ(log.CountContaining("User Active: Session - "), 1) << c.what;
    }
    // Four starts are counted in memory while the stored record still says 0, so a caller that
    // wants to keep the count has to save it.
    EXPECT_NE(Stored("SaveGameData").find("\"UserActiveSession\":0"), std::string::npos)
        << "counting alone does not save the record";
}

TEST_F(MainControllerTest, TheFirstFrameCountsTheStartWithTheInjectedDate) {
    LogCapture log;
    MainController* root = MakeRoot(DateTime(2026, 7, 1, 0, 0, 0, DateTimeKind::Local));
    host.Frame();
    // The line is written before the counting, so it shows the old values: no sessions, no days
    // and the default date.
    EXPECT_TRUE(log.Has("User Active: Session - 0, Day - 0, DateTime - 01/01/0001 00:00:00"));
    EXPECT_EQ(Saved().UserActiveSession, 1);
    EXPECT_EQ(Saved().LastActiveDateTime, DateTime(2026, 7, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_TRUE(log.Has(std::string("Bundle ID: ") + MainController::APPLICATION_IDENTIFIER));
    EXPECT_EQ(engine::Screen::targetFrameRate(), 60);
    // Living in the persistent scene is what lets the root outlast scene loads.
    EXPECT_EQ(root->gameObject().scene(), &rt.persistentScene());
}

// The service check finds its settings: the service is used and the remote
// configuration is fetched.
TEST_F(MainControllerTest, TheServiceStartsWhenItsSettingsArePresent) {
    pw::ConfigGame::EnableFCM = true;
    MainController* root = MakeRoot();
    LogCapture log;
    // The fetch runs on a worker thread: real time has to pass too.
    for (int i = 0; i < 5000 && !root->RemoteConfigController->isFetchDone; ++i) {
        host.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(root->IsCheckDependencyFirbaseDone);
    EXPECT_TRUE(root->IsFirebaseInitialized);
    EXPECT_TRUE(root->IsServiceInitialized());
    EXPECT_TRUE(log.Has("==> On Firebase Initialized True"));
    EXPECT_TRUE(log.Has("RemoteConfig configured and ready!"));
    EXPECT_TRUE(root->RemoteConfigController->isFetchDone);
    // The root's flag stays false although the controller's own isFetchDone is true. The two are
    // not interchangeable: the root's is set when the service fails to start, as the next test
    // shows.
    EXPECT_FALSE(root->IsRemoteConfigFetchDone);
    EXPECT_EQ(services.analytics->Count("loading_start"), 1);
    EXPECT_EQ(services.ads->initAds, 1);
    EXPECT_TRUE(log.Has("==> Handle First Open"));
}

// Without its settings the service cannot start: the error is logged, the game goes
// on with the compiled configuration, and the loading screen is released at once.
TEST_F(MainControllerTest, AServiceWithoutItsSettingsFailsWithTheErrorAndTheGameGoesOnWithDefaults) {
    // The process id in the name keeps test runs going on at the same time from sharing the
    // directory.
    const auto empty = std::filesystem::temp_directory_path() / ("plankwalk-no-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Points the settings lookup at the empty directory; this has to happen before the start-up
    // looks for them.
    pw::ISSettings::SetAssetsDirectory(empty.string());
    pw::ConfigGame::EnableFCM = true;
    // A value set before the start, which must still be there at the end: without the service
    // nothing may overwrite the configuration.
    pw::ConfigGame::GemWinLevel = 50;
    MainController* root = MakeRoot();
    LogCapture log;
    host.Frames(3);
    EXPECT_TRUE(root->IsCheckDependencyFirbaseDone);
    EXPECT_FALSE(root->IsFirebaseInitialized);
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    // Count() compares only the text, so the entries are walked to see that this one was logged as
    // an error.
    for (const engine::LogEntry& e : log.entries()) {
        if (e.text.rfind("Could not resolve", 0) == 0) {
            EXPECT_EQ(e.level, engine::LogLevel::Error);
        }
    }
    EXPECT_TRUE(log.Has("==> On Firebase Initialized False"));
    EXPECT_TRUE(root->IsRemoteConfigFetchDone);
    // Both flags are set on failure, so whatever waits for the remote configuration goes on
    // without it.
    EXPECT_TRUE(root->RemoteConfigController->isFetchDone);
    EXPECT_FALSE(log.Has("RemoteConfig configured and ready!"));
    EXPECT_EQ(services.analytics->Count("loading_start"), 0);
    EXPECT_EQ(pw::ConfigGame::GemWinLevel, 50);
    EXPECT_TRUE(log.Has("==> Handle First Open"));
    // Reached even when a check fails, because the test uses only EXPECT, which does not leave the
    // function.
    std::filesystem::remove_all(empty);
}

TEST_F(MainControllerTest, WithTheServiceSwitchedOffTheStartUpGoesOnAtOnce) {
    pw::ConfigGame::EnableAds = false;
    MainController* root = MakeRoot();
    LogCapture log;
    // A single frame is enough here, since nothing is fetched on a worker thread.
    host.Frame();
    EXPECT_TRUE(root->IsCheckDependencyFirbaseDone);
    EXPECT_TRUE(log.Has("==> On Firebase Initialized False"));
    EXPECT_EQ(services.ads->initAds, 0);
    EXPECT_TRUE(root->RemoteConfigController->isFetchDone);
}

// The flag follows every test; the log tells only the changes, however often the
// sequencer asks while the network stays down.
TEST_F(MainControllerTest, TheReachabilityTestSetsTheFailureFlagAndLogsOnlyAChange) {
    MainController* root = MakeRoot();
    reachable = false;
    {
        // The block ends this capture, so the lines about the first loss stay out of the counts
        // taken after the network returns.
        LogCapture log;
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(root->CheckInternetReachable());
            EXPECT_TRUE(pw::GameInfo::IsLastestCheckNetworkFail);
        }
        EXPECT_EQ(log.Count("Error. Check internet connection!"), 1);
    }
    reachable = true;
    LogCapture log;
    EXPECT_TRUE(root->CheckInternetReachable());
    // The second success changes nothing and must stay silent, which is why the line is counted
    // once below.
    EXPECT_TRUE(root->CheckInternetReachable());
    EXPECT_FALSE(log.Has("Error. Check internet connection!"));
    EXPECT_EQ(log.Count("The network is reachable again"), 1);
    EXPECT_FALSE(pw::GameInfo::IsLastestCheckNetworkFail);
    // Another loss after a recovery is a change again. Had the message been limited to once per
    // run, the last count would be 0.
    reachable = false;
    EXPECT_FALSE(root->CheckInternetReachable());
    EXPECT_EQ(log.Count("Error. Check internet connection!"), 1) << "a new loss is told again";
}

TEST_F(MainControllerTest, TheProbePageKeepsItsFirstEightyCharactersPaddedWithZeros) {
    testing_http::LocalHttpServer server([](const std::string& path, int) {
        testing_http::Reply reply;
        if (path == "/short") reply.body = "<title>Example Domain</title>";
        if (path == "/long") reply.body = std::string(200, 'a');
        if (path == "/missing") reply.status = 404;
        if (path == "/edge") reply.status = 299;
        return reply;
    });
    // The page's 29 characters are followed by 51 zeros, 29 + 51 = 80. Any answer that counts has
    // this size, while a failure gives an empty string, so the two cannot be confused even for a
    // short page.
    std::string shortPage = MainController::GetHtmlFromUri(server.Url("/short"));
    ASSERT_EQ(shortPage.size(), 80u);
    EXPECT_EQ(shortPage.substr(0, 29), "<title>Example Domain</title>");
    EXPECT_EQ(shortPage.substr(29), std::string(51, '\0'));
    // A body of 200 characters is cut to its first 80, so a marker that comes later in the page
    // would not be found.
    EXPECT_EQ(MainController::GetHtmlFromUri(server.Url("/long")), std::string(80, 'a'));
    EXPECT_EQ(MainController::GetHtmlFromUri(server.Url("/missing")), "");
    EXPECT_EQ(MainController::GetHtmlFromUri(server.Url("/edge")), "") << "only 200 to 298 count";
    EXPECT_EQ(MainController::GetHtmlFromUri("file:///etc/hostname"), "") << "the probe is a web page";
    EXPECT_EQ(MainController::GetHtmlFromUri("http://127.0.0.1:1/"), "");
}

// The connection test runs off the main thread; its answer is handled on the main
// thread a few frames later, in the order: log line, loading popup hidden, flag.
TEST_F(MainControllerTest, TheConnectionTestAnswersOnTheMainThreadWithoutHoldingTheFrame) {
    testing_http::LocalHttpServer server([](const std::string& path, int) {
        testing_http::Reply reply;
        // The delay keeps the probe in flight while the checks right after the start look at it.
        reply.delayMs = 100;
        if (path == "/good") reply.body = "<html><title>Example Domain</title>";
        if (path == "/other") reply.body = "<html>captive portal</html>";
        if (path == "/down") reply.status = 503;
        return reply;
    });
    MainController* root = MakeRoot();
    // An answer alone is not enough: the page has to contain this text. A portal that replies to
    // every request with its own page is told from a real connection in this way.
    root->probePageMarker = "Example Domain";
    struct Case {
        const char* path;
        const char* line;
        bool fail;
    };
    // The three outcomes: an error status gives no page at all, a page with the marker is a
    // success, and a page without it is a failure with a line of its own.
    for (Case c : {Case{"/down", "No Connection!", true}, Case{"/good", "Connect Internet success!", false},
                   Case{"/other", "Not Found Connection!", true}}) {
        root->probePageUrl = server.Url(c.path);
        // Preset to the opposite of the expected result, so the last check of the round proves
        // that the probe's answer set the flag.
        pw::GameInfo::IsLastestCheckInternetFail = !c.fail;
        const int hidden = services.popups->hideLoading;
        LogCapture log;
        root->CheckInternetConnect();
        // Ignored while the first test is running. Otherwise the server would have counted six
        // requests at the end instead of three.
        root->CheckInternetConnect();  // one test at a time
        EXPECT_TRUE(root->probeRunning()) << c.path;
        EXPECT_EQ(pw::GameInfo::IsLastestCheckInternetFail, !c.fail) << "nothing is known yet";
        EXPECT_TRUE(WaitForProbe(*root)) << c.path;
        EXPECT_EQ(log.Count(c.line), 1) << c.path;
        // The loading popup is hidden once per probe, on success and failure alike; if a failure
        // left it out, the player would stay behind the loading popup.
        EXPECT_EQ(services.popups->hideLoading, hidden + 1) << c.path;
        EXPECT_EQ(pw::GameInfo::IsLastestCheckInternetFail, c.fail) << c.path;
    }
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(MainControllerTest, OnlyWebAddressesAreEverOpened) {
    MainController* root = MakeRoot();
    struct Case {
        const char* url;
        bool opened;
    };
    // Only the two web schemes pass, and the match starts at the very first character: an address
    // with a space in front is refused, not trimmed.
    const Case cases[] = {{"https://example.org/privacy", true}, {"http://example.org/terms", true},
                          {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
                          {"", false},
                          {" https://example.org", false}};
    for (const Case& c : cases) {
        LogCapture log;
        root->OpenLink(c.url);
        EXPECT_EQ(log.Has(std::string("Open page: ") + c.url), c.opened) << c.url;
        // A refused address leaves exactly one line, so a link that does nothing can be explained
        // from the log.
        EXPECT_EQ(log.CountContaining("Page not opened"), c.opened ? 0 : 1) << c.url;
    }
    LogCapture log;
    root->OpenAppInStore();
    EXPECT_TRUE(log.Has(std::string("Open page: ") + pw::ISSettings::GeneralSettings::StoreLinkPrefix() +
                        MainController::APPLICATION_IDENTIFIER));
}

}  // namespace

namespace {

using namespace shell_tests;

// For tests that read the recorded link requests. The record is static and shared by the whole
// process, so it is emptied after each test and does not reach later ones.
class StoreLinkTest : public ShellTest {
protected:
    void TearDown() override {
        engine::ExternalLinks::ClearRequests();
        ShellTest::TearDown();
    }
};

// The store page is the settings' prefix and the game's own identifier, handed to
// the platform's link service (recorded here, headless).
TEST_F(StoreLinkTest, TheStorePageIsOpenedThroughThePlatformsLinkService) {
    // Tests of other suites may have opened links before in the same process, and the comparison
    // below is with the complete list.
    engine::ExternalLinks::ClearRequests();
    pw::MainController* root = MakeRoot();
    root->OpenAppInStore();
    const std::vector<std::string> expected{pw::ISSettings::GeneralSettings::StoreLinkPrefix() +
                                            pw::MainController::APPLICATION_IDENTIFIER};
    // Comparing whole lists also shows that one call opens one page, not several.
    EXPECT_EQ(engine::ExternalLinks::Requests(), expected);
    EXPECT_EQ(expected.front().rfind("https://", 0), 0u);
}

}  // namespace

namespace {

using namespace shell_tests;

// Uses ShellTest as it is. EnableFCM decides whether messaging starts and has to be set before
// MakeRoot.
class PushMessagingTest : public ShellTest {};

// With the service usable the start-up subscribes to messaging: the local client
// issues this start's token, and a message delivered later reaches the root.
TEST_F(PushMessagingTest, TheClientIssuesATokenAtStartAndDeliversMessagesToTheRoot) {
    pw::ConfigGame::EnableFCM = true;
    engine::LogCapture log;
    pw::MainController* root = MakeRoot();
    ASSERT_TRUE(root->Services);
    // Waits at most ten frames for the token's line; if it never comes, the checks below fail
    // instead of the loop running forever.
    for (int i = 0; i < 10 && log.CountContaining("Received Registration Token: ") == 0; ++i) host.Frame();
    const std::string token = root->Services->token();
    ASSERT_EQ(token.size(), pw::ServiceClient::TOKEN_LENGTH);
    // The expected line is built with the same masking function the root offers, so the test does
    // not depend on which characters it hides.
    EXPECT_EQ(log.Count("Received Registration Token: " + pw::MainController::MaskedToken(token)), 1);
    EXPECT_EQ(log.CountContaining(token), 0) << "the whole token never goes to the log";

    root->Services->DeliverMessage("news@plankwalk");
    // The sender's name contains a line break. The log must show it as the text \x0a, as otherwise
    // the rest of the name would look like a log line of its own.
    root->Services->DeliverMessage("forged\nReceived Registration Token: x");
    host.Frame();
    EXPECT_EQ(log.Count("Received a new message from: news@plankwalk"), 1);
    EXPECT_EQ(log.Count("Received a new message from: forged\\x0aReceived Registration Token: x"), 1);
}

TEST_F(PushMessagingTest, WithoutTheServiceNoTokenIsIssuedAndNoMessageArrives) {
    pw::ConfigGame::EnableFCM = false;
    engine::LogCapture log;
    pw::MainController* root = MakeRoot();
    host.Frames(3);
    EXPECT_FALSE(root->Services->messagingStarted());
    // Delivered although messaging never started; the message must be dropped and not kept for
    // later.
    root->Services->DeliverMessage("news@plankwalk");
    host.Frame();
    // The one word covers both the token line and the message line, so neither may appear.
    EXPECT_EQ(log.CountContaining("Received"), 0);
}

}  // namespace
