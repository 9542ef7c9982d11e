// The event file: lines reach the disk from the writer thread, in order, within a
// size cap that rotates the file and keeps a fixed number of older ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/TempDir.h"
#include "services/EventLogFile.h"
#include "support/ProgramRun.h"

namespace {

using pw::EventLogFile;
using testing_run::Lines;
using testing_run::ReadFile;

// Nineteen characters: with its newline a line takes exactly 20 bytes.
std::string Numbered(int n) {
    std::string digits = std::to_string(n);
    return "event-" + std::string(13 - digits.size(), '0') + digits;
}

std::vector<std::string> NumberedRange(int first, int last) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) lines.push_back(Numbered(n));
    return lines;
}

TEST(EventLogFileTest, AFileAtItsCapRotatesAndOnlyTheNewestFilesAreKept) {
    testing_fs::TempDir dir;
    EventLogFile file({.path = dir / "events.jsonl", .maxBytes = 100, .keepFiles = 2});
    for (int n = 1; n <= 23; ++n) file.Append(Numbered(n));
    file.Flush();

    // Five lines fill a file of 100 bytes; 23 lines make four files and 2 are kept.
    EXPECT_EQ(Lines(ReadFile(file.path())), NumberedRange(21, 23));
    EXPECT_EQ(Lines(ReadFile(file.RotatedPath(1))), NumberedRange(16, 20));
    EXPECT_EQ(Lines(ReadFile(file.RotatedPath(2))), NumberedRange(11, 15));
    EXPECT_FALSE(std::filesystem::exists(file.RotatedPath(3)));
    for (const std::string& path : {file.path(), file.RotatedPath(1), file.RotatedPath(2)})
        EXPECT_LE(std::filesystem::file_size(path), 100u) << path;
    EXPECT_EQ(file.dropped(), 0u);
}

TEST(EventLogFileTest, ALineLongerThanTheCapStartsAFreshFileAndIsNeverCut) {
    testing_fs::TempDir dir;
    EventLogFile file({.path = dir / "events.jsonl", .maxBytes = 100, .keepFiles = 2});
    const std::string longLine(150, 'x');
    file.Append(Numbered(1));
    file.Append(longLine);
    file.Append(Numbered(2));
    file.Flush();
    EXPECT_EQ(Lines(ReadFile(file.RotatedPath(2))), NumberedRange(1, 1));
    EXPECT_EQ(Lines(ReadFile(file.RotatedPath(1))), std::vector<std::string>{longLine});
    EXPECT_EQ(Lines(ReadFile(file.path())), NumberedRange(2, 2));
}

// A second run appends to what the first left, and counts its size toward the cap.
TEST(EventLogFileTest, AReopenedFileIsAppendedToAndItsSizeCountsTowardTheCap) {
    testing_fs::TempDir dir;
    {
        EventLogFile first({.path = dir / "events.jsonl", .maxBytes = 100});
        for (int n = 1; n <= 4; ++n) first.Append(Numbered(n));
    }  // closing writes what was queued
    EventLogFile second({.path = dir / "events.jsonl", .maxBytes = 100});
    for (int n = 5; n <= 6; ++n) second.Append(Numbered(n));
    second.Flush();
    EXPECT_EQ(Lines(ReadFile(second.RotatedPath(1))), NumberedRange(1, 5));
    EXPECT_EQ(Lines(ReadFile(second.path())), NumberedRange(6, 6));
}

TEST(EventLogFileTest, AFolderThatCannotBeWrittenDropsAndCountsTheLines) {
    testing_fs::TempDir dir;
    // A plain file where the folder should be.
    { std::ofstream(dir / "blocked") << "x"; }
    EventLogFile file({.path = dir / "blocked/events.jsonl"});
    for (int n = 1; n <= 3; ++n) file.Append(Numbered(n));
    file.Flush();
    EXPECT_EQ(file.dropped(), 3u);
    EXPECT_EQ(file.flushes(), 1u);
}

}  // namespace
