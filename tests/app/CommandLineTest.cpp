// The plankwalk command line: good options, and a one-line error for anything else.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using pw::ParseCommandLine;

namespace {

// The arguments are given without the program's name, and a value may follow its option as the
// next argument or after an equals sign, as --assets=/a does.
TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/pw", "--assets=/a", "--scene", "Demo", "--frames",
                               "120", "--seed", "9", "--screenshot", "out.png"});
    // Stops here with the parser's own message, since the options of a failed parse say nothing
    // about the fields below.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.dataDir, "/tmp/pw");
    EXPECT_EQ(r.options.assetsDir, "/a");
    EXPECT_EQ(r.options.scene, "Demo");
    EXPECT_EQ(r.options.frames, 120u);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.screenshot, "out.png");
    // Seconds is dereferenced because it may hold no value; 2.5 shows that a fraction is kept.
    EXPECT_DOUBLE_EQ(*ParseCommandLine({"--seconds", "2.5"}).options.seconds, 2.5);
    // The ways of choosing levels are parsed in separate calls, so each result also shows that the
    // switches left out stay false.
    auto level = ParseCommandLine({"--level", "Level3", "--play-solution"});
    ASSERT_TRUE(level.ok()) << level.error;
    EXPECT_EQ(level.options.level, "Level3");
    EXPECT_TRUE(level.options.playSolution);
    EXPECT_FALSE(level.options.allLevels);
    auto all = ParseCommandLine({"--all-levels"});
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_TRUE(all.options.allLevels);
    EXPECT_FALSE(all.options.verbose);
    EXPECT_TRUE(ParseCommandLine({"--verbose"}).options.verbose);
    EXPECT_FALSE(all.options.checkContent);
    // Here --assets takes its value from the next argument, the other form from the first call
    // above.
    auto check = ParseCommandLine({"--check-content", "--assets", "/tmp/a"});
    ASSERT_TRUE(check.ok()) << check.error;
    EXPECT_TRUE(check.options.checkContent);
    EXPECT_EQ(check.options.assetsDir, "/tmp/a");
    // Without the option autoplay tests as false, which is how a caller tells that it was not
    // asked for.
    EXPECT_FALSE(check.options.autoplay);
    EXPECT_EQ(ParseCommandLine({"--autoplay", "3"}).options.autoplay, 3);
    // 1000 is the largest count accepted; 1001 is among the rejected values below.
    EXPECT_EQ(ParseCommandLine({"--autoplay=1000"}).options.autoplay, 1000);
    EXPECT_EQ(ParseCommandLine({"--events", "data/analytics.jsonl"}).options.events, "data/analytics.jsonl");
}

// Each case is one bad command line and a piece of the message it must give, so a new option needs
// only new rows here.
TEST(CommandLineTest, RejectsUnknownOptionsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message is compared, which leaves the rest of its wording free to
        // change.
        const char* errorPart;
    };
    // The rows cover both sides of each rule. A count of 0 is a whole number and still refused,
    // and 12x must not be read as 12. The word nan can be read as a floating-point number and is
    // not below zero in any comparison, so a check for negative values alone would let it through.
    // An option that needs a value fails both without one and with an empty one, while a switch
    // fails when it is given one.
    for (const auto& c : std::vector<Case>{{{"--bogus"}, "unknown option '--bogus'"},
                                           {{"level1"}, "unknown option 'level1'"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--frames", "0"}, "--frames needs a whole number"},
                                           {{"--frames", "-3"}, "--frames needs a whole number"},
                                           {{"--frames", "12x"}, "--frames needs a whole number"},
                                           {{"--seconds", "nan"}, "--seconds needs a number"},
                                           {{"--seconds", "-1"}, "--seconds needs a number"},
                                           {{"--seed", "abc"}, "--seed needs a whole number"},
                                           {{"--scene="}, "needs a non-empty value"},
                                           {{"--headless=yes"}, "takes no value"},
                                           {{"--level"}, "needs a value"},
                                           {{"--play-solution=1"}, "takes no value"},
                                           {{"--all-levels=yes"}, "takes no value"},
                                           {{"--verbose=1"}, "takes no value"},
                                           {{"--check-content=all"}, "takes no value"},
                                           {{"--autoplay"}, "needs a value"},
                                           {{"--autoplay", "0"}, "--autoplay needs a number of levels from 1 to 1000"},
                                           {{"--autoplay", "1001"}, "--autoplay needs a number of levels"},
                                           {{"--autoplay", "two"}, "--autoplay needs a number of levels"},
                                           {{"--events"}, "needs a value"}}) {
        auto r = ParseCommandLine(c.args);
        // The first argument names the case; the rows that share an option are told apart by the
        // error printed next.
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        // A line break inside the message would spread one error over several lines of the
        // terminal.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "errors are one line";
    }
}

}  // namespace
