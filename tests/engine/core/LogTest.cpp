// Where a log line goes: standard error from the echo level up, the log file
// always, and a log file that cannot grow without bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TempDir.h"
#include "support/ProgramRun.h"

using engine::Log;
using engine::LogLevel;

namespace {

using testing_run::ReadFile;

// Every test leaves the log as a plain start has it.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        Log::CloseFile();
        Log::SetEcho(true);
        Log::SetEchoLevel(LogLevel::Warning);
    }

    // What one line at `level` puts on standard error.
    static std::string Echoed(LogLevel level, const std::string& text) {
        testing::internal::CaptureStderr();
        Log::Write(level, text);
        return testing::internal::GetCapturedStderr();
    }

    testing_fs::TempDir dir;
};

TEST_F(LogTest, StandardErrorShowsWarningsAndErrorsUnlessToldOtherwise) {
    struct Case {
        bool echo;
        LogLevel echoLevel;
        LogLevel level;
        const char* shown;  // on standard error; empty: nothing
    };
    for (const Case& c : {Case{true, LogLevel::Warning, LogLevel::Info, ""},
                          Case{true, LogLevel::Warning, LogLevel::Warning, "[warning] line\n"},
                          Case{true, LogLevel::Warning, LogLevel::Error, "[error] line\n"},
                          Case{true, LogLevel::Info, LogLevel::Info, "line\n"},
                          Case{true, LogLevel::Error, LogLevel::Warning, ""},
                          Case{false, LogLevel::Info, LogLevel::Error, ""}}) {
        SCOPED_TRACE(testing::Message() << "echo " << c.echo << ", echo level " << static_cast<int>(c.echoLevel)
                                        << ", line level " << static_cast<int>(c.level));
        Log::SetEcho(c.echo);
        Log::SetEchoLevel(c.echoLevel);
        engine::LogCapture capture;
        EXPECT_EQ(Echoed(c.level, "line"), c.shown);
        EXPECT_TRUE(capture.Has("line")) << "listeners hear every line whatever reaches the terminal";
    }
}

TEST_F(LogTest, TheFileHoldsEveryLineWithItsLevel) {
    const std::string path = dir / "game.log";
    ASSERT_TRUE(Log::OpenFile(path));
    EXPECT_EQ(Log::FilePath(), path);
    Log::SetEcho(false);
    Log::Info("Save Setting");
    Log::Warning("Invalid anchor position: {3,4}");
    Log::Error("Fetch encountered an error.");
    EXPECT_EQ(ReadFile(path), "Save Setting\n[warning] Invalid anchor position: {3,4}\n[error] Fetch encountered an error.\n")
        << "written as it happens, not when the file closes";
    Log::CloseFile();
    EXPECT_EQ(Log::FilePath(), "");
    Log::Info("after closing");
    EXPECT_EQ(ReadFile(path).find("after closing"), std::string::npos);
}

TEST_F(LogTest, EachOpeningStartsAFreshFileAndKeepsOnlyTheOneBefore) {
    const std::string path = dir / "game.log";
    Log::SetEcho(false);
    for (const char* run : {"first run", "second run", "third run"}) {
        ASSERT_TRUE(Log::OpenFile(path));
        Log::Info(run);
    }
    EXPECT_EQ(ReadFile(path), "third run\n");
    EXPECT_EQ(ReadFile(path + ".1"), "second run\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST_F(LogTest, AFilePastItsLimitIsMovedAsideAndBegunAgain) {
    const std::string path = dir / "game.log";
    Log::SetEcho(false);
    const std::string line(99, 'x');  // 100 bytes with its newline
    ASSERT_TRUE(Log::OpenFile(path, 250));
    for (int i = 0; i < 3; ++i) Log::Info(line);
    // The third line took the file past 250 bytes: those three are now the old file.
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 300u);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    Log::Info("next");
    EXPECT_EQ(ReadFile(path), "next\n");
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten) {
    // A folder of that name stands where the file would go.
    const std::string path = dir / "taken";
    std::filesystem::create_directories(std::filesystem::path(path) / "inside");
    EXPECT_FALSE(Log::OpenFile(path + "/inside"));
    EXPECT_EQ(Log::FilePath(), "");
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside")) << "what stands there is left alone";
}

}  // namespace
