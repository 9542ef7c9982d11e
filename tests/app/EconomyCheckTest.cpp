// The game's economy over the shipped levels: a seeded player plays every level
// by the autoplayer, never watches an advertisement (the free paths: the level's
// own gems, the chests its keys open) and never buys, and what it owns after 10,
// 30 and 65 levels stays inside what those rules can pay.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ConfigGame.h"
#include "engine/platform/TempDir.h"
#include "support/ProgramRun.h"

namespace {

struct Holding {
    int levels = 0, gems = 0, keys = 0;
    std::vector<std::string> skins;
    int decor = 0;
    int chestVisits = 0;  // visits to the chests before it
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<Holding> Holdings(const std::string& out) {
    const std::regex economy(
        R"(autoplay: economy after (\d+) levels: gems (\d+), keys (\d+), skins \d+ \(([^)]*)\), decor (\d+) .*)");
    std::vector<Holding> found;
    int visits = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" chests opened") != std::string::npos) ++visits;
        std::smatch m;
        if (!std::regex_match(line, m, economy)) continue;
        found.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), Words(m[4]), std::stoi(m[5]), visits});
    }
    return found;
}

TEST(EconomyCheckTest, ASeededFreePlayerThroughTheShippedLevelsOwnsWhatTheRulesCanPay) {
    testing_fs::TempDir dir;
    const testing_run::Finished run = testing_run::Run(
        std::string("'") + PLANKWALK_EXE + "' --headless --seed 1 --data-dir '" + (dir / "data") + "' --autoplay 65",
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Holding> table = Holdings(run.out);
    ASSERT_EQ(table.size(), 3u) << run.out;

    const int perLevel = pw::ConfigGame::GemWinLevel;
    const int chestsPerVisit = pw::ConfigGame::MaxKey;
    Holding before;
    for (const Holding& h : table) {
        SCOPED_TRACE("after " + std::to_string(h.levels) + " levels");
        EXPECT_LT(h.keys, chestsPerVisit) << "a level won with enough keys opens the chests";
        const int chests = h.chestVisits * chestsPerVisit;
        const int skinsWon = static_cast<int>(h.skins.size()) - 1;
        // A chest pays 10 to 45 gems, or the grand prize (a skin, while any is left).
        const int least = perLevel * h.levels + (chests - skinsWon) * pw::ConfigGame::MinCoin;
        const int most = perLevel * h.levels + (chests - skinsWon) * (pw::ConfigGame::MaxCoin - 5);
        EXPECT_GE(h.gems, least);
        EXPECT_LE(h.gems, most);
        EXPECT_GE(h.gems, before.gems) << "nothing is bought on the free path";
        EXPECT_EQ(h.skins.front(), "default_skin");
        EXPECT_EQ(std::set<std::string>(h.skins.begin(), h.skins.end()).size(), h.skins.size())
            << "a grand prize is a skin not owned";
        EXPECT_GE(h.skins.size(), before.skins.size());
        before = h;
    }
}

}  // namespace
