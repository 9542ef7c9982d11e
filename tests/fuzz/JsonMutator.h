#pragma once
// A mutator for content files that edits their structure instead of their bytes:
// a byte-level fuzzer almost never turns a real level into one nested a hundred
// thousand deep or with a hundred thousand banks, which is where content has
// broken the game before. Each call parses the text, makes one edit and writes
// the text back:
//   - a number becomes an extreme (0, -1, 1e7, -1e39, 1e20, 2^32 + 1, 2^63,
//     overflowing 1e999, a tiny 1e-300, 0.5) or a small neighbour of itself;
//   - a list entry is repeated, up to a hundred thousand times;
//   - a value is wrapped in arrays or objects, up to a hundred thousand deep;
//   - an object member is dropped, renamed, or given another member's value;
//   - a value changes kind (number to text, object to list, anything to null).
// A text that does not parse, or nests too deep to walk safely, is left to the
// byte mutator.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// One structural edit of `text` with the random stream `seed`, growing it by about
// `budget` bytes at most; empty when the text cannot be edited this way.
std::string MutateJson(const std::string& text, unsigned seed, std::size_t budget);

// The libFuzzer custom-mutator body: a structural edit that fits in `maxSize`,
// else the byte mutator's.
std::size_t MutateContent(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

}  // namespace fuzz
