// Feeds bytes to the board reader, as one entry of a level's "boards"; a board
// that reads is put into Level1 in place of its boards, and that level is read,
// built and played for a moment. The structure-aware mutator (JsonMutator.h)
// edits real boards into hostile ones.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonMutator.h"
#include "LevelPlay.h"
#include "data/ContentDatabase.h"
#include "data/ContentReader.h"
#include "puzzle/BoardReader.h"
#include "puzzle/PieceCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartContent();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return fuzz::MutateContent(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pw::ContentReader reader("board.json");
    auto description = reader.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!description) return 0;
    auto pieces = pw::ContentDatabase::Instance().Find<pw::PieceCatalogue>();
    pw::ContentObject board = reader.Object(*description, "boards[0]");
    if (!board.valid()) return 0;
    auto read = pw::BoardReader::Read(board, *pieces);
    fuzz::Require(read.has_value() == reader.ok(), read ? "a board that reads reports a problem"
                                                        : "a refused board names no problem");
    if (!read) return 0;
    nlohmann::json level = fuzz::BaseLevel();
    level["boards"] = nlohmann::json::array({*description});
    fuzz::ReadAndPlay(level, "Level97.json");
    return 0;
}
