// The sound player: music against the settings, the click throttle, looping effects.
#include <gtest/gtest.h>

#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/TempDir.h"
#include "level/AudioController.h"
#include "level/DataResources.h"

using namespace engine;
using pw::AudioController;
using pw::DataManager;
using AUDIO = pw::DATA_RESOURCES::AUDIO;

namespace {

// Gives each test a fresh player on its own object and a silent backend whose timeline records
// every start. The tests never hear sound: they move simulated time on and count the starts logged
// under a clip name.
class AudioControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::GameStartup::Run({.stages = pw::StartupStage::Data, .dataDir = tmp.path()});
        ASSERT_TRUE(AudioClip::Exists(AUDIO::CLICK)) << "the synthesised sounds are found (PLANKWALK_GENERATED_ASSETS)";
        audio = GameObject::Create("Audio")->AddComponent<AudioController>();
        rt.Tick(0.01);  // first frame: the settings listener
        // Anything the setup and first frame started is wiped, so the counts below begin at zero
        // for each test.
        timeline().ClearTimeline();
    }
    void TearDown() override {
        // The player goes before Shutdown ends the data stage, since it listens to the settings
        // held there.
        if (audio) DestroyImmediate(&audio->gameObject());
        pw::GameStartup::Shutdown();
    }
    NullAudioBackend& timeline() { return AudioSystem::Get().nullBackend(); }
    int Starts(const char* name) { return timeline().StartCount(name); }
    // Time moves in 0.01 s steps, so a wait of 0.05 s is five ticks and timed starts land to about
    // that grain.
    void Wait(double seconds) { rt.Advance(seconds, 0.01); }

    testing_fs::TempDir tmp;
    Runtime rt;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, UnknownNamesDoNothingAndLeaveTheThrottleAlone) {
    // A name without a clip must not arm the click throttle. If it did, the real click that
    // follows at once would be dropped and the count below would stay 0.
    audio->PlayOneShot("Bridge_Sound/no such sound", 1.0f);
    EXPECT_FALSE(audio->haveOtherSoundPlay());
    EXPECT_FALSE(audio->CheckClipExist("../../etc/passwd"));
    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.1);
    EXPECT_EQ(Starts(AUDIO::CLICK), 1);
    EXPECT_EQ(audio->AudioClips.size(), 1u);
}

TEST_F(AudioControllerTest, AClickSoonAfterAnotherEffectIsDroppedALaterOnePlaysLate) {
    audio->PlayOneShot(AUDIO::COLLECT_COIN, 1.0f);
    Wait(0.03);
    // At 0.03 s after the coin the click is refused outright, not postponed: 0.2 s later it still
    // has no start.
    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.2);
    EXPECT_EQ(Starts(AUDIO::COLLECT_COIN), 1);
    EXPECT_EQ(Starts(AUDIO::CLICK), 0);

    audio->PlayOneShot(AUDIO::COLLECT_KEY, 1.0f);
    Wait(0.1);
    // A click 0.1 s after the key is accepted but held back 0.07 s: no start after 0.05 s, one
    // after 0.10 s.
    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.05);
    EXPECT_EQ(Starts(AUDIO::CLICK), 0) << "a click waits 0.07 s";
    Wait(0.05);
    EXPECT_EQ(Starts(AUDIO::CLICK), 1);
}

TEST_F(AudioControllerTest, TwoClicksCloseTogetherGiveOneAndAnEffectDuringTheDelayDropsIt) {
    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.02);
    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.2);
    EXPECT_EQ(Starts(AUDIO::CLICK), 1);

    audio->PlayOneShot(AUDIO::CLICK, 1.0f);
    Wait(0.03);
    // The wood comes 0.03 s into the click's 0.07 s delay and cancels it, so the count stays at
    // the 1 from the first half.
    audio->PlayOneShot(AUDIO::DROP_WOOD_1, 1.0f);
    Wait(0.2);
    EXPECT_EQ(Starts(AUDIO::CLICK), 1) << "the second click gave way to the wood";
}

TEST_F(AudioControllerTest, LoopsCountTheirStartsAndPlayEndToEnd) {
    float walk = AudioClip::Load(AUDIO::WALK)->length();
    // Two starts and one stop leave one request standing. With clip length L, both loops start a
    // pass at 0, then the survivor starts at L, 2L and 3L, which makes 2 + 3. The extra 0.05 s
    // lets the pass at 3L fall inside the wait.
    audio->PlayLoopSoundEffect(AUDIO::WALK);
    audio->PlayLoopSoundEffect(AUDIO::WALK);
    audio->StopLoopSoundEffect(AUDIO::WALK);
    Wait(walk * 3 + 0.05);
    // Two passes at once for the first round, then one loop goes on alone.
    EXPECT_EQ(Starts(AUDIO::WALK), 2 + 3);
    audio->StopLoopSoundEffect(AUDIO::WALK);
    Wait(walk * 3);
    EXPECT_EQ(Starts(AUDIO::WALK), 2 + 3) << "the pass playing at the stop plays out; none follows";
}

TEST_F(AudioControllerTest, ALoopCutOffWithItsObjectLeavesNoPlaceForALaterStartToMiss) {
    float walk = AudioClip::Load(AUDIO::WALK)->length();
    audio->PlayLoopSoundEffect(AUDIO::WALK);
    Wait(walk * 0.5);
    // Switching the player's object off ends its routines in the middle of a pass.
    audio->gameObject().SetActive(false);
    // The routine is already gone when this stop arrives. Were the stop kept for later, the next
    // start would be swallowed by it.
    audio->StopLoopSoundEffect(AUDIO::WALK);
    audio->gameObject().SetActive(true);
    audio->PlayLoopSoundEffect(AUDIO::WALK);
    Wait(walk * 2 + 0.05);
    EXPECT_EQ(Starts(AUDIO::WALK), 1 + 3) << "the new loop plays a pass at once and one per clip length";
}

TEST_F(AudioControllerTest, MusicFollowsTheMusicSetting) {
    audio->PlayLoop(AUDIO::MUSIC_BACKGROUND);
    EXPECT_TRUE(audio->AudioSource()->isPlaying());
    DataManager::Instance().SettingData().SetMusic(false);
    // The player reacts inside SaveSetting: the check that follows has no frame in between.
    DataManager::Instance().SaveSetting();
    EXPECT_FALSE(audio->AudioSource()->isPlaying());
    DataManager::Instance().SettingData().SetMusic(true);
    DataManager::Instance().SaveSetting();
    EXPECT_TRUE(audio->AudioSource()->isPlaying());
    Wait(0.1);
    DataManager::Instance().SaveSetting();  // on while playing: no restart
    Wait(0.1);
    // One start from PlayLoop and one from switching music back on; the last save adds none.
    EXPECT_EQ(Starts(AUDIO::MUSIC_BACKGROUND), 2);
}

TEST_F(AudioControllerTest, WithSoundOffNothingStartsAndALoopAskedMeanwhileNeverDoes) {
    // No SaveSetting is needed here, because the sound switch is read when a sound is asked for.
    DataManager::Instance().SettingData().SetSound(false);
    audio->PlayOneShot(AUDIO::WIN, 1.0f);
    audio->PlayLoopSoundEffect(AUDIO::WOBBLY_BRIDGE);
    DataManager::Instance().SettingData().SetSound(true);
    Wait(3.0);
    EXPECT_EQ(Starts(AUDIO::WIN), 0);
    EXPECT_EQ(Starts(AUDIO::WOBBLY_BRIDGE), 0);
    // A refused loop leaves no entry behind, so turning sound on again has nothing to revive.
    EXPECT_TRUE(audio->SoundEffectLoop.empty());
}

TEST(SoundTableTest, EveryNameOfTheTableHasAClip) {
    for (const char* name : AUDIO::ALL) EXPECT_TRUE(AudioClip::Exists(name)) << name;
}

}  // namespace
