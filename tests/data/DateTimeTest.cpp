/*
 * Checks DateTime by building values from calendar fields or ISO text and comparing their fields,
 * ticks, kind and printed form. Several tests hand printed text back to ParseIso, which holds the
 * writer and the parser to the same format. Local dates depend on the time zone of the process, so
 * the tests that compare offsets first create a LocalZone, and it has to stay in scope while those
 * dates are printed and parsed.
 */
#include "data/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/TempDir.h"

namespace {

using pw::DateTime;
using pw::DateTimeKind;

// Runs a test in a fixed local zone (POSIX form, so no zone database is needed).
class LocalZone {
public:
    // The member is built before the body runs, so tzset() rereads TZ after the guard has received
    // the new value.
    explicit LocalZone(const char* tz) : _env("TZ", tz) { tzset(); }
    ~LocalZone() { tzset(); }

private:
    testing_fs::ScopedEnv _env;
};

TEST(DateTimeTest, TheMinimumDateHasNoOffset) {
    DateTime min;
    EXPECT_TRUE(min.IsMinValue());
    EXPECT_EQ(min.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(min.ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(min.ToString(), "01/01/0001 00:00:00");
    auto back = DateTime::ParseIso("0001-01-01T00:00:00");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsMinValue());
    EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
    struct Case {
        int y, m, d, h, min, s;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 1, 0, 0, 0},
                                           {1970, 1, 1, 0, 0, 0},
                                           {2000, 2, 29, 23, 59, 59},
                                           {2024, 12, 31, 12, 30, 5},
                                           {9999, 12, 31, 23, 59, 59}}) {
        DateTime d(c.y, c.m, c.d, c.h, c.min, c.s);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), c.h);
        EXPECT_EQ(d.Minute(), c.min);
        EXPECT_EQ(d.Second(), c.s);
    }
    // From 0001-01-01 to 1970-01-01 there are 719162 days, and 719162 * 86400 s * 10,000,000 ticks
    // gives this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);  // the well-known Unix epoch in ticks
    // A day that the month lacks gives the minimum value; it does not roll over to 1 March.
    EXPECT_TRUE(DateTime(2023, 2, 29).IsMinValue()) << "not a leap year";
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);
    EXPECT_EQ(DateTime(2024, 2, 28, 15, 0, 0).Date(), DateTime(2024, 2, 28));
}

TEST(DateTimeTest, ALocalDateCarriesTheLocalOffsetAndReadsBackTheSame) {
    // POSIX states what must be added to local time to reach UTC, so the minus sign here means a
    // zone ahead of UTC.
    LocalZone zone("PWT-5:30");  // UTC+05:30
    DateTime local(2024, 3, 5, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToIsoString(), "2024-03-05T00:00:00+05:30");
    auto back = DateTime::ParseIso(local.ToIsoString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, local);
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);

    LocalZone west("PWT+3");  // UTC-03:00
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Local).ToIsoString(), "2024-03-05T00:00:00-03:00");
}

TEST(DateTimeTest, AnOffsetFromAnotherZoneMovesToTheLocalWallClock) {
    LocalZone zone("PWT-1");  // UTC+01:00
    auto d = DateTime::ParseIso("2024-03-05T23:30:00-02:00");  // 01:30 UTC on the 6th
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kind(), DateTimeKind::Local);
    // 01:30 UTC plus the one hour of the local zone is 02:30, still on the 6th.
    EXPECT_EQ(*d, DateTime(2024, 3, 6, 2, 30, 0));
    auto utc = DateTime::ParseIso("2024-03-05T10:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->ToIsoString(), "2024-03-05T10:00:00Z");
}

TEST(DateTimeTest, FractionalSecondsAppearOnlyWhenNotZero) {
    LocalZone zone("UTC0");
    DateTime d(2024, 3, 5, 8, 0, 1, DateTimeKind::Local);
    EXPECT_EQ(d.ToIsoString(), "2024-03-05T08:00:01+00:00");
    // One second is 10,000,000 ticks, so 1,000,000 ticks print as .1, with the trailing zeros
    // dropped.
    EXPECT_EQ(d.AddTicks(1'000'000).ToIsoString(), "2024-03-05T08:00:01.1+00:00");
    EXPECT_EQ(d.AddTicks(1'234'567).ToIsoString(), "2024-03-05T08:00:01.1234567+00:00");
    auto back = DateTime::ParseIso("2024-03-05T08:00:01.1234567+00:00");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), d.AddTicks(1'234'567).Ticks());
}

TEST(DateTimeTest, TextsThatAreNotSuchDatesAreRefused) {
    // Besides plain nonsense these are near misses: a date without a time, a space for the T, hour
    // 24, a one-digit offset, a dot without digits, and year 0.
    for (const char* text : {"", "yesterday", "2024-03-05", "2024-13-01T00:00:00", "2024-02-30T00:00:00",
                             "2024-03-05T24:00:00", "2024-03-05 10:00:00", "2024-03-05T10:00:00+5", "2024-03-05T10:00:00.",
                             "2024-03-05T10:00:00+05:30junk", "0000-01-01T00:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
    }
}

TEST(DateTimeTest, TodayIsLocalMidnight) {
    DateTime today = DateTime::Today();
    EXPECT_EQ(today.Kind(), DateTimeKind::Local);
    EXPECT_EQ(today.Hour(), 0);
    EXPECT_EQ(today.Minute(), 0);
    // Today() was taken first, so the comparison holds even if midnight passes between the two
    // calls.
    EXPECT_LE(today, DateTime::Now());
    EXPECT_GT(today, DateTime(2020, 1, 1));
}

}  // namespace
