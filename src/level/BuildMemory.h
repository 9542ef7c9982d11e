#pragma once
// The build the player last ran on each board, kept for the rest of the run: a
// lost board reloads its level, and Rebuild puts that build back on the fresh
// board. Kept in memory only; a won board forgets its build.
#include <map>
#include <string>

#include "puzzle/tray/BuildHistory.h"

namespace pw {

class BuildMemory {
public:
    // The key of board `board` (from 0) of the level scene `level`.
    static std::string Key(const std::string& level, int board);

    static void Remember(const std::string& key, Build build);
    // The build last run there; null when none (or it was empty).
    static const Build* Find(const std::string& key);
    static void Forget(const std::string& key);
    static void ForgetAll();

private:
    static std::map<std::string, Build>& Builds();
};

}  // namespace pw
