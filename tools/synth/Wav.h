#pragma once

#include "synth/AudioBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pw::synth {

// What a WAV file's header declares.
struct WavFormat {
    int audioFormat = 0;  // 1 = integer PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;
};

// 16-bit PCM WAV, little-endian, the canonical 44-byte header. Samples are rounded to the
// nearest step and clamped, with no dither, so the same buffer always gives the same bytes.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer);

// Reads 16-bit PCM WAV (skipping chunks it does not know). False, with `error` set, on anything
// malformed or of another format; `buffer` is then left unchanged.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, AudioBuffer& buffer, WavFormat& format,
    std::string& error);

// Writes through a temporary file renamed into place, so a reader never sees half a clip;
// creates missing folders.
bool WriteWav(const std::filesystem::path& path, const AudioBuffer& buffer, std::string& error);
bool ReadWav(const std::filesystem::path& path, AudioBuffer& buffer, WavFormat& format,
    std::string& error);

// Reads a whole file; false with `error` set when it cannot.
bool ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);
bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
    std::string& error);

} // namespace pw::synth
