// The game's content database: the shipped content has no problem; a copy of it
// with three broken files lists all three, each with its file and JSON path, and
// leaves out only what they break; `plankwalk --check-content` prints the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameContent.h"
#include "data/ContentDatabase.h"
#include "engine/core/SceneManager.h"
#include "level/LevelCatalogue.h"
#include "level/LevelTestFixture.h"
#include "level/LevelScene.h"
#include "level/SolutionPlayer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped assets in a temporary folder, removed afterwards.
class AssetsCopy {
public:
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for several copies within one program.
    explicit AssetsCopy(const std::string& from) {
        static int instance = 0;
        root = fs::temp_directory_path() /
               ("plankwalk-content-" + std::to_string(::getpid()) + "-" + std::to_string(++instance));
        // A folder left by an earlier process with the same id would otherwise mix its files into
        // this copy.
        fs::remove_all(root);
        fs::copy(from, root, fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        // With an error code the removal reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The expected problem lines are built from this same string, so they match the paths the
    // loader reports.
    std::string Path(const std::string& file) const { return (root / file).string(); }
    // Reads a JSON file of the copy, lets `edit` change it and writes it back.
    template <class Fn>
    void Edit(const std::string& file, Fn edit) const {
        std::ifstream in(Path(file));
        json d = json::parse(in);
        edit(d);
        // The file is parsed completely before this opens it for writing, which empties it. The
        // temporary stream closes at the end of the statement, so a load that follows sees the
        // whole text.
        std::ofstream(Path(file)) << d.dump(2);
    }

    fs::path root;
};

// Breaks three files of `copy` in three ways; the lines the problems give.
std::vector<std::string> BreakThreeFiles(const AssetsCopy& copy) {
    // A new kind no level uses yet, so its problem stays its own.
    std::size_t spare = 0;
    copy.Edit("pieces/pieces.json", [&](json& d) {
        // Taken before the push, the size is the index of the new entry: with 12 kinds in the
        // file, the added one is pieces[12].
        spare = d["pieces"].size();
        d["pieces"].push_back({{"id", "spare_plank"}, {"kind", "bar"}, {"mass", 0.3}, {"blockType", "Horizontal"},
                               {"breakForce", "strong"},  // a field of the wrong type
                               {"startHinge", {-0.5, 0}}, {"endHinge", {0.5, 0}}});
    });
    copy.Edit("themes/sunset.json", [](json& d) { d.erase("name"); });  // a missing field
    // The piece goes to the end of the second board. The expected path below says pieces[3], so it
    // relies on that board having three pieces as shipped; a change to the level must be carried
    // over there.
    copy.Edit("levels/Level3.json", [](json& d) {                      // a bad slot name
        d["boards"][1]["pieces"].push_back({{"piece", "road_horizontal"}, {"slot", ""}});
    });
    // The order is part of the result, since the tests compare whole lists: first pieces, then
    // themes, then levels.
    return {
        copy.Path("pieces/pieces.json") + ": pieces[" + std::to_string(spare) +
            "].breakForce: expected a number, got \"strong\"",
        copy.Path("themes/sunset.json") + ": name: missing",
        copy.Path("levels/Level3.json") + ": boards[1].pieces[3].slot: expected a slot name, got \"\"",
    };
}

std::string ShippedAssets() {
    const char* env = std::getenv("PLANKWALK_ASSETS");
    // A variable that is set but empty counts as not set. The fallback is relative to the working
    // directory.
    return env && *env ? env : "assets";
}

TEST(GameContentTest, TheShippedContentHasNoProblem) {
    pw::ContentReport report = pw::GameContent::Load(ShippedAssets());
    // The message is built only when the check fails, so the first line is not asked of an empty
    // list.
    EXPECT_TRUE(report.ok()) << report.Lines()[0];
    auto levels = pw::ContentDatabase::Instance().Find<pw::LevelCatalogue>();
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->leftOut().empty());
    // Compares with the files on disk, so a level that was dropped without a problem would still
    // be noticed.
    EXPECT_EQ(levels->levels().size(), pw::LevelCatalogue::LevelFiles(ShippedAssets() + "/levels").size());
}

TEST(GameContentTest, ThreeBrokenFilesGiveEveryProblemWithItsFileAndPathAndLeaveOutOnlyTheirLevel) {
    AssetsCopy copy(ShippedAssets());
    const std::vector<std::string> expected = BreakThreeFiles(copy);
    pw::ContentReport report = pw::GameContent::Load(copy.root.string());
    // Equality of the whole list also rules out follow-on problems, such as one break being
    // reported again by the files that depend on it.
    EXPECT_EQ(report.Lines(), expected);

    auto levels = pw::ContentDatabase::Instance().Find<pw::LevelCatalogue>();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->leftOut(), std::vector<std::string>{"Level3"});
    EXPECT_FALSE(levels->Find("Level3"));
    EXPECT_TRUE(levels->Find("Level4")) << "a level of the broken theme is drawn in the default look";
    // A refused kind is remembered by name, which lets a level that uses it be told why it cannot
    // load.
    EXPECT_TRUE(levels->pieces()->Refused("spare_plank"));
    EXPECT_TRUE(levels->pieces()->Find("support_diag_left")) << "the catalogue's other kinds load";
}

TEST(GameContentTest, ALevelThatUsesARefusedPieceKindIsLeftOutAndSaysWhy) {
    AssetsCopy copy(ShippedAssets());
    copy.Edit("pieces/pieces.json", [](json& d) {
        for (json& piece : d["pieces"]) {
            // A negative mass makes the kind itself invalid while the level files stay untouched,
            // so any level lost is lost through its use of the kind.
            if (piece["id"] == "portal") piece["mass"] = -1;
        }
    });
    pw::ContentReport report = pw::GameContent::Load(copy.root.string());
    auto levels = pw::ContentDatabase::Instance().Find<pw::LevelCatalogue>();
    ASSERT_TRUE(levels);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(levels->leftOut().empty());
    for (const std::string& name : levels->leftOut()) {
        SCOPED_TRACE(name);
        std::ifstream in(copy.Path("levels/" + name + ".json"));
        // The search includes the quotes, so a longer name that merely contains the word does not
        // count.
        EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("\"portal\""), std::string::npos)
            << "only levels with portals are left out";
        // The error must be filed under the level as well as under the piece catalogue, or its
        // author would not learn why it is missing.
        EXPECT_TRUE(report.HasErrorsIn(copy.Path("levels/" + name + ".json")));
    }
    EXPECT_TRUE(levels->Find("Level1")) << "a level without portals plays";
    const std::string last = report.Lines().back();  // a copy: Lines() is a fresh list
    // Levels are reported after the pieces they use, so the last line belongs to a level and names
    // the refused kind.
    EXPECT_NE(last.find("the piece kind portal is left out of the catalogue for its own errors"), std::string::npos)
        << last;
}

// The executable, run on a folder: its standard output and exit code.
struct ProgramRun {
    std::string out;
    // Stays -1 when the program could not be started, and is -1 again when it ended without
    // exiting by itself, so neither case passes for a real exit code.
    int code = -1;
};

ProgramRun CheckContent(const std::string& assets) {
    // The quotes keep a folder name with spaces in one argument. The pipe carries standard output
    // alone, so messages on standard error do not enter the comparison.
    const std::string command = std::string(PLANKWALK_EXE) + " --headless --check-content --assets '" + assets + "'";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than the buffer arrives in parts, and appending them joins it again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) run.out += buffer.data();
    // Closing waits for the program to end and gives a wait status, from which the exit code still
    // has to be taken.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CheckContentTest, PrintsNothingAndSucceedsOnTheShippedContent) {
    ProgramRun run = CheckContent(ShippedAssets());
    // Any log line on standard output would fail this too, so a script can treat output as
    // problems.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.code, 0);
}

TEST(CheckContentTest, PrintsEveryProblemOnItsOwnLineAndFails) {
    AssetsCopy copy(ShippedAssets());
    std::string lines;
    // The program must print the lines the loader reports in the same order, each ended by a line
    // break, with nothing before or after.
    for (const std::string& line : BreakThreeFiles(copy)) lines += line + "\n";
    ProgramRun run = CheckContent(copy.root.string());
    EXPECT_EQ(run.out, lines);
    EXPECT_EQ(run.code, 1);
}

// The game with a broken level: the level is not registered, the others play.
class BrokenLevelTest : public LevelSceneTest {};

TEST_F(BrokenLevelTest, IsLeftOutWhileTheOthersRegisterAndPlay) {
    AssetsCopy copy(AssetsDir());
    // The file stays well formed and only the solution points to a slot that does not exist, so
    // the check has to compare the solution with its board.
    copy.Edit("levels/Level3.json", [](json& d) { d["solutions"][0][0]["slot"] = "Hoz-9-9"; });
    // The capture starts before the load, because both messages counted below are logged from here
    // on.
    engine::LogCapture log;
    pw::ContentDatabase& content = pw::ContentDatabase::Instance();
    EXPECT_EQ(content.Load(copy.root.string()).size(), 1u);
    // Registering succeeds although a level has a problem: one bad level must not stop the game
    // from starting.
    ASSERT_TRUE(pw::LevelScene::RegisterAll(content));
    EXPECT_EQ(log.CountContaining(copy.Path("levels/Level3.json") + ": solutions[0][0].slot: no slot named Hoz-9-9"), 1);
    EXPECT_EQ(log.CountContaining("Level3 is left out of play"), 1);

    const std::vector<std::string>& names = pw::LevelScene::Names();
    // The name list and the scene manager are checked separately, since a scene could remain in
    // one after leaving the other.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Level3"), 0);
    EXPECT_FALSE(engine::SceneManager::Exists("Level3")) << "not even as an earlier load registered it";
    for (const char* other : {"Level1", "Level2", "Level4"}) {
        EXPECT_TRUE(engine::SceneManager::Exists(other)) << other;
    }
    std::ostringstream out;
    // Playing Level4 to its end shows that the levels after the missing one work, beyond merely
    // being registered. The same call for Level3 has to return false.
    EXPECT_TRUE(pw::SolutionPlayer::PlayLevel(host, "Level4", out)) << out.str();
    EXPECT_FALSE(pw::SolutionPlayer::PlayLevel(host, "Level3", out));
}

}  // namespace
