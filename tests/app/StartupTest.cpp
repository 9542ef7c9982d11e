// The start-up as a player and a tool see it: the game run as a process keeps its
// log in the data folder, shows only warnings and errors on the terminal unless
// asked for more, and prints on standard output only what a command asks for;
// and the start-up as a test fixture sees it: a run on one data folder leaves
// nothing behind for the next.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameStartup.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/TempDir.h"
#include "support/ProgramRun.h"

namespace {

using testing_run::Count;
using testing_run::Finished;
using testing_run::Lines;
using testing_run::ReadFile;

// The lines of `err` that are not warnings or errors (a plain start shows none).
std::vector<std::string> PlainLines(const std::string& err) {
    std::vector<std::string> plain;
    for (const std::string& line : Lines(err)) {
        if (line.rfind("[warning] ", 0) != 0 && line.rfind("[error] ", 0) != 0) plain.push_back(line);
    }
    return plain;
}

class StartupProcessTest : public ::testing::Test {
protected:
    // Runs the game with `args` on this test's data folder; `prefix` goes before
    // the command (a change of folder, an environment).
    Finished Plankwalk(const std::string& args, const std::string& prefix = "") {
        return testing_run::Run(prefix + "'" + PLANKWALK_EXE + "' --data-dir '" + data + "' " + args, dir.path());
    }
    std::string LogFile() const { return ReadFile(data + "/" + pw::GameStartup::LOG_FILE); }

    // A saved user record that cannot be read: the start logs an error for it.
    void SpoilUserRecord() {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(data));
        ASSERT_TRUE(store.SetString("UserData", "Gem=5; Key=2"));
    }

    testing_fs::TempDir dir;
    const std::string data = dir / "data";
};

// A few frames of the first level, opened directly (a plain start spends its first
// frames on the loading screen): the board is authored, the records are read and
// saved, each with its log line.
constexpr const char* PLAIN_START = "--headless --level Level1 --frames 30 --seed 1";
constexpr const char* RECORD_ERROR = "[error] Saved record \"UserData\" cannot be read";

TEST_F(StartupProcessTest, APlainStartPrintsNothingAndKeepsItsLogInTheDataFolder) {
    SpoilUserRecord();
    Finished f = Plankwalk(PLAIN_START);
    ASSERT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(Count(f.err, RECORD_ERROR), 1) << f.err;
    EXPECT_EQ(PlainLines(f.err), std::vector<std::string>{});

    const std::string log = LogFile();
    for (const char* line : {"Joint: FixedJointStart - Nearest Anchor: Stage1-Anchor-0-1\n", "User Data: Gem=5; Key=2\n",
                             "Save Setting\n", RECORD_ERROR}) {
        EXPECT_EQ(Count(log, line), 1) << line << " in\n" << log;
    }
}

// The data folder holds the player's records and log: nobody else may read them,
// whatever the umask, and also when the folder's parents are new.
TEST_F(StartupProcessTest, TheDataFolderAndItsFilesAreTheOwnersAlone) {
    const std::string nested = dir / "new/data";
    Finished f = testing_run::Run("umask 022; '" + std::string(PLANKWALK_EXE) + "' --data-dir '" + nested + "' " +
                                      PLAIN_START,
                                  dir.path());
    ASSERT_EQ(f.exitCode, 0) << f.err;
    namespace fs = std::filesystem;
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    const fs::perms folder = fs::perms::owner_all, file = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(mode(std::string(dir / "new")), folder);
    EXPECT_EQ(mode(nested), folder);
    for (const auto& entry : fs::directory_iterator(nested)) {
        EXPECT_EQ(mode(entry.path()), file) << entry.path();
    }
    EXPECT_TRUE(fs::exists(fs::path(nested) / engine::KeyValueStore::FILE_NAME));
}

TEST_F(StartupProcessTest, VerboseShowsEveryLogLineOnStandardError) {
    Finished f = Plankwalk(std::string(PLAIN_START) + " --verbose");
    ASSERT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(Count(f.err, "Save Setting\n"), 1) << f.err;
    EXPECT_EQ(Count(f.err, "Joint: FixedJointStart - Nearest Anchor: Stage1-Anchor-0-1\n"), 1) << f.err;
    EXPECT_EQ(Count(LogFile(), "Save Setting\n"), 1) << "the file has it too";
}

TEST_F(StartupProcessTest, CommandsPrintOnlyWhatTheyWereAskedFor) {
    struct Case {
        const char* args;
        std::string out;            // exactly, when `lineStart` is empty
        const char* lineStart = "";  // else: the start of every line but the last
        const char* lastLine = "";   // and the start of the last
    };
    for (const Case& c : {Case{"--help", pw::UsageText()}, Case{"--version", "plankwalk " PLANKWALK_VERSION "\n"},
                          Case{"--headless --play-solution --level Level1 --seed 1", "", "Level1",
                               "1 levels: 3 of 3 boards won"}}) {
        SCOPED_TRACE(c.args);
        Finished f = Plankwalk(c.args);
        ASSERT_EQ(f.exitCode, 0) << f.err;
        EXPECT_EQ(PlainLines(f.err), std::vector<std::string>{});
        if (*c.lineStart == '\0') {
            EXPECT_EQ(f.out, c.out);
            continue;
        }
        std::vector<std::string> lines = Lines(f.out);
        ASSERT_GE(lines.size(), 2u) << f.out;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lineStart, 0), 0u) << lines[i];
        EXPECT_EQ(lines.back().rfind(c.lastLine, 0), 0u) << lines.back();
    }
}

// Started from another folder with no content folder named anywhere, the game
// finds its content by itself, the stickman's and the creatures' skeletons too
// (the headless host used to put the relative "assets" back in their place).
TEST_F(StartupProcessTest, AStartFromAnotherFolderFindsAllItsContent) {
    Finished f = Plankwalk("--headless --play-solution --level Level1 --seed 1",
                           "cd '" + dir.path() + "' && env -u PLANKWALK_ASSETS ");
    ASSERT_EQ(f.exitCode, 0) << f.err;
    EXPECT_EQ(Count(f.err, "cannot be opened"), 0) << f.err;
    EXPECT_EQ(Count(f.out, ": won,"), 3) << f.out;
}

TEST_F(StartupProcessTest, EveryStartBeginsItsOwnLogAndKeepsOnlyTheOneBefore) {
    for (int run = 0; run < 3; ++run) ASSERT_EQ(Plankwalk(PLAIN_START).exitCode, 0);
    const std::string log = data + "/" + pw::GameStartup::LOG_FILE;
    EXPECT_EQ(Count(ReadFile(log), "Save Setting\n"), 1);
    EXPECT_EQ(Count(ReadFile(log + ".1"), "Save Setting\n"), 1);
    EXPECT_FALSE(std::filesystem::exists(log + ".2"));
}

class GameStartupTest : public ::testing::Test {
protected:
    void TearDown() override { pw::GameStartup::Shutdown(); }
    testing_fs::TempDir dir;
};

TEST_F(GameStartupTest, ARunOnOneDataFolderLeavesNothingForTheNext) {
    pw::GameStartup::Run({.stages = pw::StartupStage::Data, .dataDir = dir / "first"});
    pw::DataManager::Instance().UserData().SetGem(1234);
    pw::GameStartup::Shutdown();

    pw::GameStartup::Run({.stages = pw::StartupStage::Data, .dataDir = dir / "second"});
    EXPECT_NE(pw::DataManager::Instance().UserData().Gem(), 1234);
    pw::GameStartup::Shutdown();

    engine::KeyValueStore first;
    ASSERT_TRUE(first.Open(dir / "first"));
    EXPECT_NE(first.GetString("UserData").find("1234"), std::string::npos) << "the first run's save stayed in its folder";
}

TEST_F(GameStartupTest, WithoutItsContentTheStartUpFailsAndSaysWhereItLooked) {
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    using Stage = pw::StartupStage;
    EXPECT_FALSE(pw::GameStartup::Run({.stages = Stage::Content | Stage::Scenes, .assetsDir = dir / "nowhere"}));
    EXPECT_GE(log.CountContaining("nowhere"), 1) << "the message names what is missing";
    engine::Log::SetEcho(true);
}

TEST_F(GameStartupTest, ADataFolderThatCannotHoldTheLogStillStarts) {
    // A file stands where the data folder should be.
    const std::string notAFolder = dir / "file";
    std::ofstream(notAFolder) << "x";
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    pw::GameStartup::Run({.stages = pw::StartupStage::Log, .dataDir = notAFolder});
    EXPECT_EQ(log.CountContaining("Cannot write the log file"), 1);
    EXPECT_EQ(engine::Log::FilePath(), "");
    engine::Log::SetEcho(true);
}

}  // namespace
