/*
 * Checks the WAV and PNG encoders byte by byte against their formats, and the WAV decoder both on
 * good files and on deliberately damaged ones. Small readers pick integers and tags out of the
 * byte vectors: U16 and U32 for little-endian WAV, BigEndian for PNG and the zlib checksum. The
 * PNG test carries its own container walk and unpacks the image data itself, so it does not lean
 * on a decoder that could share the encoder's mistakes.
 */
#include "Probe.h"

#include "synth/Png.h"
#include "synth/Wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

// Reads little-endian, so the bytes 44 AC 00 00 (hex) give 44100. The top byte is widened to
// unsigned before the shift, because as a promoted int a value of 128 or more would run into the
// sign bit. The caller must make sure that four bytes exist.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8u) | (b[at + 2] << 16u) | (static_cast<std::uint32_t>(b[at + 3]) << 24u);
}

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8u);
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Puts a different tone on each side, 440 Hz left and 660 Hz right, so swapped channels would show
// up in the round trip.
AudioBuffer Stereo()
{
    AudioBuffer buffer(2, 0);
    buffer.Mix(test::Sine(440, 0.05, 0.5), 0, 1.0f, -1.0f);
    buffer.Mix(test::Sine(660, 0.05, 0.5), 0, 1.0f, 1.0f);
    return buffer;
}

// Gives each test a folder path named after it. The folder is cleared before the test as well,
// since a crashed run skips TearDown, and it is not created here. The suite is not in the name, so
// tests sharing this fixture need distinct names.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _root = fs::temp_directory_path() / (std::string("pw_synth_") + info->name());
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST(Wav, HeaderIsTheCanonicalPcmHeader)
{
    const AudioBuffer buffer = Stereo();
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    const std::uint32_t data = static_cast<std::uint32_t>(buffer.Frames()) * 4u;
    ASSERT_EQ(bytes.size(), 44u + data);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, so it is 44 - 8 = 36 plus
    // the data.
    EXPECT_EQ(U32(bytes, 4), 36u + data);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1u);            // PCM
    EXPECT_EQ(U16(bytes, 22), 2u);            // channels
    EXPECT_EQ(U32(bytes, 24), 44100u);
    EXPECT_EQ(U32(bytes, 28), 44100u * 4u);   // byte rate
    EXPECT_EQ(U16(bytes, 32), 4u);            // block align
    EXPECT_EQ(U16(bytes, 34), 16u);
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), data);
}

TEST(Wav, RoundTripKeepsEverySampleWithinOneStep)
{
    // The empty mono buffer is only a marker for the second case; the loop fills it with a tone
    // before encoding.
    for (const AudioBuffer& original : {Stereo(), AudioBuffer(1, 0)}) {
        AudioBuffer mono = original;
        if (mono.Frames() == 0)
            mono.Mix(test::Sine(1000, 0.02, 0.9), 0);
        AudioBuffer decoded;
        WavFormat format;
        std::string error;
        ASSERT_TRUE(DecodeWav(EncodeWav(mono), decoded, format, error)) << error;
        EXPECT_EQ(format.channels, mono.Channels());
        EXPECT_EQ(format.sampleRate, SAMPLE_RATE);
        EXPECT_EQ(format.bitsPerSample, 16);
        ASSERT_EQ(decoded.Frames(), mono.Frames());
        for (int c = 0; c < mono.Channels(); ++c)
            for (std::size_t i = 0; i < mono.Frames(); ++i)
                ASSERT_NEAR(decoded.Channel(c)[i], mono.Channel(c)[i], 1.0 / 32767.0);
    }
}

TEST(Wav, OutOfRangeSamplesClampInsteadOfWrapping)
{
    AudioBuffer buffer(1, 3);
    buffer.Channel(0) = {1.5f, -1.5f, 0.0f};
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
    // Without the clamp, 1.5 * 32767 is about 49150, which wraps to -16386 in 16 bits. U16 returns
    // an unsigned value, so the cast is needed to see the sign.
    EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 44)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(bytes, 46)), -32768);
    EXPECT_EQ(U16(bytes, 48), 0u);
}

TEST(Wav, SkipsChunksItDoesNotKnow)
{
    std::vector<std::uint8_t> bytes = EncodeWav(Stereo());
    // A LIST chunk of odd size (padded) between format and data, as editors like to write.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts: 12 bytes of RIFF header plus 8 + 16 of format. The
    // inserted chunk declares 3 bytes but takes 8 + 3 + 1 with its pad, so a reader that ignores
    // the pad would look for the next tag one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    AudioBuffer decoded;
    WavFormat format;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, decoded, format, error)) << error;
    EXPECT_EQ(decoded.Frames(), Stereo().Frames());
}

TEST(Wav, RejectsMalformedFilesAndLeavesTheBufferAlone)
{
    const std::vector<std::uint8_t> good = EncodeWav(Stereo());
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Each entry aims at one rule. With three channels the block align becomes 3 * 2 = 6 to match,
    // and the half frame shortens both the declared size and the file by 2, so the data still fits
    // but ends inside a 4-byte frame.
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not RIFF", [](auto& b) { b[0] = 'X'; }},
        {"not WAVE", [](auto& b) { b[8] = 'X'; }},
        {"8-bit", [](auto& b) { b[34] = 8; }},
        {"float format", [](auto& b) { b[20] = 3; }},
        {"three channels", [](auto& b) { b[22] = 3; b[32] = 6; b[28] = 0; }},
        {"data past the end", [](auto& b) { b.resize(b.size() - 10); }},
        {"no data chunk", [](auto& b) { b.resize(36); }},
        {"half a frame", [](auto& b) { b[40] = static_cast<std::uint8_t>(b[40] - 2); b.resize(b.size() - 2); }},
        {"bad block align", [](auto& b) { b[32] = 3; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        // Seven frames serve as a marker: a failed decode must leave the count as it was.
        AudioBuffer buffer(1, 7);
        WavFormat format;
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, buffer, format, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(buffer.Frames(), 7u) << c.what;
    }
}

using WavFiles = TempDir;

TEST_F(WavFiles, WritesIntoNewFoldersWithSpacesAndLeavesNoPartialFile)
{
    const fs::path path = _root / "Bridge_Sound" / "drop wood 1.wav";
    std::string error;
    ASSERT_TRUE(WriteWav(path, Stereo(), error)) << error;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(fs::path(path.string() + ".partial")));
    AudioBuffer back;
    WavFormat format;
    ASSERT_TRUE(ReadWav(path, back, format, error)) << error;
    EXPECT_EQ(back.Frames(), Stereo().Frames());
}

TEST_F(WavFiles, ReportsAFolderThatCannotBeMade)
{
    fs::create_directories(_root);
    // A regular file in the folder's place makes creation fail whatever the user's permissions.
    // The temporary stream closes at the end of this statement, so the file exists before WriteWav
    // runs.
    std::ofstream(_root / "blocker") << "a file where a folder should go";
    std::string error;
    EXPECT_FALSE(WriteWav(_root / "blocker" / "clip.wav", Stereo(), error));
    EXPECT_FALSE(error.empty());
    AudioBuffer buffer;
    WavFormat format;
    EXPECT_FALSE(ReadWav(_root / "missing.wav", buffer, format, error));
}

TEST(Png, ChecksumsMatchTheirPublishedCheckValues)
{
    const char* digits = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(digits), 9), 0xCBF43926u);
    const char* iend = "IEND";
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(iend), 4), 0xAE426082u);
    const char* word = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t*>(word), 9), 0x11E60398u);
}

std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (static_cast<std::uint32_t>(b[at]) << 24u) | (b[at + 1] << 16u) | (b[at + 2] << 8u) | b[at + 3];
}

TEST(Png, ImageRowsSurviveTheContainer)
{
    // Wide enough that the stored deflate data spans more than one block.
    const int width = 300, height = 90;
    // A row is 900 bytes and 900 is not a multiple of 251, so neighbouring rows differ and a
    // misplaced row is noticed.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const std::vector<std::uint8_t> png = EncodePng(width, height, rgb);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    // Walk the chunks, checking each CRC, and gather the image data.
    std::vector<std::uint8_t> zlib;
    std::size_t at = 8;
    std::vector<std::string> order;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        order.push_back(type);
        // The CRC covers the type and the data but not the length field, hence the start at offset
        // 4 and the extra 4 bytes.
        ASSERT_EQ(BigEndian(png, at + 8 + length), Crc32(png.data() + at + 4, length + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(BigEndian(png, at + 8), static_cast<std::uint32_t>(width));
            EXPECT_EQ(BigEndian(png, at + 12), static_cast<std::uint32_t>(height));
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 2);  // RGB
        }
        if (type == "IDAT")
            zlib.insert(zlib.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8), png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // Undo the stored blocks and compare with the rows, each behind its filter byte.
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header. Each stored block then has 5 bytes of its own: a flag byte
    // whose lowest bit marks the last block, the length, and its complement. The 90 * 901 = 81090
    // bytes exceed the 65535 one block can hold. Compressed blocks would need a real inflater
    // here.
    std::size_t p = 2;
    int blocks = 0;
    for (bool last = false; !last; ++blocks) {
        last = zlib[p] & 1u;
        const std::size_t length = zlib[p + 1] | (zlib[p + 2] << 8u);
        EXPECT_EQ(length ^ 0xffffu, static_cast<std::size_t>(zlib[p + 3] | (zlib[p + 4] << 8u)));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(p + 5), zlib.begin() + static_cast<std::ptrdiff_t>(p + 5 + length));
        p += 5 + length;
    }
    EXPECT_GT(blocks, 1);
    // p now stands just past the last block, at the checksum, which covers the unpacked bytes
    // including the filter bytes.
    EXPECT_EQ(BigEndian(zlib, p), Adler32(raw.data(), raw.size()));
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(height * (width * 3 + 1)));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * (width * 3 + 1));
        ASSERT_EQ(raw[row], 0);
        ASSERT_TRUE(std::equal(raw.begin() + static_cast<std::ptrdiff_t>(row + 1), raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + width * 3),
            rgb.begin() + static_cast<std::ptrdiff_t>(y * width * 3)));
    }
}

TEST(Png, RefusesPixelsThatDoNotFitTheSize)
{
    EXPECT_TRUE(EncodePng(4, 4, std::vector<std::uint8_t>(10)).empty());
    // Zero width needs zero bytes, so the empty vector does fit; the size itself must be refused.
    EXPECT_TRUE(EncodePng(0, 4, {}).empty());
}

} // namespace
} // namespace pw::synth
