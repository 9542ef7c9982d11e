#pragma once

#include <cstdint>
#include <vector>

namespace pw::synth {

// Checksums of the PNG container and its zlib stream.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// An 8-bit RGB image (`rgb` holds width·height·3 bytes, rows top to bottom) as a PNG file's
// bytes. The image data go in uncompressed deflate blocks: plots are for looking at, and this
// keeps the writer small. Empty when the sizes do not match.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

} // namespace pw::synth
