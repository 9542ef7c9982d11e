#pragma once
// Folders and files that hold the player's own data (saved records, the log) are
// the owner's alone: folders 0700, files 0600, whatever the process umask says
// and whichever part of the game happens to make them first.
#include <string>

namespace engine {

// Creates `dir` and any missing parents, each new one owner-only; an existing
// folder is left as it is (the player may have chosen its rights). False when it
// is not a folder afterwards, with `error` set.
bool EnsurePrivateDirectory(const std::string& dir, std::string* error = nullptr);

// Makes an existing file readable and writable by its owner only; false when it
// cannot (the file is missing, or belongs to someone else).
bool RestrictToOwner(const std::string& file);

}  // namespace engine
