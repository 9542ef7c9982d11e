// The small popups: the rate popup's stars, the settings switches, the consent
// notice and game time, the debug panel and its switches, and Escape on the
// topmost popup.
#include "meta/PopupFixture.h"

#include "common/ANALYTIC_EVENT.h"
#include "data/ISCONST.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/CanvasGroup.h"
#include "level/Vibrator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "meta/Box5Star.h"
#include "meta/PopupAlert.h"
#include "meta/PopupDebug.h"
#include "meta/PopupGDPR.h"
#include "meta/PopupLoading.h"
#include "meta/PopupRate.h"
#include "meta/PopupSetting.h"
#include "meta/PopupTutorial.h"
#include "meta/StarRate.h"
#include "meta/ToggleSetting.h"

namespace pw::test {
namespace {

// Adds real touches to the popup fixture: the helpers find a control's place on the screen and
// drive the host frame by frame, so a test goes through hit testing and button wiring and does not
// call a handler directly.
class MinorPopupsTest : public PopupTest {
protected:
    // The build settings and the time scale are global and outlive the fixture, so what one test
    // sets would leak into the next. This body runs before the base's members are destroyed, so
    // the world is still there when the clock gets its normal pace back.
    ~MinorPopupsTest() override {
        ISCONST::ResetToDefaults();
        engine::Time::SetTimeScale(1.0f);
    }
    // A finger on the middle of `target`, as a player presses it.
    void Press(const engine::Component* target) {
        // A failed ASSERT returns from this helper only; the test that called it goes on and fails
        // at its own expectations.
        ASSERT_NE(target, nullptr);
        const engine::Vector2 at = target->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        // Down and up fall in separate frames, at one point measured before the touch. Each press
        // therefore lets two frames of the game run.
        host.TouchDown(at);
        host.Frame();
        host.TouchUp(at);
        host.Frame();
    }
    // Call it after the popup has been asked to show: the slot is followed without a null check,
    // and a press before that first frame would find no handler.
    template <class T>
    T& Shown(const engine::Ref<T>& slot) {
        host.Frame();  // the first frame wires the buttons
        return *slot.Get();
    }
    // This is the recorder's own list, not a copy, so Events().clear() starts a new record.
    std::vector<std::string>& Events() { return world.Analytics().events; }
    // Writes the row in the order of ArrStar, so a gap or a wrong star shows up where a bare count
    // would hide it: the first three lit give "***..".
    static std::string Lit(const Box5Star& box) {
        std::string lit;
        for (const auto& star : box.ArrStar) lit += star->isLit() ? '*' : '.';
        return lit;
    }
};

TEST_F(MinorPopupsTest, EachStarPressedLightsTheStarsUpToItAndRateSubmitsThatManyAndOpensTheStore) {
    struct Case {
        std::vector<int> presses;
        std::string lit;
    };
    // Presses are numbered from 1. The two-press rows show that the last press decides, not the
    // highest or the sum: 5 then 2 leaves "**...", 1 then 4 leaves "****.".
    const Case cases[] = {
        {{1}, "*...."}, {{2}, "**..."}, {{3}, "***.."}, {{4}, "****."}, {{5}, "*****"}, {{5, 2}, "**..."}, {{1, 4}, "****."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        Events().clear();
        world.root->links.clear();
        // The round before ended in a submit that set this flag. Without the reset, the check for
        // HasRate further down would pass even if this round's submit did nothing.
        DataManager::Instance().SettingData().SetHasRate(false);
        world.controller->ShowRatePopup();
        PopupRate& rate = Shown(world.controller->PopupRate);
        Box5Star& box = *rate.Box5Star.Get();
        EXPECT_EQ(Lit(box), ".....") << "every show starts unlit";
        for (int star : c.presses) Press(box.ArrStar[static_cast<std::size_t>(star - 1)].Get());
        EXPECT_EQ(Lit(box), c.lit);
        // The expected count comes from the case's text and not from the box, so GetNumStar and
        // the submitted event are checked against something independent: "****." gives 4.
        const int count = static_cast<int>(std::count(c.lit.begin(), c.lit.end(), '*'));
        EXPECT_EQ(box.GetNumStar(), count);

        Press(rate.BtnRate.Get());
        EXPECT_FALSE(rate.isShown());
        EXPECT_TRUE(DataManager::Instance().SettingData().HasRate());
        EXPECT_EQ(world.root->links, std::vector<std::string>{"store"});
        EXPECT_EQ(Events(), (std::vector<std::string>{"rate_show rate_position=0",
                                                      "rate_submit rate_star=" + std::to_string(count)}));
    }
}

TEST_F(MinorPopupsTest, ClosingTheRatePopupSaysNotNowWithoutRatingOrOpeningTheStore) {
    // The level set here comes back as rate_position=6 in the event, which ties the reported
    // position to the user record.
    User().SetCurrentLevel(6);
    world.controller->ShowRatePopup();
    PopupRate& rate = Shown(world.controller->PopupRate);
    // A star is lit before closing, so the test shows that chosen stars alone submit nothing.
    Press(rate.Box5Star->ArrStar[2].Get());
    Press(rate.BtnClose.Get());
    EXPECT_FALSE(rate.isShown());
    EXPECT_FALSE(DataManager::Instance().SettingData().HasRate());
    EXPECT_TRUE(world.root->links.empty());
    EXPECT_EQ(Events(), (std::vector<std::string>{"rate_show rate_position=6", "rate_not_now"}));
}

TEST_F(MinorPopupsTest, EachSwitchIsOnWhileItsSettingIsOffAndTwoPressesReturnTheStoreToItsFirstText) {
    struct Case {
        const char* name;
        // A pointer to member, so one loop body can pick each switch out of the same popup.
        engine::Ref<ToggleSetting> PopupSetting::*toggle;
        const char* event;
    };
    const Case cases[] = {{"music", &PopupSetting::ToggleMusic, ANALYTIC_EVENT::SETTING_MUSIC},
                          {"sound", &PopupSetting::ToggleSound, ANALYTIC_EVENT::SETTING_SOUND},
                          {"vibration", &PopupSetting::ToggleVibration, ANALYTIC_EVENT::SETTING_VIBRATE}};
    // Sound and music start on, vibration off: the switches start off, off, on.
    ASSERT_TRUE(world.controller->ShowSettingPopup());
    PopupSetting& popup = Shown(world.controller->PopupSetting);
    int heard = 0;
    // Added once for the whole test. The lambda holds the counter by reference, so setting it to 0
    // in a case is enough to count that case's changes alone.
    DataManager::Instance().OnSettingChangeCallback.Add([&heard] { ++heard; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToggleSetting& toggle = *(popup.*c.toggle).Get();
        // Looks up the last child again at each call. The name check below fails if another child
        // is ever added after the background, before any colour is compared with the wrong image.
        auto background = [&] {
            return toggle.transform().GetChild(toggle.transform().childCount() - 1)->gameObject().GetComponent<engine::Image>();
        };
        ASSERT_EQ(background()->gameObject().name(), ToggleSetting::BACKGROUND);
        // Switch and setting are opposites. With sound on, the setting is true, the switch is off
        // and the background has alpha 1; after one press the setting is false, the switch is on
        // and the alpha is 0.
        const bool setting = toggle.SettingValue();
        EXPECT_EQ(toggle.toggle()->isOn(), !setting);
        EXPECT_FLOAT_EQ(background()->color.a, setting ? 1.0f : 0.0f);

        // The stored text itself is compared, not a field in memory, so the test sees both that a
        // press writes at once and that two presses restore each character of the record.
        const std::string first = engine::KeyValueStore::Default().GetString("SettingData");
        Events().clear();
        heard = 0;
        Press(toggle.toggle());
        EXPECT_EQ(toggle.SettingValue(), !setting);
        EXPECT_EQ(toggle.toggle()->isOn(), setting);
        EXPECT_FLOAT_EQ(background()->color.a, setting ? 0.0f : 1.0f);
        EXPECT_NE(engine::KeyValueStore::Default().GetString("SettingData"), first) << "saved at once";
        EXPECT_EQ(heard, 1) << "the audio player hears it at once";
        Press(toggle.toggle());
        EXPECT_EQ(engine::KeyValueStore::Default().GetString("SettingData"), first);
        // The event carries the new setting, not the switch's state: a setting that was on reports
        // 0 after the first press and 1 after the second.
        EXPECT_EQ(Events(), (std::vector<std::string>{std::string(c.event) + " value=" + (setting ? "0" : "1"),
                                                      std::string(c.event) + " value=" + (setting ? "1" : "0")}));
    }
}

TEST_F(MinorPopupsTest, TheDeviceBuzzesOnlyWhileTheVibrationSwitchIsOff) {
    engine::RecordingVibration device;
    // The backend is global and keeps a pointer to this local object, so it has to be taken out
    // again before the test returns.
    engine::Vibration::SetBackend(&device);
    world.controller->ShowSettingPopup();
    PopupSetting& popup = Shown(world.controller->PopupSetting);
    engine::Toggle& vibration = *popup.ToggleVibration->toggle();
    std::vector<bool> buzzed;
    // Each round tries to buzz first and presses afterwards, so the three rounds see the switch
    // on, off and on again.
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE("switch " + std::string(vibration.isOn() ? "on" : "off"));
        const std::size_t before = device.requests.size();
        EXPECT_EQ(Vibrator::Vibrate(200), !vibration.isOn());
        // Judged by whether the device received a request, apart from the value that Vibrate
        // returned.
        buzzed.push_back(device.requests.size() > before);
        Press(&vibration);
    }
    engine::Vibration::SetBackend(nullptr);
    // Vibration starts off, so the switch starts on.
    EXPECT_EQ(buzzed, (std::vector<bool>{false, true, false}));
    // One request in three rounds, with the 200 passed on unchanged.
    EXPECT_EQ(device.requests, std::vector<int>{200});
    EXPECT_FALSE(engine::Vibration::Vibrate(200)) << "no device: nothing buzzes";
}

TEST_F(MinorPopupsTest, TheConsentStopsGameTimeWhileItShowsAndGivesBackThePaceItHad) {
    struct Case {
        const char* name;
        float before;
        bool accept;  // else every popup is hidden at once, as a scene load does
    };
    // The second case starts at 0.5 on purpose: a popup that simply set the scale to 1 on hiding
    // would pass the first case and fail here.
    for (const Case& c : {Case{"accepted", 1.0f, true}, Case{"hidden at a scene load", 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        Events().clear();
        // The first case leaves the consent accepted, so it has to be withdrawn for the second to
        // mean anything.
        User().SetIsAcceptGDPR(false);
        engine::Time::SetTimeScale(c.before);
        ASSERT_TRUE(world.controller->ShowGDPRPopup());
        PopupGDPR& consent = Shown(world.controller->PopupGDPR);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        // Frames keep running while the scaled clock stands still, so after 30 of them the time
        // must be the very same number.
        const double stoppedAt = engine::Time::time();
        host.Frames(30);
        EXPECT_DOUBLE_EQ(engine::Time::time(), stoppedAt);
        if (c.accept) {
            Press(consent.BtnAccpet.Get());
        } else {
            world.controller->HideAll();
        }
        EXPECT_FALSE(consent.isShown());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.before);
        EXPECT_EQ(User().IsAcceptGDPR(), c.accept);
        EXPECT_EQ(world.controller->PopupTutorial->isShown(), c.accept) << "accepting opens the tutorial card";
        EXPECT_EQ(Events(), c.accept ? std::vector<std::string>{"general_accept_gdpr"} : std::vector<std::string>{});
        // Accepting leaves the tutorial card up; it is put away so that the next case begins with
        // no popup showing.
        world.controller->HideAll();
    }
}

TEST_F(MinorPopupsTest, TheConsentsLinksOpenThePagesOfTheBuildSettings) {
    // These are static settings, written before the popup shows and put back by the fixture's
    // destructor.
    ISCONST::General::LinkPolicy = "https://example.org/privacy";
    ISCONST::General::LinkTermAndService = "https://example.org/terms";
    world.controller->ShowGDPRPopup();
    PopupGDPR& consent = Shown(world.controller->PopupGDPR);
    Press(consent.BtnPrivacyPolicy.Get());
    Press(consent.BtnTermsOfService.Get());
    // The list keeps the order of the presses, so swapped buttons would fail too.
    EXPECT_EQ(world.root->links, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
    EXPECT_TRUE(consent.isShown()) << "only accepting lets it go";
}

TEST_F(MinorPopupsTest, TheDebugPanelShowsOnlyWithBothDebugSwitches) {
    // Of the four pairs only the last, with both switches set, may show the panel; the
    // controller's return value has to agree with what is on screen.
    for (bool debug : {false, true}) {
        for (bool button : {false, true}) {
            SCOPED_TRACE(std::string(debug ? "debug" : "-") + (button ? " button" : " -"));
            ISCONST::Debugging::EnableDebug = debug;
            ISCONST::Debugging::EnableButtonDebug = button;
            const bool shown = world.controller->ShowDebugPopup();
            EXPECT_EQ(shown, debug && button);
            EXPECT_EQ(world.controller->PopupDebug->isShown(), debug && button);
            world.controller->PopupDebug->Show();  // asked directly, it refuses the same way
            EXPECT_EQ(world.controller->PopupDebug->isShown(), debug && button);
            world.controller->HideAll();
        }
    }
}

TEST_F(MinorPopupsTest, TheDebugPanelsButtonsMoveLevelKeysGemsAndOnlyAWholeNumberGoesToALevel) {
    ISCONST::Debugging::EnableDebug = ISCONST::Debugging::EnableButtonDebug = true;
    // The record counts levels from 0 and the field shows them from 1: 4 is shown as 5. Up, up and
    // down then go 5, 6, 7, 6.
    User().SetCurrentLevel(4);
    User().SetGem(1500);
    ASSERT_TRUE(world.controller->ShowDebugPopup());
    PopupDebug& debug = Shown(world.controller->PopupDebug);
    EXPECT_EQ(TextOf(debug.InputLevel), "5");
    Press(debug.BtnLevelUp.Get());
    Press(debug.BtnLevelUp.Get());
    Press(debug.BtnLevelDown.Get());
    EXPECT_EQ(TextOf(debug.InputLevel), "6");
    Press(debug.BtnAddKey.Get());
    EXPECT_EQ(User().Key(), 1);
    Press(debug.BtnSubKey.Get());
    Press(debug.BtnSubKey.Get());
    EXPECT_EQ(User().Key(), 0) << "never below none";
    // One press adds 1000, taking 1500 to 2500; the three presses after it must end at exactly 0
    // and not at a negative total.
    Press(debug.BtnAddGem.Get());
    EXPECT_EQ(User().Gem(), 2500);
    Press(debug.BtnDiffGem.Get());
    Press(debug.BtnDiffGem.Get());
    Press(debug.BtnDiffGem.Get());
    EXPECT_EQ(User().Gem(), 0) << "never below none";

    // Begins with a valid number on purpose: a parser that stops at the first letter would read 6
    // and leave for that level.
    debug.InputLevel->text = "6a";
    engine::LogCapture log;
    Press(debug.BtnGoto.Get());
    EXPECT_TRUE(debug.isShown());
    EXPECT_TRUE(sequencer.gotos.empty());
    EXPECT_EQ(log.Count("PopupDebug: \"6a\" is not a level number"), 1);
    debug.InputLevel->text = "6";
    Press(debug.BtnGoto.Get());
    EXPECT_FALSE(debug.isShown());
    // The sequencer gets the number as typed, counted from 1, with nothing subtracted.
    EXPECT_EQ(sequencer.gotos, std::vector<int>{6});
}

TEST_F(MinorPopupsTest, TheBusyIndicatorGoesAfterTenSecondsCountedFromItsLastShowEvenWithGameTimeStopped) {
    PopupBase& busy = *world.controller->PopupLoading.Get();
    world.controller->ShowLoadingPopup();
    host.Seconds(6.0);
    // The checks below come 6 + TIMEOUT - 0.5 and then 6 + TIMEOUT + 0.5 seconds after the first
    // show. The popup still being up at the earlier one proves that this call restarted the wait.
    world.controller->ShowLoadingPopup();  // a second test starts the wait again
    // With the scale at 0 no game time passes, so a timeout counted on the scaled clock would
    // leave the indicator up for good.
    engine::Time::SetTimeScale(0.0f);
    host.Seconds(PopupLoading::TIMEOUT - 0.5);
    EXPECT_TRUE(busy.isShown());
    host.Seconds(1.0);
    EXPECT_FALSE(busy.isShown());
    world.controller->ShowLoadingPopup();
    world.controller->HideLoadingPopup();
    EXPECT_FALSE(busy.isShown()) << "whoever ends the test hides it earlier";
}

TEST_F(MinorPopupsTest, EscapeClosesOnlyTheTopmostPopupAndLeavesTheConsentUp) {
    world.controller->ShowSettingPopup();
    world.controller->ShowAlert("Ads not ready, please try again later!");
    PopupAlert& alert = Shown(world.controller->PopupAlert);
    EXPECT_EQ(TextOf(alert.DescText), "Ads not ready, please try again later!");
    // The alert was shown last, so it is on top, and closing works back from the latest popup to
    // the earliest.
    EXPECT_EQ(world.controller->TopPopup(), &alert);

    EXPECT_TRUE(world.controller->CloseTopPopup());
    EXPECT_FALSE(alert.isShown());
    EXPECT_TRUE(world.controller->PopupSetting->isShown()) << "the one under it stays";
    EXPECT_TRUE(world.controller->CloseTopPopup());
    EXPECT_FALSE(world.controller->PopupSetting->isShown());
    EXPECT_FALSE(world.controller->CloseTopPopup()) << "none is open";

    world.controller->ShowGDPRPopup();
    host.Frame();
    // True means that a popup was there to take the key, not that one closed: the consent answers
    // true and stays, while the call with none open answered false.
    EXPECT_TRUE(world.controller->CloseTopPopup());
    EXPECT_TRUE(world.controller->PopupGDPR->isShown()) << "consent is given by its own button only";
}

}  // namespace
}  // namespace pw::test
