/*
 * Converts audio buffers to and from 16-bit PCM WAV bytes and moves those bytes to and from disk.
 * Writing goes from WriteWav through EncodeWav to WriteBytes; reading goes from ReadWav through
 * ReadBytes to DecodeWav. The codec works purely in memory and the byte functions know nothing of
 * audio, so each half can be used alone. Operations that can fail return false and put the reason
 * in `error`.
 */
#include "synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace pw::synth {

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order: 0x1234 becomes 34
// 12. Bits above the low 16 are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xffu));
    out.push_back(static_cast<std::uint8_t>((v >> 8u) & 0xffu));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    PutU16(out, v & 0xffffu);
    PutU16(out, v >> 16u);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does no bounds check, like GetU32 and TagIs, so the caller must first make sure that the bytes
// exist.
std::uint32_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return static_cast<std::uint32_t>(in[at]) | (static_cast<std::uint32_t>(in[at + 1]) << 8u);
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return GetU16(in, at) | (GetU16(in, at + 2) << 16u);
}

bool TagIs(const std::vector<std::uint8_t>& in, std::size_t at, const char* tag)
{
    return std::equal(tag, tag + 4, in.begin() + static_cast<std::ptrdiff_t>(at));
}

// Full scale is 32767, so 1.0 gives 32767 and -1.0 gives -32767. Louder samples are clipped, and
// this happens before the cast because converting an out-of-range double to an integer is
// undefined.
std::int16_t Quantize(float x)
{
    const double scaled = std::nearbyint(static_cast<double>(x) * 32767.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

} // namespace

// Lays out a fixed 44-byte header followed by interleaved samples. Stereo with 100 frames has 4
// bytes per frame, 400 data bytes and 444 bytes in all. A buffer with no channels is written as
// mono silence of the same frame count.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer)
{
    const auto channels = static_cast<std::uint32_t>(std::max(buffer.Channels(), 1));
    const auto frames = static_cast<std::uint32_t>(buffer.Frames());
    const std::uint32_t blockAlign = channels * 2u;
    const std::uint32_t dataBytes = frames * blockAlign;

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data header make 36. Samples are two bytes each, so the data size is
    // even and needs no pad byte.
    PutU32(out, 36u + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16u);
    PutU16(out, 1u);
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(SAMPLE_RATE));
    PutU32(out, static_cast<std::uint32_t>(SAMPLE_RATE) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16u);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::uint32_t c = 0; c < channels; ++c) {
            const float s = buffer.Channels() > 0 ? buffer.Channel(static_cast<int>(c))[i] : 0.0f;
            PutU16(out, static_cast<std::uint16_t>(Quantize(s)));
        }
    }
    return out;
}

// Walks the chunks first and judges the format afterwards, so chunks may come in any order and
// unknown ones are skipped. `buffer` and `format` are assigned only after every check has passed,
// so a failed call leaves them unchanged. The file's sample rate is reported in `format`; the
// samples are not resampled.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, AudioBuffer& buffer, WavFormat& format,
    std::string& error)
{
    // The length test must come first, since the tag tests read up to byte 11.
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    WavFormat found;
    bool haveFormat = false;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = GetU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap,
        // whereas body + size could overflow where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            found.audioFormat = static_cast<int>(GetU16(bytes, body));
            found.channels = static_cast<int>(GetU16(bytes, body + 2));
            found.sampleRate = static_cast<int>(GetU32(bytes, body + 4));
            found.bitsPerSample = static_cast<int>(GetU16(bytes, body + 14));
            const std::uint32_t blockAlign = GetU16(bytes, body + 12);
            const std::uint32_t byteRate = GetU32(bytes, body + 8);
            // Only 16-bit files are checked here; other depths go on to the clearer message below.
            // Stereo at 44100 Hz must have a block align of 4 and a byte rate of 176400.
            if (found.channels > 0 && found.bitsPerSample == 16
                && (blockAlign != static_cast<std::uint32_t>(found.channels) * 2u
                    || byteRate != blockAlign * static_cast<std::uint32_t>(found.sampleRate))) {
                error = "inconsistent block align or byte rate";
                return false;
            }
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            dataAt = body;
            dataSize = size;
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte that the size
        // does not count: 5 bytes of body move on by 6. If the pad is absent at the end of the
        // file, the loop simply stops.
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    if (found.audioFormat != 1 || found.bitsPerSample != 16 || found.channels < 1 || found.channels > 2) {
        error = "not 16-bit PCM mono or stereo";
        return false;
    }
    const std::size_t blockAlign = static_cast<std::size_t>(found.channels) * 2;
    // A stereo frame takes 4 bytes, so 6 bytes of data are refused. Zero bytes pass and give an
    // empty buffer.
    if (dataSize % blockAlign != 0) {
        error = "data size is not a whole number of frames";
        return false;
    }
    found.frames = dataSize / blockAlign;
    AudioBuffer decoded(found.channels, found.frames);
    for (std::size_t i = 0; i < found.frames; ++i) {
        for (int c = 0; c < found.channels; ++c) {
            const std::size_t pos = dataAt + i * blockAlign + static_cast<std::size_t>(c) * 2;
            const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(GetU16(bytes, pos)));
            // Divides by the same 32767 that Quantize multiplies by, so encoding the decoded
            // samples again gives the same integers. The one value below -1 comes from -32768.
            decoded.Channel(c)[i] = static_cast<float>(raw) / 32767.0f;
        }
    }
    buffer = std::move(decoded);
    format = found;
    return true;
}

// An empty file counts as a successful read with no bytes; DecodeWav is what rejects it.
bool ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// Writes to a ".partial" file beside the target and renames it only once complete, so a failed
// write leaves an existing target as it was. Being in the same directory keeps the rename within
// one file system.
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
    std::string& error)
{
    std::error_code ec;
    // A bare file name has no parent, and there is then no directory to create.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered data out now, so that a full disk shows up in the check below.
        // The enclosing block then closes the stream before the rename, which Windows needs.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the cleanup because remove reuses `ec` and would overwrite
        // the cause.
        error = "cannot move " + temporary.string() + " into place: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool WriteWav(const std::filesystem::path& path, const AudioBuffer& buffer, std::string& error)
{
    return WriteBytes(path, EncodeWav(buffer), error);
}

bool ReadWav(const std::filesystem::path& path, AudioBuffer& buffer, WavFormat& format, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, bytes, error))
        return false;
    // DecodeWav knows no file name, so the path is put in front of its message here; ReadBytes
    // already includes it.
    if (!DecodeWav(bytes, buffer, format, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace pw::synth
