// The level sequencer: the order of levels, their variants and stories, the rate
// popup's schedule, the network check that gates play, and the events it reports.
#include <string_view>

#include "app/ShellFixture.h"
#include "data/SettingData.h"
#include "engine/core/Resources.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/PopupController.h"
#include "meta/PopupNoInternet.h"

namespace {

using namespace shell_tests;
using engine::LogCapture;
using pw::ConfigGame;
using pw::LevelSceneManager;

// Fixture for the sequencer tests. A test usually puts the stored level and the configuration in
// place first, calls MakeSequencer, drives the sequencer, and then calls Loaded() so that the
// requested scene becomes the active one.
class LevelSceneManagerTest : public ShellTest {
protected:
    // A root with its services, then the sequencer, both past their first frame.
    // `beforeSequencer` runs between the two (the root's first frame has copied
    // the build settings by then, so values set there stay).
    LevelSceneManager* MakeSequencer(bool withRoot = true, const std::function<void()>& beforeSequencer = {}) {
        // Without a root the member stays null, so a test that passes false must not call MakeHud
        // or go through root.
        if (withRoot) {
            root = MakeRoot();
            host.Frame();
        }
        // The default argument is an empty std::function, which tests false; calling it anyway
        // would throw std::bad_function_call.
        if (beforeSequencer) beforeSequencer();
        LevelSceneManager* sequencer = LevelSceneManager::Create();
        // Tests read CurrentLevel() as soon as this returns, so the sequencer's first frame has to
        // be over by then.
        host.Frame();
        return sequencer;
    }
    // Loads what LoadNextLevel asked for; returns the active scene's name.
    std::string Loaded() {
        // A requested load is carried out in a later frame. Reading the name without this frame
        // would still give the previous scene.
        host.Frame();
        return engine::SceneManager::activeSceneName();
    }
    // A short order of levels, as a remote "level_order" would give it.
    static void Order(std::vector<std::string> names) { ConfigGame::LevelOrderList = std::move(names); }

    // The HUD survives scene loads, as the game's does.
    RecordingHud* MakeHud() {
        engine::GameObject* go = engine::GameObject::Create("HUD");
        engine::DontDestroyOnLoad(go);
        auto* hud = go->AddComponent<RecordingHud>();
        // Goes through root, so MakeSequencer must have built one before.
        root->RegisterUIGame(hud);
        return hud;
    }

    // Null until MakeSequencer or the test itself builds a root. Destroying the root does not
    // reset it; the next MakeSequencer call overwrites it.
    pw::MainController* root = nullptr;
};

// Positions count from zero while level names and the event's level_name count from one: stored
// position 1 loads Level2, titles the HUD with 1 and reports level_name=2.
TEST_F(LevelSceneManagerTest, ItRegistersWithTheRootAndLoadsTheCurrentLevelWithItsHudAndEvents) {
    User().SetCurrentLevel(1);
    auto* sequencer = MakeSequencer();
    RecordingHud* hud = MakeHud();
    EXPECT_EQ(root->Sequencer(), sequencer);
    EXPECT_EQ(root->LevelSceneManager.Get(), sequencer);
    EXPECT_EQ(sequencer->CurrentLevel(), 1);

    LogCapture log;
    sequencer->LoadNextLevel();
    EXPECT_TRUE(log.Has("Check Scene Manager: Untitled 1"));
    EXPECT_EQ(Loaded(), "Level2");
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"playing", "title 1"}));
    EXPECT_EQ(services.analytics->lastParams["level_start"], "level_name=2");
    // The tutorial begins only with the first position, so loading position 1 must not report it.
    // The jump to Level1 at the end of the test does.
    EXPECT_EQ(services.analytics->Count("tutorial_begin"), 0);
    EXPECT_EQ(Built()["Level2"], 1);
    EXPECT_EQ(engine::FindFirstObjectOfType<LevelSceneManager>(), sequencer) << "it survives the load";

    User().SetCurrentLevel(0);  // the sequencer keeps its own position
    // GotoLevel takes the one-based number, so 1 means position 0. It also asks for the scene
    // itself; no LoadNextLevel is needed before Loaded().
    sequencer->GotoLevel(1);
    EXPECT_EQ(Loaded(), "Level1");
    EXPECT_EQ(services.analytics->Count("tutorial_begin"), 1);
}

TEST_F(LevelSceneManagerTest, ANegativeStoredLevelStartsAtTheFirstLevel) {
    User().SetCurrentLevel(-4);
    auto* sequencer = MakeSequencer();
    // A negative position is no index into the order, so -4 becomes 0 and not an offset from the
    // end.
    EXPECT_EQ(sequencer->CurrentLevel(), 0);
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "Level1");
}

TEST_F(LevelSceneManagerTest, WinningTheLastEntryWrapsToTheFirst) {
    // The default order: Level65 (position 64) leads to LevelComingSoon, and that back to Level1.
    User().SetCurrentLevel(64);
    auto* sequencer = MakeSequencer();
    // NextLevel books the win, moves the position and asks for the scene in one call. The order
    // has 66 entries, positions 0 to 65, so the step from 65 would give 66 and wraps to 0.
    sequencer->NextLevel();
    EXPECT_EQ(sequencer->CurrentLevel(), 65);
    EXPECT_EQ(Loaded(), "LevelComingSoon");
    sequencer->NextLevel();
    EXPECT_EQ(sequencer->CurrentLevel(), 0);
    EXPECT_EQ(User().CurrentLevel(), 0);
    // Looks into the stored record itself: the wrapped position must have been saved, not only
    // changed in memory.
    EXPECT_NE(Stored("UserData").find("\"CurrentLevel\":0"), std::string::npos);
    EXPECT_EQ(Loaded(), "Level1");
    // Both steps count as wins, the one out of LevelComingSoon included.
    EXPECT_EQ(Saved().NumLevelCompleted, 2);
}

// A won level played again from the lobby: its own scene and title, while the
// player's position stays; winning or skipping the replay leads back to the
// current level, and the lobby ends a replay left unfinished.
TEST_F(LevelSceneManagerTest, AReplayOfAWonLevelNeverMovesTheCurrentLevel) {
    RegisterScene("Lobby");
    User().SetCurrentLevel(2);
    auto* sequencer = MakeSequencer();
    RecordingHud* hud = MakeHud();
    // With the current position at 2 only 0 and 1 are won. The three refused values are one below
    // the range, the current level itself and one not reached yet; a refusal leaves
    // ReplayingLevel() at -1, which means no replay is running.
    for (int notWon : {-1, 2, 3}) {
        EXPECT_FALSE(sequencer->ReplayLevel(notWon)) << "position " << notWon << " is not a won level";
        EXPECT_EQ(sequencer->ReplayingLevel(), -1);
    }
    // One way for a replay to finish. The lambdas hold the sequencer by reference, so they may run
    // only while this test's locals live.
    struct End {
        const char* how;
        std::function<void()> end;
    };
    const std::vector<End> ends = {
        {"won", [&] { sequencer->NextLevel(); }},
        {"skipped", [&] { sequencer->SkipLevel(); }},
        {"left for the lobby", [&] { engine::SceneManager::LoadScene("Lobby"); }},
    };
    for (const End& e : ends) {
        hud->calls.clear();
        // ReplayLevel takes a zero-based position, unlike GotoLevel and CalculateLevelCanGo: 1 is
        // Level2.
        ASSERT_TRUE(sequencer->ReplayLevel(1)) << e.how;
        EXPECT_EQ(Loaded(), "Level2") << e.how;
        EXPECT_EQ(hud->calls, (std::vector<std::string>{"playing", "title 1"})) << e.how;
        // During a replay the sequencer answers with the replayed position, 1, while the stored
        // one stays 2. Code that needs the player's real progress has to read the stored value.
        EXPECT_EQ(sequencer->CurrentLevel(), 1) << e.how << ": the HUD shows the replayed level";
        // Losing it loads it again: the replay lasts.
        sequencer->CalculateReplay();
        sequencer->LoadNextLevel();
        EXPECT_EQ(Loaded(), "Level2") << e.how;
        EXPECT_EQ(User().CurrentLevel(), 2) << e.how;
        e.end();
        // Lets the scene that the ending asked for load before the replay state is checked. The
        // name is ignored because it differs between the endings.
        Loaded();
        EXPECT_EQ(sequencer->ReplayingLevel(), -1) << e.how;
        EXPECT_EQ(sequencer->CurrentLevel(), 2) << e.how;
        EXPECT_EQ(User().CurrentLevel(), 2) << e.how;
        EXPECT_EQ(Saved().NumLevelCompleted, 0) << e.how << ": a replay books no win";
        // With the replay over, position 2 decides again and gives Level3. This also leaves the
        // same starting state for the next ending.
        sequencer->LoadNextLevel();
        EXPECT_EQ(Loaded(), "Level3") << e.how;
    }
}

TEST_F(LevelSceneManagerTest, SkippingAdvancesWithoutBookingAWin) {
    auto* sequencer = MakeSequencer();
    // The skip moves position 0 to 1, stores it and asks for Level2, just as a win does; only the
    // count of completed levels stays untouched.
    sequencer->SkipLevel();
    EXPECT_EQ(sequencer->CurrentLevel(), 1);
    EXPECT_EQ(User().CurrentLevel(), 1);
    EXPECT_EQ(Saved().NumLevelCompleted, 0);
    EXPECT_EQ(Loaded(), "Level2");
}

TEST_F(LevelSceneManagerTest, AJumpMustStayInsideTheOrder) {
    auto* sequencer = MakeSequencer();
    User().SetCurrentLevel(3);
    // `level` is the one-based number handed to the call and `current` the zero-based position
    // expected afterwards, so an accepted 66 gives 65.
    struct Case {
        int entries, level;
        bool allowed;
        int current;  // afterwards
    };
    // A jump is accepted from 1 up to one less than the number of entries: 66 is refused with 66
    // entries but accepted with 67. A refused jump leaves position 3 as it was.
    for (Case c : {Case{66, 0, false, 3}, Case{66, 66, false, 3}, Case{66, -1, false, 3}, Case{67, 66, true, 65},
                   Case{66, 1, true, 0}}) {
        // The default order already has 66 entries, so only the case with 67 gets an extra Level1
        // at its end.
        std::vector<std::string> order = ConfigGame::DefaultLevelOrder();
        while (static_cast<int>(order.size()) < c.entries) order.push_back("Level1");
        Order(order);
        // An accepted jump moves the position, so each case first returns to 3. Without this a
        // refusal could not be told from a leftover of the case before.
        sequencer->CalculateLevelCanGo(4);  // from level position 3
        // The call is a check and a move in one: on true both the sequencer's and the stored
        // position have changed, on false neither has.
        EXPECT_EQ(sequencer->CalculateLevelCanGo(c.level), c.allowed) << c.entries << "/" << c.level;
        EXPECT_EQ(sequencer->CurrentLevel(), c.current) << c.entries << "/" << c.level;
        EXPECT_EQ(User().CurrentLevel(), c.current) << c.entries << "/" << c.level;
    }
    EXPECT_EQ(sequencer->GetNumLevel(), 66);
}

TEST_F(LevelSceneManagerTest, AVariantReplacesItsLevel) {
    // The key is the scene name from the order and the value a suffix joined with an underscore:
    // Level3 and hard give Level3_hard. Levels without an entry keep their plain name.
    ConfigGame::LevelSpecialDic["Level3"] = "hard";
    User().SetCurrentLevel(2);
    auto* sequencer = MakeSequencer();
    EXPECT_EQ(sequencer->GetLevelName(2), "Level3_hard");
    EXPECT_EQ(sequencer->GetLevelName(1), "Level2");
    EXPECT_EQ(sequencer->GetLevelName(500), "LevelComingSoon") << "clamped to the last entry";
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "Level3_hard");
}

TEST_F(LevelSceneManagerTest, AnEmptyOrderOrAFarLevelLeadsToComingSoon) {
    auto* sequencer = MakeSequencer();
    RecordingHud* hud = MakeHud();
    // With no entries there is no last one to clamp to, so the name falls back to LevelComingSoon
    // instead of indexing an empty list.
    Order({});
    EXPECT_EQ(sequencer->GetLevelName(0), "LevelComingSoon");
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "LevelComingSoon");
    // The HUD is told of the coming-soon screen where an ordinary level would first report
    // "playing".
    EXPECT_EQ(hud->calls.front(), "coming soon");

    Order(ConfigGame::DefaultLevelOrder());
    while (static_cast<int>(ConfigGame::LevelOrderList.size()) < 90) ConfigGame::LevelOrderList.push_back("Level1");
    // Number 81 is position 80, and the jump needs more entries than that, hence the padding to
    // 90. The entry there is Level1, a real scene, so it is the position and not the name that
    // leads to LevelComingSoon.
    ASSERT_TRUE(sequencer->CalculateLevelCanGo(81));
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "LevelComingSoon") << "position 80 and beyond";
}

// Names in the order come from outside; none of these may reach anything but the
// registered scenes.
TEST_F(LevelSceneManagerTest, AnOrderEntryThatIsNoRegisteredSceneLeadsToComingSoonWithALogLine) {
    auto* sequencer = MakeSequencer();
    // Paths, an empty name, an unknown number and a wrong letter case, since names must match
    // exactly. The length 12 keeps the NUL inside the string: 6 characters, the NUL and 5 more.
    // Without it the string would end at the NUL and become Level1, a registered scene.
    const std::vector<std::string> hostile = {"../../etc/passwd", "Level1/../x", "/etc/passwd", "",
                                              std::string("Level1\0.json", 12), "Level99", "level1"};
    for (const std::string& name : hostile) {
        // The second entry is there so that the jump to 1 is accepted; with a single entry, 1
        // would not be below the number of entries.
        Order({name, "Level2"});
        ASSERT_TRUE(sequencer->CalculateLevelCanGo(1));
        // Cleared each round so that the comparison of the whole map proves LevelComingSoon was
        // the only scene built for this name.
        Built().clear();
        LogCapture log;
        sequencer->LoadNextLevel();
        EXPECT_EQ(Loaded(), "LevelComingSoon") << name;
        EXPECT_EQ(Built(), (std::map<std::string, int>{{"LevelComingSoon", 1}})) << name;
        EXPECT_EQ(log.CountContaining("is not a scene of the game; loading LevelComingSoon instead"), 1) << name;
        for (const engine::LogEntry& e : log.entries()) {
            EXPECT_EQ(e.text.find('\0'), std::string::npos) << "the log line shows no raw NUL";
            EXPECT_EQ(e.text.find("couldn't be loaded"), std::string::npos) << "the engine was never asked";
        }
    }
    // A variant from outside is checked the same way.
    Order({"Level1"});
    // The order entry is a registered scene here, so only a check of the joined name, suffix
    // included, can catch this.
    ConfigGame::LevelSpecialDic["Level1"] = "/../../secret";
    // The result is not asserted: the position is 0 after the loop whether or not this jump is
    // accepted.
    sequencer->CalculateLevelCanGo(1);
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "LevelComingSoon");
}

TEST_F(LevelSceneManagerTest, AStoryIsShownBeforeTheLevelAndOnlyTheStorysEndLoadsTheLevel) {
    auto* sequencer = MakeSequencer();
    root->Sequencer()->RequestStory("StoryA");  // the level controller asks through the root
    // WinLevel moves the position to 1 but loads nothing; the load waits for LoadNextLevel, which
    // finds the requested story first.
    sequencer->WinLevel(false);
    sequencer->LoadNextLevel();
    // The request is used up when the story's scene is asked for. If it stayed, the next
    // LoadNextLevel would show StoryA again and the level would never come.
    EXPECT_FALSE(sequencer->hasStory);
    EXPECT_TRUE(sequencer->targetStory.empty());
    EXPECT_EQ(Loaded(), "StoryA");
    EXPECT_EQ(services.analytics->Count("level_start"), 0) << "no level started yet";
    sequencer->LoadNextLevel();  // the cut scene has ended
    EXPECT_EQ(Loaded(), "Level2");
    EXPECT_EQ(services.analytics->Count("level_start"), 1);

    // A story that is no registered scene leads to LevelComingSoon, not straight on to the level
    // behind it.
    sequencer->RequestStory("StoryMissing");
    LogCapture log;
    sequencer->LoadNextLevel();
    EXPECT_EQ(Loaded(), "LevelComingSoon");
    EXPECT_EQ(log.CountContaining("story scene \"StoryMissing\" is not a scene of the game"), 1);
}

// The rate popup opens DelayShowUIWin + 0.5 s after the win that reaches its level.
TEST_F(LevelSceneManagerTest, TheRatePopupFollowsItsSchedule) {
    struct Case {
        int first, between;
        bool hasRate;
        std::vector<int> offeredAt;  // level positions after the win
    };
    // Twenty wins lead from position 0 to 20. With 5 and 10 the popup comes at 5 and 15, and the
    // next one, at 25, is out of reach. A player who has already rated is never asked.
    const std::vector<Case> cases = {
        {5, 10, false, {5, 15}},
        {5, 1, false, {5}},  // afterwards the schedule trails the level by one
        {5, 10, true, {}},
    };
    for (const Case& c : cases) {
        pw::DataManager::Instance().SettingData().SetHasRate(c.hasRate);
        User().SetCurrentLevel(0);
        auto* sequencer = MakeSequencer(true, [&] {
            pw::ISCONST::RemoteConfig::FirstLevelShowRate = c.first;
            pw::ISCONST::RemoteConfig::NumberLevelBetweenShowRate = c.between;
        });
        std::vector<int> offered;
        for (int win = 1; win <= 20; ++win) {
            // The counter runs on through all rounds, so each win is measured against its own
            // starting value.
            const int before = services.popups->rate;
            sequencer->WinLevel(false);
            // Stops 0.1 s short of the popup's time; the 0.2 s below then pass it by 0.1 s, so an
            // early and a missing popup both show up.
            host.Seconds(ConfigGame::DelayShowUIWin + 0.4f);
            EXPECT_EQ(services.popups->rate, before) << "not before the delay";
            host.Seconds(0.2);
            if (services.popups->rate > before) offered.push_back(sequencer->CurrentLevel());
        }
        EXPECT_EQ(offered, c.offeredAt) << c.first << "/" << c.between << "/" << c.hasRate;
        if (c.between == 1 && !c.hasRate) {
            // Caught up by the win, so the next win finds it one behind again.
            EXPECT_EQ(sequencer->levelForRate(), sequencer->CurrentLevel());
        }
        // Both objects survive scene loads, so each round has to remove them itself. The next
        // round then starts with a fresh pair and a fresh schedule.
        engine::DestroyImmediate(&sequencer->gameObject());
        engine::DestroyImmediate(&root->gameObject());
    }
}

TEST_F(LevelSceneManagerTest, AStartAlreadyPastTheFirstRateLevelWaitsOneInterval) {
    User().SetCurrentLevel(10);
    auto* sequencer = MakeSequencer(true, [] {
        pw::ISCONST::RemoteConfig::FirstLevelShowRate = 3;
        pw::ISCONST::RemoteConfig::NumberLevelBetweenShowRate = 4;
    });
    // The interval counts from the starting position, 10 + 4 = 14, not from the first rate level,
    // which would give 3 + 4 = 7 and lie behind the player already.
    EXPECT_EQ(sequencer->levelForRate(), 14);
}

TEST_F(LevelSceneManagerTest, TutorialAndCampaignEventsFollowTheWinAfterTheFrameEnds) {
    User().SetCurrentLevel(1);
    // Four wins are booked already, so the next one is the fifth and its event name ends in 5.
    Saved().NumLevelCompleted = 4;
    auto* sequencer = MakeSequencer();
    struct Recorder : engine::Component {
        RecordingAnalytics* analytics = nullptr;
        // Starts at -1, so a LateUpdate that never ran cannot pass for one that saw no event.
        int seenInLateUpdate = -1;
        void LateUpdate() override { seenInLateUpdate = analytics->Count("tutorial_complete"); }
    };
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    recorder->analytics = services.analytics;
    host.Frame();
    struct WinInUpdate : engine::Component {
        LevelSceneManager* sequencer = nullptr;
        bool done = false;
        void Update() override {
            // Update runs every frame. Without the flag each later frame would win another level
            // and spoil the counts below.
            if (!done) sequencer->WinLevel(false);
            done = true;
        }
    };
    engine::GameObject::Create("Winner")->AddComponent<WinInUpdate>()->sequencer = sequencer;
    host.Frame();  // the win in Update, then the end of that frame
    EXPECT_EQ(recorder->seenInLateUpdate, 0) << "still in the winning frame";
    EXPECT_EQ(services.analytics->Count("tutorial_complete"), 1);
    EXPECT_EQ(services.analytics->Count("campaign_complete_level_5"), 1);

    // A story win books the level and nothing else.
    const auto events = services.analytics->events.size();
    const int rates = services.popups->rate;
    // Goes back to position 1, where the first win was made, so a missing tutorial event is due to
    // the story flag and not to another position.
    sequencer->CalculateLevelCanGo(2);
    sequencer->WinLevel(true);
    // Leaves time for late events or a delayed popup before the counts are compared with the ones
    // taken above.
    host.Seconds(5);
    EXPECT_EQ(sequencer->CurrentLevel(), 2);
    // 4 + 1 + 1: a story win counts as a completed level too.
    EXPECT_EQ(Saved().NumLevelCompleted, 6);
    EXPECT_EQ(services.analytics->events.size(), events);
    EXPECT_EQ(services.popups->rate, rates);

    Saved().NumLevelCompleted = 54;
    sequencer->WinLevel(false);
    host.Frame();
    EXPECT_EQ(services.analytics->Count("campaign_complete_level_55"), 0) << "only up to 50";
}

TEST_F(LevelSceneManagerTest, TheFirstFrameReportsTheLoadingAndTheActiveDays) {
    Saved().UserActiveDay = 3;
    Saved().UserActiveSession = 7;
    User().SetCurrentLevel(3);
    // Built here and not by MakeSequencer, because the loading time has to pass between the root's
    // first frame and the sequencer's.
    root = MakeRoot();  // its first frame counts this start: session 8
    host.Seconds(1.0);
    ASSERT_EQ(Saved().UserActiveSession, 8);
    // Set after the root's first frame, since counting the start can raise this flag as well.
    pw::GameInfo::IsCampainDayChange = true;
    pw::GameInfo::TimeLoadingStart = engine::Time::unscaledTime();
    host.Seconds(2.5);  // the loading screen's wait
    LevelSceneManager::Create();
    host.Frame();
    // The reference is const, so the parameters are read with at(), which throws if the event was
    // never sent.
    const RecordingAnalytics& a = *services.analytics;
    EXPECT_EQ(a.lastParams.at("loading_end"), "loading_time=3") << "whole seconds, rounded up";
    EXPECT_EQ(a.lastParams.at("general_user_active"), "day=3;session=8");
    EXPECT_EQ(a.Count("campaign_day_3"), 1);
    EXPECT_EQ(a.Count("campaign_session_8"), 1);
    EXPECT_EQ(a.lastParams.at("load_level_first_time"), "param=3_66");
}

TEST_F(LevelSceneManagerTest, NoCampaignEventsBeyondThirtyOrOnTheSameDay) {
    // The root's first frame adds a session, so day 31 and session 32 are reported; both lie past
    // the limit of 30.
    Saved().UserActiveDay = 31;
    Saved().UserActiveSession = 31;
    pw::GameInfo::IsCampainDayChange = true;
    MakeSequencer();
    // Day 2 is within the limit, so only the cleared flag keeps its event away from the second
    // sequencer.
    Saved().UserActiveDay = 2;
    pw::GameInfo::IsCampainDayChange = false;
    LevelSceneManager::Create();
    host.Frame();
    for (const std::string& e : services.analytics->events) {
        // rfind with position 0 can match only at the start, so a result of 0 would mean that the
        // name begins with this prefix.
        EXPECT_NE(e.rfind("campaign_day_", 0), 0u) << e;
        EXPECT_NE(e.rfind("campaign_session_", 0), 0u) << e;
    }
}

TEST_F(LevelSceneManagerTest, EverySceneLoadHidesThePopupsAndReleasesUnusedContent) {
    static int releases = 0;
    // A static initializer registers the unloader once per process, even if the test is repeated.
    // The counter is static as well, because the engine may call the unloader after this test has
    // ended.
    static const bool counting = engine::Resources::AddUnloader([] {
        ++releases;
        return std::size_t{0};
    });
    ASSERT_TRUE(counting);
    auto* sequencer = MakeSequencer();
    // Making the root and the sequencer may already have moved both counters, so only the
    // differences from here on are checked.
    const int hidden = services.popups->hideAll;
    const int released = releases;
    sequencer->LoadNextLevel();
    EXPECT_EQ(releases, released) << "the previous level is still loaded";
    Loaded();
    EXPECT_EQ(services.popups->hideAll, hidden + 1);
    EXPECT_EQ(releases, released + 1);
    // Such a load still hides the popups, but the release count stays where it was: releasing goes
    // with the loads the sequencer asks for.
    rt.LoadScene("Level3");  // a load the sequencer did not ask for
    Loaded();
    EXPECT_EQ(services.popups->hideAll, hidden + 2);
    EXPECT_EQ(releases, released + 1);
}

// From LevelStartCheckInternet (one-based) on, a failed reachability test opens
// the no-connection popup in the same frame.
TEST_F(LevelSceneManagerTest, TheNetworkCheckGatesPlayFromItsLevelOn) {
    // Number 2 is position 1, so position 0 can stay offline through the 30 frames below without a
    // popup.
    ConfigGame::LevelStartCheckInternet = 2;
    auto* sequencer = MakeSequencer();
    reachable = false;
    host.Frames(30);
    EXPECT_EQ(services.popups->noInternet, 0) << "the first level is never gated";

    sequencer->CalculateLevelCanGo(2);
    host.Frame();
    EXPECT_EQ(services.popups->noInternet, 1);
    EXPECT_TRUE(pw::GameInfo::IsLastestCheckNetworkFail);

    // Set by hand here. While it is true no second popup is stacked on the open one, even though
    // the network is still away.
    pw::GameInfo::IsPopupNoInternetShow = true;  // the popup is open: the check waits
    host.Frames(10);
    EXPECT_EQ(services.popups->noInternet, 1);
    pw::GameInfo::IsPopupNoInternetShow = false;
    reachable = true;
    host.Frame();
    EXPECT_EQ(services.popups->noInternet, 1);
    EXPECT_FALSE(pw::GameInfo::IsLastestCheckNetworkFail);
}

TEST_F(LevelSceneManagerTest, TheProbePageIsAskedForOnceAMinuteWhenReachabilityIsNotEnough) {
    ConfigGame::LevelStartCheckInternet = 1;
    // Reachability alone no longer settles the matter: the probe page has to answer too.
    ConfigGame::CheckOnlyInternetReachAbility = false;
    auto* sequencer = MakeSequencer();
    root->probePageUrl = "http://127.0.0.1:1/";  // nothing listens: "No Connection!"
    LogCapture log;
    // One second short of the interval nothing may have been asked yet; the 1.5 s below go half a
    // second past it.
    host.Seconds(sequencer->timeCheck() - 1.0);
    EXPECT_EQ(log.Count("No Connection!"), 0);
    host.Seconds(1.5);
    // The probe runs on a worker thread in real time, so advancing the host's clock alone does not
    // finish it.
    ASSERT_TRUE(WaitForProbe(*root));
    host.Frame();
    EXPECT_EQ(log.Count("No Connection!"), 1);
    EXPECT_TRUE(pw::GameInfo::IsLastestCheckInternetFail);
    // A lower bound, because the number of frames that pass during the wait is not fixed.
    EXPECT_GE(services.popups->noInternet, 1);
}

TEST_F(LevelSceneManagerTest, TheCheckOnDemandShowsThePopupsItNeeds) {
    ConfigGame::LevelStartCheckInternet = 2;
    auto* sequencer = MakeSequencer();
    // With the flag set the periodic check keeps quiet, so the counts below come from the direct
    // calls alone.
    pw::GameInfo::IsPopupNoInternetShow = true;  // the popup asks while it is open
    {
        LogCapture log;
        sequencer->CheckInternet();
        // The line shows the zero-based position, 0, and then the one-based level of the gate, 2.
        EXPECT_TRUE(log.Has("==> Check Internet: 0 2"));
        EXPECT_EQ(services.popups->noInternet, 0) << "below the gated level";
    }
    sequencer->CalculateLevelCanGo(3);
    reachable = false;
    sequencer->CheckInternet();
    EXPECT_EQ(services.popups->noInternet, 1);
    // Without reachability there is no point in asking for the page, so no loading popup appears
    // either.
    EXPECT_EQ(services.popups->showLoading, 0);

    reachable = true;
    ConfigGame::CheckOnlyInternetReachAbility = false;
    root->probePageUrl = "http://127.0.0.1:1/";
    sequencer->CheckInternet();
    EXPECT_EQ(services.popups->showLoading, 1);
    ASSERT_TRUE(WaitForProbe(*root));
    EXPECT_EQ(services.popups->hideLoading, 1) << "the probe's end hides it again";
}

TEST_F(LevelSceneManagerTest, TheNoConnectionPopupsOkChecksAgainAndOnlyTheNetworkBackLetsItGo) {
    ConfigGame::LevelStartCheckInternet = 2;
    auto* sequencer = MakeSequencer();
    // The game's own popups instead of the recording ones.
    auto* popups = root->gameObject().GetComponentInChildren<pw::PopupController>(true);
    ASSERT_NE(popups, nullptr);
    root->RegisterPopup(popups);
    pw::PopupNoInternet& notice = *popups->PopupNoInternet.Get();
    sequencer->CalculateLevelCanGo(2);
    reachable = false;
    host.Frames(2);
    ASSERT_TRUE(notice.isShown());
    // Away comes first: that press must leave the popup open, or the second round would have no
    // button to touch.
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "the network is back" : "the network is still away");
        EXPECT_TRUE(pw::GameInfo::IsPopupNoInternetShow) << "the periodic check waits";
        reachable = back;
        const engine::Vector2 ok = notice.BtnOk->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        // A press needs the finger down in one frame and up in a later one, both at the same point
        // of the button.
        host.TouchDown(ok);
        host.Frame();
        host.TouchUp(ok);
        host.Frame();
        EXPECT_EQ(notice.isShown(), !back);
        EXPECT_EQ(pw::GameInfo::IsPopupNoInternetShow, !back);
        // Gives the periodic check time to act: it must not reopen the popup once the network is
        // back, nor close it while it is away.
        host.Frames(30);
        EXPECT_EQ(notice.isShown(), !back) << "the periodic check agrees";
    }
}

TEST_F(LevelSceneManagerTest, WithoutARootItStillSequences) {
    auto* sequencer = MakeSequencer(false);
    // With no HUD, popups or analytics to reach, the step must still store the position and load
    // the scene.
    sequencer->NextLevel();
    EXPECT_EQ(Loaded(), "Level2");
    EXPECT_EQ(User().CurrentLevel(), 1);
}

}  // namespace
