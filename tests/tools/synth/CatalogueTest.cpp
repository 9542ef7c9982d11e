/*
 * Tests the table of game sounds and the checker that judges each clip. The table is compared with
 * a fixed list of names, then every entry is rendered, encoded, decoded and passed to CheckClip.
 * Because that test can only find what CheckClip reports, a second suite feeds the checker clips
 * spoiled in a known way and expects the fault to be named. Clips are handled in memory
 * throughout; the tests here write no files.
 */
#include "Probe.h"

#include "synth/Analysis.h"
#include "synth/ClipCheck.h"
#include "synth/SoundCatalogue.h"
#include "synth/Wav.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pw::synth {
namespace {

// Takes the full name, prefix included. Returns null when no entry matches, so callers check
// before using the result.
const SoundEntry* Find(const std::string& name)
{
    for (const SoundEntry& entry : SoundCatalogue())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

TEST(SoundCatalogue, HoldsExactlyTheGamesSoundNames)
{
    // Names are listed without their common prefix. With the two loops below the set holds 15 + 5
    // + 6 = 26 names.
    std::set<std::string> expected = {"BG", "click btn", "level complete", "collect coin", "collect key", "drag wood",
        "drop wood 1", "drop wood 2", "walk", "scared stickman 1", "scared stickman 2", "stickman fall 1",
        "stickman fall 2", "broken bridge", "wobbly bridge"};
    for (int i = 1; i <= 5; ++i)
        expected.insert("pass bridge " + std::to_string(i));
    for (int i = 1; i <= 6; ++i)
        expected.insert("Fall Into Water " + std::to_string(i));

    std::set<std::string> found;
    for (const SoundEntry& entry : SoundCatalogue()) {
        // Asserted, not just expected, because the next line cuts off 13 characters, the length of
        // this prefix.
        ASSERT_EQ(entry.name.rfind("Bridge_Sound/", 0), 0u) << entry.name;
        // A set would silently swallow a repeated name, so the result of insert is checked to
        // catch duplicates that the final comparison cannot see.
        EXPECT_TRUE(found.insert(entry.name.substr(13)).second) << "twice: " << entry.name;
        // An empty function would throw when the clip tests call it.
        EXPECT_TRUE(entry.render) << entry.name;
        EXPECT_LT(entry.minSeconds, entry.maxSeconds) << entry.name;
    }
    EXPECT_EQ(found, expected);

    // The music is stereo; it and the two sounds played back to back for as long as they last loop.
    std::set<std::string> loops;
    for (const SoundEntry& entry : SoundCatalogue()) {
        if (entry.loop)
            loops.insert(entry.name);
        EXPECT_EQ(entry.channels, entry.name == "Bridge_Sound/BG" ? 2 : 1) << entry.name;
    }
    EXPECT_EQ(loops, (std::set<std::string>{"Bridge_Sound/BG", "Bridge_Sound/walk", "Bridge_Sound/wobbly bridge"}));
}

TEST(SoundCatalogue, ClipPathIsTheResourceNameAsAPath)
{
    const std::filesystem::path path = ClipPath("/out", "Bridge_Sound/drop wood 1");
    EXPECT_EQ(path, std::filesystem::path("/out") / "Bridge_Sound" / "drop wood 1.wav");
}

// Every clip, rendered as the build renders it, read back as the game reads it.
class EveryClip : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryClip, RendersTheSameBytesEachTimeAndPassesItsCheck)
{
    const SoundEntry& entry = SoundCatalogue()[GetParam()];
    // Compares encoded bytes from two separate calls, so state carried over from one rendering to
    // the next, such as a running random generator, would show up here.
    const std::vector<std::uint8_t> first = EncodeWav(entry.render());
    const std::vector<std::uint8_t> second = EncodeWav(entry.render());
    ASSERT_EQ(first, second) << entry.name << " is not deterministic";

    AudioBuffer buffer;
    WavFormat format;
    std::string error;
    ASSERT_TRUE(DecodeWav(first, buffer, format, error)) << error;
    // Checks the decoded samples, not the rendered ones, so whatever encoding does to the sound is
    // judged too.
    const std::vector<std::string> problems = CheckClip(entry, buffer, format);
    std::string all;
    for (const std::string& problem : problems)
        all += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << entry.name << ":" << all;
}

// The range excludes its end, so the indices run from 0 to size - 1 and a new catalogue entry is
// covered without a change here.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryClip, ::testing::Range<std::size_t>(0, SoundCatalogue().size()),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so "Bridge_Sound/drop wood 1"
        // becomes "drop_wood_1".
        std::string name = SoundCatalogue()[info.param].name.substr(13);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(SoundCatalogue, VariantsOfOneSoundAreReallyDifferent)
{
    // Peak-normalised, the variants of a family must differ by more than a reseeded copy would:
    // different lengths, or a large difference where they overlap.
    const std::vector<std::vector<std::string>> families = {
        {"drop wood 1", "drop wood 2"},
        {"scared stickman 1", "scared stickman 2"},
        {"stickman fall 1", "stickman fall 2"},
        {"pass bridge 1", "pass bridge 2", "pass bridge 3", "pass bridge 4", "pass bridge 5"},
        {"Fall Into Water 1", "Fall Into Water 2", "Fall Into Water 3", "Fall Into Water 4", "Fall Into Water 5", "Fall Into Water 6"},
    };
    for (const auto& family : families) {
        std::vector<AudioBuffer> clips;
        for (const std::string& name : family) {
            const SoundEntry* entry = Find("Bridge_Sound/" + name);
            ASSERT_NE(entry, nullptr) << name;
            clips.push_back(entry->render());
            // Brings each peak to 1, so two copies that differ only in loudness do not pass as
            // different. This needs a clip that is not silent.
            clips.back().Scale(1.0f / clips.back().Peak());
        }
        for (std::size_t a = 0; a < clips.size(); ++a)
            for (std::size_t b = a + 1; b < clips.size(); ++b) {
                const Signal& x = clips[a].Channel(0);
                const Signal& y = clips[b].Channel(0);
                const std::size_t n = std::min(x.size(), y.size());
                Signal difference(n);
                for (std::size_t i = 0; i < n; ++i)
                    difference[i] = x[i] - y[i];
                // Sizes are unsigned, so they are converted before subtracting; a shorter first
                // clip would otherwise wrap to a huge difference. More than 0.05 seconds apart is
                // enough on its own.
                const bool lengths = std::abs(static_cast<double>(x.size()) - static_cast<double>(y.size())) > FramesOf(0.05);
                EXPECT_TRUE(lengths || test::Rms(difference) > 0.1) << family[a] << " vs " << family[b];
            }
    }
}

// One faulty clip and the word its report must contain. `what` also names the test case.
struct Spoiled {
    const char* what;
    const char* expect;  // a word the problem must contain
    bool loop;
    std::function<AudioBuffer()> make;
};

class CheckClipFinds : public ::testing::TestWithParam<Spoiled> {};

TEST_P(CheckClipFinds, TheFaultItIsFor)
{
    const Spoiled c = GetParam();
    // Allows one channel and 0.1 to 2.0 seconds. The render function stays empty because the clip
    // is passed to CheckClip directly.
    SoundEntry entry{"Bridge_Sound/test", 1, c.loop, 0.1, 2.0, {}};
    const AudioBuffer buffer = c.make();
    // Built from the buffer itself, so header and samples agree and the fault lies in the clip
    // alone.
    WavFormat format{1, buffer.Channels(), SAMPLE_RATE, 16, buffer.Frames()};
    const std::vector<std::string> problems = CheckClip(entry, buffer, format);
    bool named = false;
    // One matching problem is enough; a spoiled clip may raise others as well.
    for (const std::string& problem : problems)
        named = named || problem.find(c.expect) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": got " << problems.size() << " problem(s)"
                       << (problems.empty() ? std::string() : ", first: " + problems.front());
}

AudioBuffer Tone(double seconds, double amplitude, double hz = 441.0)
{
    AudioBuffer buffer(1, 0);
    Signal tone = test::Sine(hz, seconds, amplitude);
    // Fade both ends so only the fault under test is present.
    const std::size_t ramp = FramesOf(0.005);
    // The factor at each end starts at 0 and climbs towards 1, so the first and last samples are
    // silent. The second condition keeps the index inside a tone shorter than the ramp.
    for (std::size_t i = 0; i < ramp && i < tone.size(); ++i) {
        tone[i] *= static_cast<float>(i) / ramp;
        tone[tone.size() - 1 - i] *= static_cast<float>(i) / ramp;
    }
    buffer.Mix(tone, 0);
    return buffer;
}

// The values sit clearly outside the limits: 2.5 and 0.05 seconds against 0.1 to 2.0, for example.
// The looped tone runs at 882.5 Hz for half a second, which is 441.25 cycles; it stops a quarter
// of a cycle in, so its end does not meet its start.
INSTANTIATE_TEST_SUITE_P(Faults, CheckClipFinds,
    ::testing::Values(
        Spoiled{"silent", "silent", false, [] { return AudioBuffer(1, FramesOf(0.5)); }},
        Spoiled{"too quiet", "silent", false, [] { return Tone(0.5, 0.02); }},
        Spoiled{"clipped", "full scale", false, [] { return Tone(0.5, 1.2); }},
        Spoiled{"too long", "length", false, [] { return Tone(2.5, 0.5); }},
        Spoiled{"too short", "length", false, [] { return Tone(0.05, 0.5); }},
        Spoiled{"stereo where mono belongs", "channels", false, [] { AudioBuffer b(2, 0); b.Mix(test::Sine(441, 0.5, 0.5), 0); return b; }},
        Spoiled{"late start", "late", false, [] { AudioBuffer b(1, FramesOf(0.2)); b.Mix(Tone(0.3, 0.5).Channel(0), FramesOf(0.2)); return b; }},
        Spoiled{"cut off", "ends mid-sound", false, [] { AudioBuffer b(1, 0); b.Mix(test::Sine(441, 0.5, 0.5, 1.0), 0); return b; }},
        Spoiled{"offset", "DC", false, [] { AudioBuffer b = Tone(0.5, 0.5); for (float& s : b.Channel(0)) s += 0.1f; return b; }},
        Spoiled{"loop with a click", "seam", true, [] { AudioBuffer b(1, 0); b.Mix(test::Sine(441.25 * 2, 0.5, 0.5), 0); return b; }}),
    case_names::ByField<&Spoiled::what>{});

// The counterpart of the fault cases: with the same limits, a faded half-second tone must raise no
// problem, so a checker that complained about everything would fail here.
TEST(CheckClip, AcceptsAWellMadeClip)
{
    SoundEntry entry{"Bridge_Sound/test", 1, false, 0.1, 2.0, {}};
    const AudioBuffer buffer = Tone(0.5, 0.5);
    const WavFormat format{1, 1, SAMPLE_RATE, 16, buffer.Frames()};
    EXPECT_TRUE(CheckClip(entry, buffer, format).empty());
}

} // namespace
} // namespace pw::synth
