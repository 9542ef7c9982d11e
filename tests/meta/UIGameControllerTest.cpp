// The HUD over the screens of the game: which buttons each state shows, the
// debug button behind its two switches, the key flying into the key box, and
// the buttons' actions.
#include "meta/HudFixture.h"

#include <algorithm>

#include "common/CONST.h"
#include "data/ISCONST.h"
#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/KeyBox.h"
#include "meta/Stages.h"

namespace pw::test {
namespace {

class UIGameControllerTest : public ::testing::Test {
protected:
    UIGameControllerTest() {
        ConfigGame::ResetToDefaults();
        // The HUD is built after the configuration is reset, and one frame then lets it start
        // before a test touches it.
        hudWorld.Build(&sequencer);
        host.Frame();
    }
    // These values belong to the whole process. Left changed, they would alter the HUD of
    // whichever test runs next.
    ~UIGameControllerTest() override {
        ConfigGame::ResetToDefaults();
        ISCONST::Debugging::EnableDebug = false;
        ISCONST::Debugging::EnableButtonDebug = false;
    }
    UIGameController& Hud() { return *hudWorld.hud; }
    // Looks at the whole chain of parents, so a button under a hidden group counts as hidden, and
    // so does a reference that is not set.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    bool GroupShown() { return Hud().levelGroup && Hud().levelGroup->activeInHierarchy(); }
    KeyBox& Box() { return *Hud().keyBox.Get(); }
    // Counts the slots of the key box that can be seen, not the keys the player holds: with four
    // keys held it still gives 3.
    int KeysShown() {
        int n = 0;
        for (const auto& key : Box().keys) n += key && key->activeInHierarchy() ? 1 : 0;
        return n;
    }

    UserData& User() { return DataManager::Instance().UserData(); }
    SaveGameData& Saved() { return DataManager::Instance().SaveGameData(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }

    FreshData data;  // first: the records exist before anything reads them
    // Members are built in this order and destroyed in reverse: the host needs the runtime, and
    // the HUD world must be gone before the runtime it lives in.
    engine::Runtime rt;
    engine::HeadlessHost host{rt};
    StandInSequencer sequencer;
    HudWorld hudWorld;
};

TEST_F(UIGameControllerTest, EachStateShowsItsOwnButtons) {
    struct Case {
        const char* name;
        int level;  // zero-based, against LevelForShowHome (5)
        std::function<void(UIGameController&)> enter;
        bool setting, replay, home, title;
    };
    const auto playing = [](UIGameController& h) { h.SetUIOnPlaying(); };
    // The first three cases use level 7, above the home level, so a hidden home or replay button
    // is the work of the state and not of the level. Levels 4 and 5 are the two sides of the
    // limit.
    const Case cases[] = {
        {"lobby", 7, [](UIGameController& h) { h.SetUIOnLobby(); }, true, false, false, false},
        {"coming soon", 7, [](UIGameController& h) { h.SetUIComingSoon(); }, false, false, true, false},
        {"won level", 7, [](UIGameController& h) { h.SetUIOnWin(); }, false, false, false, false},
        {"playing below the home level", 4, playing, true, false, false, true},
        {"playing from the home level on", 5, playing, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().SetCurrentLevel(c.level);
        // From a state that shows everything, so each hidden button was hidden by the state.
        for (auto* b : {&Hud().BtnSetting, &Hud().BtnReplay, &Hud().BtnHome}) (*b)->gameObject().SetActive(true);
        Hud().levelGroup->SetActive(true);
        c.enter(Hud());
        // Waits out the delay and the pop, with a tenth of a second to spare, so the buttons are
        // read at rest and not halfway in.
        host.Seconds(UIGameController::ENTRY_DELAY + UIGameController::BUTTON_POP_TIME + 0.1);
        EXPECT_EQ(Shown(Hud().BtnSetting), c.setting);
        EXPECT_EQ(Shown(Hud().BtnReplay), c.replay);
        EXPECT_EQ(Shown(Hud().BtnHome), c.home);
        EXPECT_EQ(GroupShown(), c.title);
        // The tutorial state changes none of it.
        Hud().SetUIOnTutorial();
        host.Frame();
        EXPECT_EQ(Shown(Hud().BtnSetting), c.setting);
        EXPECT_EQ(Shown(Hud().BtnHome), c.home);
        EXPECT_EQ(GroupShown(), c.title);
    }
}

TEST_F(UIGameControllerTest, ALevelStartHidesTheButtonsThenBouncesThemInWithTheTitle) {
    // Levels are stored from zero, so the stored 6 is shown as "Level 7".
    User().SetCurrentLevel(6);
    Hud().SetUIOnLobby();
    Hud().SetUIOnPlaying();
    EXPECT_EQ(TextOf(Hud().LevelTitle), "Level 7");
    host.Frames(2);
    EXPECT_FALSE(Shown(Hud().BtnSetting)) << "hidden at the end of the first frame";
    EXPECT_FALSE(GroupShown());
    // The delay alone, without the pop time, lands the check inside the animation, where the scale
    // lies between its starting value and 1.
    host.Seconds(UIGameController::ENTRY_DELAY);
    ASSERT_TRUE(Shown(Hud().BtnSetting));
    const float popping = Hud().BtnSetting->transform().localScale().x;
    EXPECT_GE(popping, UIGameController::BUTTON_POP_SCALE);
    EXPECT_LT(popping, 1.0f);
    // The small margin takes the animation past its end, where the scale must be exactly 1 and not
    // merely close.
    host.Seconds(UIGameController::BUTTON_POP_TIME + 0.05);
    EXPECT_FLOAT_EQ(Hud().BtnSetting->transform().localScale().x, 1.0f);
    EXPECT_TRUE(Shown(Hud().BtnHome));
    EXPECT_TRUE(GroupShown());
}

TEST_F(UIGameControllerTest, TheDebugButtonNeedsBothDebugSwitches) {
    // The two bits run through the four combinations: 0 has both switches off, 1 only debug, 2
    // only the button, and 3 both, which is the one case that shows it.
    for (int bits = 0; bits < 4; ++bits) {
        const bool debug = bits & 1, button = bits & 2;
        SCOPED_TRACE(std::string("debug ") + (debug ? "on" : "off") + ", button " + (button ? "on" : "off"));
        ISCONST::Debugging::EnableDebug = debug;
        ISCONST::Debugging::EnableButtonDebug = button;
        // A new HUD for each combination, built after the switches are set, because the fixture's
        // own HUD was started before them.
        UIGameController* hud = HudLayout::Build(&hudWorld.root->transform());
        host.Frame();
        EXPECT_EQ(Shown(hud->BtnDebug), debug && button);
        // Removed at once, so that no earlier HUD is left in the world when the next one is built.
        engine::DestroyImmediate(&hud->gameObject());
    }
}

TEST_F(UIGameControllerTest, TheHudRegistersWithTheRootAndOffersTheUpdateOnlyToAnOlderBuild) {
    EXPECT_EQ(hudWorld.hudRoot->Hud(), &Hud());
    // The cast gives both sides the same interface type, so the same object is compared through
    // the same kind of pointer.
    EXPECT_EQ(hudWorld.hudRoot->KeyFlight(), static_cast<IKeyFlight*>(Hud().keyBox.Get())) << "the key box takes the flights";
    // One below, equal and one above: an equal version must stay silent, so the comparison has to
    // be strict.
    for (int remote : {CONST::VERSION_CODE - 1, CONST::VERSION_CODE, CONST::VERSION_CODE + 1}) {
        SCOPED_TRACE("remote version " + std::to_string(remote));
        ConfigGame::LastestVersionCode = remote;
        engine::LogCapture log;
        UIGameController* hud = HudLayout::Build(&hudWorld.root->transform());
        host.Frame();
        EXPECT_EQ(log.CountContaining("A newer version is out"), 0) << "not before it serves a screen";
        hud->SetUIOnLobby();
        // A second screen follows at once, to show that the message comes with the first one and
        // is not repeated.
        hud->SetUIOnPlaying();
        EXPECT_EQ(log.CountContaining("A newer version is out"), remote > CONST::VERSION_CODE ? 1 : 0) << "once";
        engine::DestroyImmediate(&hud->gameObject());
    }
}

TEST_F(UIGameControllerTest, TheFirstScreenTheHudServesEndsTheFirstTimePlaying) {
    EXPECT_TRUE(User().IsFirstTimePlaying()) << "the boot alone does not count";
    Hud().SetUIOnLobby();
    EXPECT_FALSE(User().IsFirstTimePlaying());
}

TEST_F(UIGameControllerTest, HomeAndReplayStartTheLevelAgainFromItsFirstBoard) {
    // Any board but the first will do here; starting at 0 would let the test pass without a reset.
    Saved().currentStage = 2;
    Hud().OnReplay();
    EXPECT_EQ(Saved().currentStage, 0);
    EXPECT_EQ(sequencer.replays, 1);
    EXPECT_EQ(sequencer.loads, 1);
    // A scene has to be registered before it can be loaded. An empty one is enough here, and one
    // that exists already is left alone.
    if (!engine::SceneManager::Exists(UIGameController::LOBBY_SCENE))
        engine::SceneManager::Register(UIGameController::LOBBY_SCENE, [](engine::Scene&) {});
    Saved().currentStage = 1;
    Hud().OnHome();
    EXPECT_EQ(Saved().currentStage, 0);
    // The stage is reset during the call, but the change of scene is read a frame later.
    host.Frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), UIGameController::LOBBY_SCENE);
}

TEST_F(UIGameControllerTest, TheAdvertisementButtonCannotBePressedWhileItsAdvertisementLoads) {
    engine::Button* skip = PopupKit::CreateButton(&Hud().transform(), "Skip", {}, {100.0f, 100.0f},
                                                  engine::Color::white());
    Hud().StartLoadingWatchRewardAd();  // no button yet: nothing to do
    // The HUD does not own a skip button of its own here: it acts on whichever button was handed
    // to it last, and loading switches that one off and on.
    Hud().SetButtonAdsTrigger(skip);
    Hud().StartLoadingWatchRewardAd();
    EXPECT_FALSE(skip->IsInteractable());
    Hud().StopLoadingWatchRewardAd();
    EXPECT_TRUE(skip->IsInteractable());
}

TEST_F(UIGameControllerTest, TheWonStateDropsAWaitingRewardAndReportsTheNextLevel) {
    User().SetCurrentLevel(3);
    Hud().SetUIOnWin();
    EXPECT_EQ(hudWorld.hudAds->resets, 1);
    const auto& events = hudWorld.Analytics().events;
    // With the stored level at 3 the event carries 4. Other events may stand beside it, but this
    // one must appear exactly once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "gameplay_next level_name=4"), 1);
}

TEST_F(UIGameControllerTest, TheBannerAndItsPanelAreTakenOffTheScreen) {
    // Without this check the test would also pass if the panel had been hidden from the start.
    ASSERT_TRUE(hudWorld.hudRoot->bannerPanel->activeSelf());
    Hud().InitBannerAd();
    EXPECT_EQ(hudWorld.hudAds->bannerHides, 1);
    EXPECT_FALSE(hudWorld.hudRoot->bannerPanel->activeSelf());
}

TEST_F(UIGameControllerTest, AFirstRewardedAdvertisementIsAskedForOnceTheAdsAreReady) {
    // Several frames without an advertisement to be had must leave the flag off. Once the mode
    // changes, a single frame is enough, so the HUD keeps asking until the ads are ready.
    host.Frames(3);
    EXPECT_FALSE(Hud().isLoadRewardFirstTime());
    hudWorld.Ads().mode = StandInAds::Mode::GrantLater;
    host.Frame();
    EXPECT_TRUE(Hud().isLoadRewardFirstTime());
}

// --- The key box.

class KeyFlightTest : public UIGameControllerTest {
protected:
    // The flight starts at a place in the world but is drawn on the screen, so it needs a camera
    // to convert the point. Tests that leave this out get the path without a flight.
    void AddCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        go->transform().SetPosition({0.0f, 0.0f, -10.0f});
    }
    // The key is counted first, as the pickup does, then flies.
    void Collect(engine::Vector3 from) {
        User().SetKey(User().Key() + 1);
        hudWorld.hudRoot->KeyFlight()->RunGetKeyAnimationFrom(from);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(KeyFlightTest, AKeyFliesFromWhereItWasTakenIntoTheNextFreeSlot) {
    AddCamera();
    // Goes one past the three slots: with three keys held, the fourth has no free slot and tells
    // the count apart from the number of slots shown.
    for (int held = 0; held < 4; ++held) {
        SCOPED_TRACE(std::to_string(held) + " keys held before");
        User().SetKey(held);
        // Entering the state after the count is set makes the box start from the keys held before
        // this one.
        Hud().SetUIOnPlaying();
        host.Frame();
        const engine::Vector3 from{1.5f, -2.0f, 0.0f};
        Collect(from);
        const int n = held + 1;
        ASSERT_EQ(Box().flyingKeys(), 1);
        engine::Transform* flying = Hud().transform().Find("IconKey");
        ASSERT_NE(flying, nullptr) << "the flying key is a child of the HUD";
        engine::GameObject* icon = &flying->gameObject();
        const engine::Ref<engine::GameObject> iconRef(icon);  // taken while it lives: it is destroyed on landing
        // The expected start is worked out with the same camera the HUD uses, and a difference of
        // up to one unit is allowed below.
        const engine::Vector2 start = camera->WorldToScreenPoint(from.xy());
        EXPECT_NEAR(icon->transform().position().x, start.x, 1.0f);
        EXPECT_NEAR(icon->transform().position().y, start.y, 1.0f);
        EXPECT_EQ(KeysShown(), std::min(held, 3)) << "the box shows the keys held before this one";

        // The key first flies and then grows in its slot, so both times must pass before its scale
        // can be 1.
        host.Seconds(KeyBox::FLIGHT_TIME + KeyBox::KEY_TIME + 0.05);
        EXPECT_EQ(Box().flyingKeys(), 0);
        EXPECT_FALSE(iconRef) << "the flying key is gone on landing";
        // The number goes on counting past the slots: after the fourth key it is 4, while three
        // keys are shown.
        EXPECT_EQ(Box().numberKey, n);
        EXPECT_EQ(KeysShown(), std::min(n, 3)) << "a fourth key lands in the third slot";
        EXPECT_FLOAT_EQ(Box().GetKey(n)->transform().localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(Box().alpha(), 1.0f);
        host.Seconds(KeyBox::LINGER + KeyBox::FADE_TIME + 0.05);
        EXPECT_FLOAT_EQ(Box().alpha(), 0.0f) << "the box fades out after a while";
    }
}

TEST_F(KeyFlightTest, WithoutACameraTheBoxShowsTheNewKeyAtOnce) {
    User().SetKey(1);
    Hud().SetUIOnPlaying();
    host.Frame();
    Collect({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Box().flyingKeys(), 0);
    EXPECT_EQ(Box().numberKey, 2);
    // The key is counted at once, but the box still needs its fade before it is fully visible.
    host.Seconds(KeyBox::FADE_TIME);
    EXPECT_EQ(KeysShown(), 2);
    EXPECT_FLOAT_EQ(Box().alpha(), 1.0f);
}

TEST_F(KeyFlightTest, TheSlotsAreCountedFromOneAndEveryIndexGivesOneOfTheThree) {
    const struct {
        // The slot is the index less one, held between 0 and 2: 2 gives slot 1, -2 gives slot 0
        // and 9 gives slot 2.
        int index, slot;
    } cases[] = {{-2, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {9, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Box().GetKey(c.index), Box().keys[static_cast<std::size_t>(c.slot)].Get()) << "index " << c.index;
    }
    // Using a key shrinks it to nothing over time, whereas Reset brings back its full size at
    // once, with no frame in between.
    Box().UseKey(2);
    host.Seconds(KeyBox::KEY_TIME + 0.05);
    EXPECT_FLOAT_EQ(Box().GetKey(2)->transform().localScale().x, 0.0f);
    Box().Reset();
    EXPECT_FLOAT_EQ(Box().GetKey(2)->transform().localScale().x, 1.0f);
}

TEST_F(UIGameControllerTest, AStageMarkOutsideTheRowChangesNothing) {
    Stages& stages = *Hud().stages();
    stages.SetCount(3);
    // With three marks the valid stages are 0 to 2, so 3 is the first one past the end and -1 the
    // last one before the start.
    for (int stage : {-1, 3, 7}) Hud().UpdateStage(stage);
    host.Seconds(Stages::SHOW_TIME + 0.05);
    EXPECT_EQ(stages.shownCount(), 0);
    Hud().UpdateStage(2);
    host.Seconds(Stages::SHOW_TIME + 0.05);
    // The count is of marks shown, not of the highest stage reached: marking stage 2 alone gives
    // 1.
    EXPECT_EQ(stages.shownCount(), 1);
    EXPECT_FLOAT_EQ(stages.stages[2]->transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace pw::test
