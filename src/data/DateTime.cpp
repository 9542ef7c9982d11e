/*
 * Represents a date and time as one count of 100-nanosecond ticks since 0001-01-01T00:00:00, plus
 * a kind that says whether it is local, UTC or neither. The constructor turns calendar fields into
 * ticks through DaysFromCivil, and the field getters go back through CivilFromDays or plain
 * remainders. Clock times and ISO texts with a numeric offset pass through LocalTicksOfUnix, which
 * adds the machine's offset for that instant, so they come out as local wall-clock time. FromTicks
 * clamps its argument to the years 1 to 9999.
 */
#include "data/DateTime.h"

#include <cstdio>
#include <ctime>

namespace pw {
namespace {

constexpr std::int64_t TICKS_PER_MINUTE = DateTime::TICKS_PER_SECOND * 60;
constexpr std::int64_t TICKS_PER_HOUR = TICKS_PER_MINUTE * 60;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t UNIX_EPOCH_DAYS = 719'162;
// 3,652,059 days of 864,000,000,000 ticks each, less one tick.
constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

// Plain division rounds toward zero; this rounds down, so a remainder taken from it is never
// negative for a positive `b`. FloorDiv(-1, 10) is -1, leaving remainder 9, which instants before
// 1970 depend on.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table; the constructor tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0001-01-01 of a civil date (valid fields assumed).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Count from March so that the leap day is the last day of the counted year.
    std::int64_t year = m <= 2 ? y - 1 : y;
    std::int64_t shiftedMonth = m <= 2 ? m + 9 : m - 3;
    // The fraction gives the days before a month counted from March: 0, 31, 61, 92 and so on. For
    // 1970-01-01 the year is 1969 and the shifted month 10, so this is 306; the years before add
    // 719,162, and taking off 306 leaves 719,162, the value of UNIX_EPOCH_DAYS.
    std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + d - 1;
    std::int64_t daysBeforeYear = year * 365 + year / 4 - year / 100 + year / 400;
    // 0000-03-01 is day 0 of this count; 0001-01-01 lies 306 days after it.
    return daysBeforeYear + dayOfYear - 306;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, working in blocks of 400 years, which always have 146,097 days.
// Day 719,162 gives era 4, year 369 of the era, day 306 and month 10 from March, and so
// 1970-01-01.
Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days + 306;  // days since 0000-03-01
    std::int64_t era = FloorDiv(z, 146'097);
    std::int64_t doe = z - era * 146'097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters only
    // on the final day of an era: 146,096 - 100 + 4 - 1 is 145,999, which gives year 399, where
    // 146,000 would give 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(era * 400 + yoe + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks); }

// Local wall-clock ticks of a Unix instant given in seconds plus extra ticks.
std::int64_t LocalTicksOfUnix(std::int64_t unixSeconds, std::int64_t extraTicks) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    std::int64_t offset = 0;
    if (localtime_r(&t, &local)) offset = static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TICKS_PER_SECOND;
    return Clamp((UNIX_EPOCH_DAYS * 86'400 + unixSeconds) * DateTime::TICKS_PER_SECOND + offset + extraTicks);
}

// Accepts ASCII digits only, with no sign or space, and fails when the text is too short. After a
// failure `out` may hold a partial number.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

// Fields out of range, such as February 29 of 2023 or second 60, leave the object at its initial
// value instead of throwing. ParseIso detects this by finding the minimum value for fields that do
// not spell it.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return;
    }
    _ticks = DaysFromCivil(year, month, day) * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
             second * TICKS_PER_SECOND;
    _kind = kind;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    DateTime d;
    d._ticks = Clamp(ticks);
    d._kind = kind;
    return d;
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(when.time_since_epoch()).count();
    std::int64_t seconds = FloorDiv(sinceEpoch, 1'000'000'000);
    // Nanoseconds to ticks. One nanosecond before 1970 has second -1 and remainder 999,999,999, so
    // 9,999,999 extra ticks.
    std::int64_t extraTicks = (sinceEpoch - seconds * 1'000'000'000) / 100;
    return FromTicks(LocalTicksOfUnix(seconds, extraTicks), DateTimeKind::Local);
}

DateTime DateTime::Now() { return FromTimePoint(std::chrono::system_clock::now()); }

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return CivilFromDays(_ticks / TICKS_PER_DAY).year; }
int DateTime::Month() const { return CivilFromDays(_ticks / TICKS_PER_DAY).month; }
int DateTime::Day() const { return CivilFromDays(_ticks / TICKS_PER_DAY).day; }
int DateTime::Hour() const { return static_cast<int>(_ticks % TICKS_PER_DAY / TICKS_PER_HOUR); }
int DateTime::Minute() const { return static_cast<int>(_ticks % TICKS_PER_HOUR / TICKS_PER_MINUTE); }
int DateTime::Second() const { return static_cast<int>(_ticks % TICKS_PER_MINUTE / TICKS_PER_SECOND); }

DateTime DateTime::Date() const { return FromTicks(_ticks - _ticks % TICKS_PER_DAY, _kind); }
// Moves by calendar days on the wall clock: the time of day stays the same even where the local
// offset changes in between.
DateTime DateTime::AddDays(int days) const { return FromTicks(_ticks + days * TICKS_PER_DAY, _kind); }
DateTime DateTime::AddTicks(std::int64_t ticks) const { return FromTicks(_ticks + ticks, _kind); }

// Gives the offset in force at this date, not the current one, by reading the fields as local
// wall-clock time. The -1 in tm_isdst lets the C library decide whether daylight saving applies.
std::int64_t DateTime::LocalOffsetTicks() const {
    std::tm wall{};
    wall.tm_year = Year() - 1900;
    wall.tm_mon = Month() - 1;
    wall.tm_mday = Day();
    wall.tm_hour = Hour();
    wall.tm_min = Minute();
    wall.tm_sec = Second();
    wall.tm_isdst = -1;
    std::time_t t = std::mktime(&wall);
    std::tm local{};
    if (t == static_cast<std::time_t>(-1) || !localtime_r(&t, &local)) {
        // Outside what the C library can place: use today's offset.
        std::time_t now = std::time(nullptr);
        if (!localtime_r(&now, &local)) return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

std::string DateTime::ToIsoString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    std::string text = buffer;
    if (std::int64_t fraction = _ticks % TICKS_PER_SECOND; fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        // Half a second is 5,000,000 ticks, written ".5000000" and trimmed to ".5". The fraction
        // is not zero here, so the trimming stops before the point.
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    if (_kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        std::int64_t minutes = LocalOffsetTicks() / TICKS_PER_MINUTE;
        char sign = minutes < 0 ? '-' : '+';
        // The sign is kept apart first, because / and % on a negative count would give two
        // negative parts: -210 minutes becomes "-03:30".
        if (minutes < 0) minutes = -minutes;
        std::snprintf(buffer, sizeof buffer, "%c%02lld:%02lld", sign, static_cast<long long>(minutes / 60),
                      static_cast<long long>(minutes % 60));
        text += buffer;
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
    int year, month, day, hour, minute, second;
    if (!Digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, month) || s[7] != '-' ||
        !Digits(s, 8, 2, day) || s[10] != 'T' || !Digits(s, 11, 2, hour) || s[13] != ':' ||
        !Digits(s, 14, 2, minute) || s[16] != ':' || !Digits(s, 17, 2, second)) {
        return std::nullopt;
    }
    DateTime date(year, month, day, hour, minute, second);
    if (date.IsMinValue() && !(year == 1 && month == 1 && day == 1 && hour == 0 && minute == 0 && second == 0)) {
        return std::nullopt;  // fields out of range
    }
    std::size_t at = 19;
    if (at < s.size() && s[at] == '.') {
        ++at;
        std::int64_t fraction = 0;
        int used = 0;
        std::size_t start = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            if (used < 7) {
                fraction = fraction * 10 + (s[at] - '0');
                ++used;
            }
            ++at;
        }
        if (at == start) return std::nullopt;
        // Pads to seven digits so that ".5" counts as 5,000,000 ticks; digits past the seventh
        // were skipped above, without rounding.
        for (; used < 7; ++used) fraction *= 10;
        date._ticks += fraction;
    }
    if (at == s.size()) return date;
    if (s[at] == 'Z' && at + 1 == s.size()) {
        date._kind = DateTimeKind::Utc;
        return date;
    }
    int offsetHours, offsetMinutes;
    // The length test comes before s[at + 3] is read, so a cut-off offset is refused without
    // reading past the end.
    if ((s[at] != '+' && s[at] != '-') || at + 6 != s.size() || !Digits(s, at + 1, 2, offsetHours) ||
        s[at + 3] != ':' || !Digits(s, at + 4, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59) {
        return std::nullopt;
    }
    // Subtracting the offset gives UTC: 2024-01-01T00:00:00+02:00 is 22:00 on 2023-12-31, which a
    // machine at +01:00 shows as 23:00. The offset written in the text is not kept.
    std::int64_t offset = offsetHours * TICKS_PER_HOUR + offsetMinutes * TICKS_PER_MINUTE;
    if (s[at] == '-') offset = -offset;
    // The instant the text names, seen on this machine's wall clock.
    std::int64_t utcTicks = date._ticks - offset;
    std::int64_t unixTicks = utcTicks - UNIX_EPOCH_DAYS * TICKS_PER_DAY;
    std::int64_t unixSeconds = FloorDiv(unixTicks, TICKS_PER_SECOND);
    return FromTicks(LocalTicksOfUnix(unixSeconds, unixTicks - unixSeconds * TICKS_PER_SECOND), DateTimeKind::Local);
}

// Month first, without fraction or kind, so ParseIso does not read this form back.
std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(),
                  Second());
    return buffer;
}

}  // namespace pw
