// From a plain start to the first screen the player can use: the boot scene
// hands over to the loading screen, which holds the next scene until its load is
// ready, the remote configuration has ended and the app-open advertisement has
// been shown or timed out; then the intro (first run) or the lobby (later runs).
#include "app/IntroController.h"
#include "app/LoadingController.h"
#include "app/ShellFixture.h"
#include "app/ShellScenes.h"
#include "data/ContentDatabase.h"
#include "data/DecorCatalogue.h"
#include "data/RemoteConfigController.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "meta/DecorImage.h"
#include "meta/LevelSelect.h"
#include "meta/LevelProgess.h"
#include "meta/PopupController.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupTutorial.h"
#include "meta/UILevelStage.h"
#include "engine/anim/SkeletonAnimation.h"
#include "meta/PopupSkins.h"
#include "meta/UILobbyController.h"
#include "engine/audio/AudioClip.h"
#include "level/AudioController.h"

namespace {

using namespace shell_tests;
using engine::LogCapture;
using pw::LoadingController;

// An app-open advertisement that is ready from a given game time on.
struct AppOpenAds : RecordingAds {
    double availableFrom = 1e9;
    int shown = 0;
    bool IsAppOpenAdAvailable() const override { return shown == 0 && engine::Time::time() >= availableFrom; }
    void ShowAppOpenAd() override { ++shown; }
};

class ShellStartTest : public ShellTest {
protected:
    void RegisterScenes() override {
        ShellTest::RegisterScenes();
        pw::RegisterShellScenes();
    }

    // A start as the executable makes it: the root, then the loading screen.
    pw::MainController* StartLoading(bool laterRun) {
        if (laterRun) {
            User().SetIsShowIntro(true);
            User().SetIsFirstTimePlaying(false);
            User().SetIsFirstOpen(false);
        }
        pw::MainController* root = MakeRoot();
        // The game's own popups, not the fixture's recording ones: the intro shows its card.
        root->RegisterPopup(root->gameObject().GetComponentInChildren<pw::PopupController>(true));
        rt.LoadSceneNow("Loading");
        host.Frame();
        return root;
    }
    // Frames (with a little real time for worker threads) until `done` or `seconds` of game time.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            if (done()) return true;
            host.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    static bool At(const char* scene) { return engine::SceneManager::activeSceneName() == scene; }
    void Tap(engine::Button& button) {
        auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::Vector2 at = rect->screenRect().center();
        host.TouchDown(at);
        host.Frame();
        host.TouchUp(at);
        host.Frame();
    }
};

TEST_F(ShellStartTest, ABootMakesTheRootWithItsPopupsAndItLivesOnThroughLoadingIntoTheIntro) {
    rt.LoadSceneNow("Boot");
    host.Frame();
    auto* root = dynamic_cast<pw::MainController*>(pw::BaseController::MainController());
    ASSERT_NE(root, nullptr);
    auto* popups = dynamic_cast<pw::PopupController*>(root->Popups());
    ASSERT_NE(popups, nullptr) << "the root builds the game's popups";
    EXPECT_TRUE(popups->PopupComplete);
    EXPECT_TRUE(popups->PopupSaveMe);
    EXPECT_TRUE(popups->PopupTutorial);
    ASSERT_TRUE(RunUntil([] { return At("Intro"); }, 5.0));
    EXPECT_EQ(pw::BaseController::MainController(), root) << "one root across the scenes";
    EXPECT_TRUE(root->LevelSceneManager) << "the sequencer is made as the loading screen lets the game in";
}

// The loading screen's progress: the load's progress over 0.9, as a whole percentage.
TEST_F(ShellStartTest, TheBarShowsTheLoadOverNinetyPercentAsAWholePercentage) {
    struct Case {
        float load;
        float shown;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, 0.0f, "0%"}, Case{0.45f, 0.5f, "50%"}, Case{0.3f, 0.33333f, "33%"},
                          Case{0.9f, 1.0f, "100%"}, Case{1.0f, 1.0f, "100%"}, Case{-0.2f, 0.0f, "0%"}}) {
        SCOPED_TRACE(c.load);
        const float shown = LoadingController::DisplayedProgress(c.load);
        EXPECT_NEAR(shown, c.shown, 1e-4f);
        EXPECT_EQ(LoadingController::PercentText(shown), c.text);
    }
}

TEST_F(ShellStartTest, ThePendingFetchHoldsTheLoadingScreenAtTheReadySceneUntilItEnds) {
    pw::MainController* root = StartLoading(false);
    host.Frames(3);
    pw::RemoteConfigController* remote = root->RemoteConfigController.Get();
    ASSERT_NE(remote, nullptr);
    // The fetch has not answered yet.
    remote->isFetchDone = false;
    auto* loading = engine::FindFirstObjectOfType<LoadingController>();
    ASSERT_NE(loading, nullptr);
    host.Seconds(10.0);
    EXPECT_TRUE(At("Loading"));
    EXPECT_TRUE(loading->isSceneReady());
    EXPECT_TRUE(loading->isAdDone()) << "the first run does not wait for an advertisement";
    EXPECT_FALSE(loading->released());
    EXPECT_EQ(loading->loadingText->text, "100%");
    EXPECT_FLOAT_EQ(loading->sliderBar->value(), 1.0f);

    remote->isFetchDone = true;
    EXPECT_TRUE(RunUntil([] { return At("Intro"); }, 0.5));
}

TEST_F(ShellStartTest, TheLoadingScreenWaitsForTheRealFetchFromTheEmbeddedSource) {
    LogCapture log;
    pw::ConfigGame::EnableFCM = true;
    pw::MainController* root = StartLoading(false);
    ASSERT_TRUE(RunUntil([] { return At("Intro"); }, 30.0));
    EXPECT_TRUE(root->IsFirebaseInitialized);
    EXPECT_TRUE(log.Has("Fetching data..."));
    EXPECT_TRUE(log.Has("Fetch completed successfully!")) << "the scene came in after the fetch, not before";
}

TEST_F(ShellStartTest, AFailedServiceCheckReleasesTheLoadingScreenWithoutAFetch) {
    LogCapture log;
    pw::ConfigGame::EnableFCM = true;
    // No integration settings where the client looks: the service cannot start.
    const auto empty = std::filesystem::temp_directory_path() / ("plankwalk-no-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    pw::ISSettings::SetAssetsDirectory(empty.string());
    pw::MainController* root = StartLoading(false);
    ASSERT_TRUE(RunUntil([] { return At("Intro"); }, 2.0));
    EXPECT_FALSE(root->IsFirebaseInitialized);
    EXPECT_TRUE(root->IsRemoteConfigFetchDone);
    EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(log.Has("Fetching data..."));
    std::filesystem::remove_all(empty);
}

// A later run waits for the app-open advertisement, or for the time-out without one.
// A run without advertising (the null ad policy, or ads switched off) has no
// app-open advertisement to wait for: the lobby comes as soon as it is ready.
TEST_F(ShellStartTest, ALaterRunWithoutAdvertisingDoesNotWaitForAnAppOpenAdvertisement) {
    for (bool adsOff : {false, true}) {
        SCOPED_TRACE(adsOff);
        TearDown();
        SetUp();
        pw::MainController* root = StartLoading(true);
        if (adsOff) {
            pw::ConfigGame::EnableAds = false;
        } else {
            root->AdController = nullptr;  // the null policy answers
        }
        ASSERT_TRUE(RunUntil([] { return At("Lobby"); }, 1.0)) << "not the seven seconds' time-out";
        engine::Runtime::Current().LoadSceneNow("Level1");
        host.Frame();
        engine::DestroyImmediate(&root->gameObject());
        if (pw::LevelSceneManager* s = engine::FindFirstObjectOfType<pw::LevelSceneManager>())
            engine::DestroyImmediate(&s->gameObject());
        host.Frame();
    }
}

TEST_F(ShellStartTest, ALaterRunWaitsForTheAppOpenAdvertisementOrTheTimeOut) {
    struct Case {
        double adFrom;      // game seconds after the start; huge: never
        double leavesBy;    // the lobby is in by then
        double stillUntil;  // and not before
        int shown;
    };
    for (const Case& c : {Case{1e9, 7.6, 6.9, 0}, Case{2.0, 2.6, 1.9, 1}}) {
        SCOPED_TRACE(c.adFrom);
        TearDown();
        SetUp();
        pw::MainController* root = StartLoading(true);
        auto* ads = engine::GameObject::Create("AppOpenAds", &root->transform())->AddComponent<AppOpenAds>();
        ads->availableFrom = engine::Time::time() + c.adFrom;
        root->AdController = ads;
        const double start = engine::Time::time();
        ASSERT_TRUE(RunUntil([] { return At("Lobby"); }, c.leavesBy));
        EXPECT_GE(engine::Time::time() - start, c.stillUntil);
        EXPECT_EQ(ads->shown, c.shown);
        engine::Runtime::Current().LoadSceneNow("Level1");
        host.Frame();
        engine::DestroyImmediate(&root->gameObject());
        if (pw::LevelSceneManager* s = engine::FindFirstObjectOfType<pw::LevelSceneManager>())
            engine::DestroyImmediate(&s->gameObject());
        host.Frame();
    }
}

TEST_F(ShellStartTest, TheFirstRunOpensTheIntroWhoseConsentThenTutorialContinueStartsLevelOne) {
    StartLoading(false);
    ASSERT_TRUE(RunUntil([] { return At("Intro"); }, 5.0));
    host.Frame();
    EXPECT_TRUE(User().IsShowIntro()) << "the next start opens the lobby";
    auto* popups = dynamic_cast<pw::PopupController*>(
        dynamic_cast<pw::MainController*>(pw::BaseController::MainController())->Popups());
    ASSERT_NE(popups, nullptr);
    auto* tutorial = dynamic_cast<pw::PopupTutorial*>(popups->PopupTutorial.Get());
    ASSERT_NE(tutorial, nullptr);
    // The build settings ask for consent: the card waits under it, game time stands still.
    ASSERT_TRUE(pw::ISCONST::RemoteConfig::EnableGDPR);
    pw::PopupGDPR* consent = popups->PopupGDPR.Get();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->isShown());
    EXPECT_FALSE(tutorial->isShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(*consent->BtnAccpet.Get());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(User().IsAcceptGDPR());
    EXPECT_EQ(services.analytics->Count("general_accept_gdpr"), 1);
    EXPECT_TRUE(tutorial->isShown());
    host.Seconds(1.0);
    EXPECT_TRUE(At("Intro")) << "the level waits for the player";
    Tap(*tutorial->continueButton.Get());
    ASSERT_TRUE(RunUntil([] { return At(pw::IntroController::FIRST_LEVEL_SCENE); }, 1.0));
    EXPECT_FALSE(tutorial->isShown());
    EXPECT_EQ(services.analytics->Count("tutorial_begin"), 1);
    EXPECT_EQ(services.analytics->lastParams["level_start"], "level_name=1");
    EXPECT_EQ(Built()["Level1"], 1);
}

TEST_F(ShellStartTest, ALaterRunOpensTheLobbyWhosePlayLoadsTheCurrentLevel) {
    User().SetGem(1234);
    User().SetCurrentLevel(2);
    Saved().currentStage = 1;
    StartLoading(true);
    ASSERT_TRUE(RunUntil([] { return At("Lobby"); }, 8.0));
    host.Frame();
    auto* lobby = engine::FindFirstObjectOfType<pw::UILobbyController>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->levelProgress->levelText->text, "LEVEL 3");
    EXPECT_EQ(lobby->gemValue->text, "1,234");
    ASSERT_EQ(lobby->stages.size(), 3u);
    EXPECT_EQ(lobby->stages[0]->state(), pw::UILevelStage::StageType::Cleared);
    EXPECT_EQ(lobby->stages[1]->state(), pw::UILevelStage::StageType::Current);
    EXPECT_EQ(lobby->stages[2]->state(), pw::UILevelStage::StageType::Uncleared);

    LogCapture log;
    Tap(*lobby->skinCollectionButton.Get());
    EXPECT_TRUE(log.Has("Lobby: skin collection"));
    // The collection opens over the lobby, which hides its stickman until it closes.
    auto* skins = engine::FindFirstObjectOfType<pw::PopupSkins>(true);
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(skins->isShown());
    EXPECT_FALSE(lobby->character->gameObject().activeSelf());
    host.Seconds(0.5);  // its panel has punched in
    Tap(*skins->BtnClose.Get());
    EXPECT_FALSE(skins->isShown());
    EXPECT_TRUE(lobby->character->gameObject().activeSelf());
    Tap(*lobby->decorButton.Get());
    EXPECT_TRUE(log.Has("Lobby: room decoration"));
    EXPECT_FALSE(lobby->startButton->gameObject().activeSelf()) << "the decor panel hides the lobby's buttons";
    ASSERT_TRUE(lobby->decorCloseButton);
    Tap(*lobby->decorCloseButton.Get());
    EXPECT_TRUE(lobby->startButton->gameObject().activeSelf()) << "and its close shows them again";
    Tap(*lobby->startButton.Get());
    ASSERT_TRUE(RunUntil([] { return At("Level3"); }, 1.0));
}

// The lobby offers the levels already won, each with its key, and replays one
// without moving the player's position; switched off, it offers nothing.
TEST_F(ShellStartTest, TheLobbysLevelSelectReplaysAWonLevelAndTheCurrentLevelStays) {
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        TearDown();
        SetUp();
        pw::DataManager::Instance().SettingData().SetLevelSelect(offered);
        User().SetCurrentLevel(2);
        Saved().keysObtain = {"Level1"};
        StartLoading(true);
        ASSERT_TRUE(RunUntil([] { return At("Lobby"); }, 8.0));
        host.Frame();
        auto* lobby = engine::FindFirstObjectOfType<pw::UILobbyController>();
        ASSERT_TRUE(lobby && lobby->levelSelect);
        pw::LevelSelect* select = lobby->levelSelect.Get();
        EXPECT_EQ(select->openButton->gameObject().activeSelf(), offered);
        if (!offered) continue;
        Tap(*select->openButton.Get());
        ASSERT_TRUE(select->panel->activeSelf());
        engine::Transform& grid = select->grid->transform();
        ASSERT_EQ(grid.childCount(), 2) << "Level1 and Level2 are won, Level3 is the current one";
        const auto won = pw::LevelSelect::WonLevels();
        for (int i = 0; i < 2; ++i) {
            engine::Transform* cell = grid.GetChild(i);
            EXPECT_EQ(cell->gameObject().name(), "Level " + std::to_string(i + 1));
            EXPECT_NE(cell->Find(i == 0 ? "Key taken" : "Key missed"), nullptr) << "cell " << i;
            int marks = 0;
            for (int c = 0; c < cell->childCount(); ++c) marks += cell->GetChild(c)->gameObject().name() == "Stage";
            EXPECT_EQ(marks, won[static_cast<std::size_t>(i)].boards) << "cell " << i;
        }
        Tap(*grid.GetChild(1)->gameObject().GetComponent<engine::Button>());
        ASSERT_TRUE(RunUntil([] { return At("Level2"); }, 1.0));
        EXPECT_EQ(User().CurrentLevel(), 2) << "a replay leaves the current level";
    }
}

// The music starts with the root in the boot scene and plays on through the scene
// changes, unless the settings record has it off.
TEST_F(ShellStartTest, TheMusicPlaysFromTheBootSceneOnAsTheSettingsAllow) {
    ASSERT_TRUE(engine::AudioClip::Exists(pw::MainController::BACKGROUND_MUSIC))
        << "the synthesised sounds are found (PLANKWALK_GENERATED_ASSETS)";
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        TearDown();
        SetUp();
        pw::DataManager::Instance().SettingData().SetMusic(music);
        rt.LoadSceneNow("Boot");
        host.Frame();
        auto* root = dynamic_cast<pw::MainController*>(pw::BaseController::MainController());
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->Audio);
        EXPECT_EQ(root->Audio->isMusicPlaying(), music);
        ASSERT_TRUE(RunUntil([] { return At("Intro"); }, 5.0));
        EXPECT_EQ(root->Audio->isMusicPlaying(), music) << "the same player, across the scenes";
        engine::DestroyImmediate(&root->gameObject());
        if (pw::LevelSceneManager* s = engine::FindFirstObjectOfType<pw::LevelSceneManager>())
            engine::DestroyImmediate(&s->gameObject());
        host.Frame();
    }
}

// A decor item won in a prize chest waits for the room decoration to show it: a
// lobby without one keeps it rather than drop the prize.
TEST_F(ShellStartTest, ADecorItemWonIsPutInItsRoomPlaceWhenTheLobbyShowsAndOnlyOnce) {
    pw::ContentDatabase& content = pw::ContentDatabase::Instance();
    content.Clear();
    content.Add<pw::DecorCatalogue>();
    content.Load(AssetsDir());
    Saved().unlockedDecors = {"sofa_red"};
    Saved().lastUnlockDecor = "sofa_red";
    StartLoading(true);
    ASSERT_TRUE(RunUntil([] { return At("Lobby"); }, 8.0));
    host.Frame();
    auto* lobby = engine::FindFirstObjectOfType<pw::UILobbyController>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Saved().lastUnlockDecor, std::nullopt);
    EXPECT_EQ(*Saved().SelectedDecors.Find(pw::DecorCategory::Sofa), std::optional<std::string>("sofa_red"));
    pw::DecorImage& sofa = *lobby->room.at(pw::DecorCategory::Sofa).Get();
    EXPECT_TRUE(sofa.isRunningEffect());
    RunUntil([] { return false; }, pw::DecorImage::WIPE_TIME + 0.2);
    EXPECT_EQ(sofa.shownSprite(), engine::Sprite::Load("Room/SofaRed"));
    lobby->Show();
    EXPECT_FALSE(sofa.isRunningEffect()) << "the next show applies nothing";
    content.Clear();
}

TEST_F(ShellStartTest, TheLevelCaptionNumbersTheLevelsAndThePlaceholderIsComingSoon) {
    struct Case {
        int current;
        int length;
        const char* caption;
    };
    for (const Case& c : {Case{0, 66, "LEVEL 1"}, Case{64, 66, "LEVEL 65"}, Case{65, 66, "COMING SOON"},
                          Case{70, 66, "COMING SOON"}, Case{0, 1, "COMING SOON"}}) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(pw::LevelProgess::Caption(c.current, c.length), c.caption);
    }
}

}  // namespace
