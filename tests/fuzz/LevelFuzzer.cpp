// Feeds bytes to the level file reader, as a file of assets/levels/ would be read;
// a level that reads is built and played for a moment. The structure-aware
// mutator (JsonMutator.h) edits real levels into hostile ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonMutator.h"
#include "LevelPlay.h"
#include "data/ContentReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartContent();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return fuzz::MutateContent(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pw::ContentReader reader("Level97.json");
    auto description = reader.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Require(description.has_value() == reader.ok(), "the parse's outcome and its errors disagree");
    if (description) fuzz::ReadAndPlay(*description, "Level97.json");
    return 0;
}
