// The summary of an event file: counts per name, torn or foreign lines set apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/TempDir.h"
#include "services/EventSummary.h"

namespace {

TEST(EventSummaryTest, CountsEachNameAndSetsApartLinesThatAreNotEvents) {
    testing_fs::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    {
        std::ofstream out(path);
        // Six lines: three events, an empty line, a name that is a number, and a torn line. The
        // empty line counts neither as an event nor as malformed, which gives 3 and 2.
        out << R"({"time":"t","name":"level_start","params":{"level_name":"1"}})" << '\n'
            << R"({"time":"t","name":"level_end","params":{}})" << '\n'
            << '\n'
            << R"({"time":"t","name":"level_start","params":{"level_name":"2"}})" << '\n'
            << R"({"time":"t","name":7})" << '\n'
            << R"({"time":"t","name":"level_st)";  // torn by a crash
    }
    // Read after the block above has closed the stream, so all its text is in the file.
    const pw::EventSummary summary = pw::EventSummary::Read(path);
    ASSERT_TRUE(summary.readable);
    EXPECT_EQ(summary.counts, (std::map<std::string, std::uint64_t>{{"level_end", 1}, {"level_start", 2}}));
    EXPECT_EQ(summary.total, 3u);
    EXPECT_EQ(summary.malformed, 2u);
    std::ostringstream printed;
    summary.Print(printed);
    // Names come out in the map's alphabetical order, and the malformed lines are left out of the
    // printout.
    EXPECT_EQ(printed.str(), "level_end 1\nlevel_start 2\ntotal 3\n");
}

TEST(EventSummaryTest, AMissingFileIsNotReadable) {
    testing_fs::TempDir dir;
    // The failure is reported through the flag, not by an exception.
    EXPECT_FALSE(pw::EventSummary::Read(dir / "none.jsonl").readable);
}

}  // namespace
