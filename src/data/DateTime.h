#pragma once
// A calendar date and time of day, as the saved records keep it.
//
// Counted in ticks of 100 ns since 0001-01-01T00:00:00 on the wall clock of its
// kind: Unspecified (no zone, e.g. the minimum date), Local (this machine's zone)
// or Utc. Comparisons look at the ticks only. The saved-record text form is ISO
// 8601: "yyyy-MM-ddTHH:mm:ss", then ".fffffff" with trailing zeros dropped when
// the fraction is not zero, then nothing (Unspecified), "Z" (Utc) or the local
// offset "+hh:mm"/"-hh:mm" (Local).
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;

    // The minimum date, 0001-01-01T00:00:00, Unspecified.
    DateTime() = default;
    // Fields out of range (month 13, 31 February, year 0) give the minimum date.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind);
    // This moment on the local wall clock.
    static DateTime Now();
    // Local midnight of today.
    static DateTime Today();
    // An instant on the local wall clock.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point when);

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    bool IsMinValue() const { return _ticks == 0; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // The same day at midnight, same kind.
    DateTime Date() const;
    DateTime AddDays(int days) const;
    DateTime AddTicks(std::int64_t ticks) const;

    // The saved-record text (see above).
    std::string ToIsoString() const;
    // Reads the saved-record text; also "Z" and any "+hh:mm" offset, whose instant is
    // moved to the local wall clock (kind Local). None when the text is not such a date.
    static std::optional<DateTime> ParseIso(std::string_view text);
    // "MM/dd/yyyy HH:mm:ss", the form log lines show.
    std::string ToString() const;

    // The local zone's offset from UTC at this local wall-clock time, in ticks.
    std::int64_t LocalOffsetTicks() const;

    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace pw
