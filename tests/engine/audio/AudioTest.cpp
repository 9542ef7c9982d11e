// Audio sources on the null backend, whose timeline records what played when.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Kind = NullAudioBackend::Entry::Kind;

// A silent PCM WAV of `seconds` at `rate` Hz, 16-bit, `channels` channels.
void WriteWav(const fs::path& file, float seconds, int rate, int channels) {
    fs::create_directories(file.parent_path());
    // Both files written by the fixture come to 11025 frames: 0.5 s at 22050 Hz and 0.25 s at
    // 44100 Hz. With 2 bytes per sample the mono file holds 22050 bytes of sound and the stereo
    // one 44100.
    std::uint32_t frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::uint32_t block = static_cast<std::uint32_t>(channels) * 2u;
    std::uint32_t bytes = frames * block;
    std::ofstream out(file, std::ios::binary);
    // The header has no padding, so each number must be written at its exact width; one wrong
    // width would shift every field after it.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples. The mono file gets 36 + 22050 = 22086.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk's body is 16 bytes for plain PCM, which the 1 on the next line selects.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 frames of 4 bytes give 176400 for the stereo file.
    u32(static_cast<std::uint32_t>(rate) * block);
    u16(static_cast<std::uint16_t>(block));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<char> zeros(bytes, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// Each test runs against two short WAV files in a temporary folder and reads the results from the
// null backend's timeline. A clip name is the path below "sounds" without its extension, so
// "Bridge_Sound/walk" is walk.wav in that folder.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: CTest runs the cases of this fixture side by side.
        std::string pattern = (fs::temp_directory_path() / "pw_audio_test-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, which is why it needs a writable
        // buffer and why the pattern is then the real path. If it returns null, a fixed folder
        // name is used instead.
        root = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "pw_audio_test";
        WriteWav(root / "sounds/Bridge_Sound/walk.wav", 0.5f, 22050, 1);
        WriteWav(root / "sounds/Bridge_Sound/drop wood 1.wav", 0.25f, 44100, 2);
        AudioClip::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is put back before the folder goes; later
        // tests would otherwise look for clips in a deleted place.
        AudioClip::SetRoot("assets");
        fs::remove_all(root);
    }
    const NullAudioBackend& timeline() { return AudioSystem::Get().nullBackend(); }

    fs::path root;
    Runtime rt;
};

TEST_F(AudioTest, ClipsAreFoundByNameOnceWithTheirLength) {
    auto walk = AudioClip::Load("Bridge_Sound/walk");
    ASSERT_NE(walk, nullptr);
    // Equal pointers: a second load hands out the clip already loaded.
    EXPECT_EQ(walk, AudioClip::Load("Bridge_Sound/walk"));
    EXPECT_NEAR(walk->length(), 0.5f, 1e-4f);
    EXPECT_EQ(walk->frequency(), 22050);
    auto drop = AudioClip::Load("Bridge_Sound/drop wood 1");
    ASSERT_NE(drop, nullptr);
    // 44100 bytes over 4 bytes per frame is 11025 frames, and at 44100 Hz that is 0.25 s. Leaving
    // the channels out of the sum would give twice the length.
    EXPECT_NEAR(drop->length(), 0.25f, 1e-4f);
    EXPECT_EQ(drop->channels(), 2);
}

TEST_F(AudioTest, AMissingClipWarnsOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Exists("Bridge_Sound/nothing"));
    EXPECT_EQ(AudioClip::Load("Bridge_Sound/nothing"), nullptr);
    EXPECT_EQ(AudioClip::Load("Bridge_Sound/nothing"), nullptr);
    // One warning covers the Exists call and both loads, so a repeated miss stays quiet.
    EXPECT_EQ(log.Count("Audio clip 'Bridge_Sound/nothing' not found"), 1);
    EXPECT_EQ(AudioClip::Load("../../etc/passwd"), nullptr);  // names stay inside the sounds folder
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    // A null clip is accepted and ignored, so game code can pass on the result of a failed load.
    source->PlayOneShot(AudioClip::Load("Bridge_Sound/nothing"));
    source->Play();  // no clip set
    EXPECT_TRUE(timeline().timeline().empty());
}

TEST_F(AudioTest, TimelineOfALoopAndAOneShot) {
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Bridge_Sound/walk");
    source->loop = true;
    source->Play();
    rt.Advance(0.2);
    source->PlayOneShot(AudioClip::Load("Bridge_Sound/drop wood 1"), 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    rt.Advance(1.0);  // the loop outlasts its clip; the one-shot ends after 0.25 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    const auto& t = timeline().timeline();
    // The loop has passed the end of its 0.5 s clip more than once by now, yet wrapping adds no
    // entry. A voice that runs out is recorded as End, one cut short by Stop() as Stop.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].kind, Kind::Start);
    EXPECT_EQ(t[0].clip, "Bridge_Sound/walk");
    EXPECT_TRUE(t[0].loop);
    EXPECT_NEAR(t[0].time, 0.0, 1e-9);
    EXPECT_EQ(t[1].kind, Kind::Start);
    EXPECT_EQ(t[1].clip, "Bridge_Sound/drop wood 1");
    EXPECT_TRUE(t[1].oneShot);
    EXPECT_FLOAT_EQ(t[1].volume, 0.5f);
    EXPECT_NEAR(t[1].time, 0.2, 1e-6);
    EXPECT_EQ(t[2].kind, Kind::End);
    EXPECT_EQ(t[2].clip, "Bridge_Sound/drop wood 1");
    EXPECT_NEAR(t[2].time, 0.45, 1.0 / 60 + 1e-6);  // ends in the frame that passes its length
    EXPECT_EQ(t[3].kind, Kind::Stop);
    EXPECT_EQ(t[3].clip, "Bridge_Sound/walk");
    EXPECT_NEAR(t[3].time, 1.2, 1e-6);
}

TEST_F(AudioTest, PlayRestartsStopSparesOneShotsAndDisablingSilencesAll) {
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Bridge_Sound/walk");
    source->Play();
    source->Play();  // restart: the first voice stops
    source->PlayOneShot(AudioClip::Load("Bridge_Sound/drop wood 1"));
    // Stop ends the voice started by Play and leaves the one-shot running; only deactivating the
    // object below silences that too.
    source->Stop();
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    // Both calls to Play count as starts, though the second cut the first one off.
    EXPECT_EQ(timeline().StartCount("Bridge_Sound/walk"), 2);
    go->SetActive(false);
    EXPECT_EQ(timeline().playingCount(), 0u);
    source->PlayOneShot(AudioClip::Load("Bridge_Sound/drop wood 1"));  // inactive: refused
    EXPECT_EQ(timeline().StartCount("Bridge_Sound/drop wood 1"), 1);
}

TEST_F(AudioTest, ANonLoopingClipEndsAfterItsLength) {
    GameObject* go = GameObject::Create("speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Bridge_Sound/walk");
    source->Play();
    // The checks at 0.45 s and 0.55 s sit on either side of the clip's 0.5 s. Each is three frames
    // of 1/60 s away, so ending on a frame boundary cannot change the result.
    rt.Advance(0.45);
    EXPECT_TRUE(source->isPlaying());
    rt.Advance(0.1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
