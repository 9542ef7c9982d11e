#pragma once
// The game's content loaded once, headless, for the level and board fuzzers; a
// level that reads is built as the game would build it and played for a moment,
// which is where Box2D meets what the file holds.
#include <string>

#include <nlohmann/json.hpp>

namespace fuzz {

// Starts the game's content stages on a temporary data folder (once).
void StartContent();
// Reads `description` as the level file `file`. A level that reads is built and
// played for half a second. Aborts when a refused level names no problem, or a
// level that reads reports one.
void ReadAndPlay(const nlohmann::json& description, const std::string& file);
// Shipped Level1, to put a fuzzed board into.
const nlohmann::json& BaseLevel();

}  // namespace fuzz
