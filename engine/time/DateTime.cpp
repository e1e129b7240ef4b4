/*
 * Implements a calendar date and time as a count of ticks since 0001-01-01 plus a kind: UTC, local
 * or unspecified. Field values are turned into ticks on the way in and worked out again from the
 * ticks on each read, so the tick count is the single source of truth. Arithmetic goes through
 * AddTicks, which stops at the ends of the range instead of failing. Zone conversions add or
 * remove an offset from LocalTimeZone and relabel the kind. Parsers read through a cursor and
 * return nullopt for malformed text, while the public constructors throw.
 */
#include "engine/time/DateTime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/time/DeviceClock.h"
#include "engine/time/LocalTimeZone.h"

namespace engine {

namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
// Each cycle includes its leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;
constexpr int64_t kMaxMillis = int64_t{3652059} * 86400 * 1000;  // days to 10000-01-01, in ms
// In the binary form the low 62 bits hold ticks and the top two hold the kind.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int kKindShift = 62;

// Days before each month, with the year's length at the end. Month m starts at entry m - 1 and has
// entry m minus entry m - 1 days.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const std::array<int, 13>& DaysToMonth(int year) {
    return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

std::optional<int64_t> DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return std::nullopt;
    const auto& days = DaysToMonth(year);
    if (day < 1 || day > days[month] - days[month - 1])
        return std::nullopt;
    const int64_t y = year - 1;
    // Counts days before the date, adding a leap day for every fourth year except centuries not
    // divisible by 400. For 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 + 60 = 730179. The first
    // day, 0001-01-01, is 0.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * kTicksPerDay;
}

std::optional<int64_t> TimeToTicks(int hour, int minute, int second, int millisecond) {
    // A second of 60 is refused, so leap seconds cannot be represented.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        millisecond < 0 || millisecond >= 1000)
        return std::nullopt;
    return ((int64_t{hour} * 3600 + minute * 60 + second) * 1000 + millisecond) *
           TimeSpan::TicksPerMillisecond;
}

// Plain division rounds towards zero, which would put moments before 1970 in the wrong second.
// FloorDiv(-15, 10) starts at -1 and subtracts 1, giving -2.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t TicksToUnixSeconds(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, kTicksPerSecond);
}

// Offset of the local zone, in ticks, for a value of the given kind seen as local wall-clock time.
int64_t LocalOffsetTicksOfWallClock(int64_t ticks) {
    // The wall-clock ticks are counted from the epoch as if they were UTC; OffsetAtLocal receives
    // them as local seconds.
    return LocalTimeZone::OffsetAtLocal(TicksToUnixSeconds(ticks)) * kTicksPerSecond;
}

std::string FormatWallClock(const DateTime& value) {
    char text[64];
    const int64_t fraction = value.Ticks() % kTicksPerSecond;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", value.Year(), value.Month(),
                  value.Day(), value.Hour(), value.Minute(), value.Second(),
                  static_cast<long long>(fraction));
    return text;
}

// A small cursor over text that reads fixed-width fields.
class Reader {
public:
    // The reader keeps only a view, so the text must outlive it. A read that fails leaves the
    // position where it was, which lets callers try one alternative after another.
    explicit Reader(std::string_view text) : text_(text) {}
    bool done() const { return pos_ == text_.size(); }
    std::optional<char> Peek() const {
        if (done())
            return std::nullopt;
        return text_[pos_];
    }
    bool Literal(std::string_view literal) {
        if (text_.substr(pos_, literal.size()) != literal)
            return false;
        pos_ += literal.size();
        return true;
    }
    // Exactly `width` decimal digits.
    std::optional<int> Digits(size_t width) {
        // The position never passes the end, so this subtraction cannot wrap.
        if (text_.size() - pos_ < width)
            return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos_ += width;
        return value;
    }
    // One of `names` (three letters, any letter case); returns its index.
    template <size_t N>
    std::optional<int> Name(const std::array<const char*, N>& names) {
        if (text_.size() - pos_ < 3)
            return std::nullopt;
        for (size_t i = 0; i < N; ++i) {
            bool same = true;
            for (size_t j = 0; j < 3 && same; ++j)
                same = (text_[pos_ + j] | 0x20) == (names[i][j] | 0x20);
            if (same) {
                pos_ += 3;
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// No point at all means a fraction of zero, but a point without digits is an error.
std::optional<int64_t> ReadFraction(Reader& in) {
    if (!in.Literal("."))
        return 0;
    int64_t fraction = 0;
    int digits = 0;
    // An eighth digit is left unread, so the caller then fails on it as an unexpected suffix.
    while (digits < 7 && in.Peek() && *in.Peek() >= '0' && *in.Peek() <= '9') {
        fraction = fraction * 10 + (*in.Digits(1));
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    // Scales to seven places: ".5" reads 5 with one digit and becomes 5000000.
    for (int i = digits; i < 7; ++i)
        fraction *= 10;
    return fraction;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    const auto value = FromParts(year, month, day, hour, minute, second, millisecond, kind);
    // The throwing counterpart of FromParts, which does the actual checking.
    if (!value)
        throw std::out_of_range("DateTime fields out of range");
    *this = *value;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > MaxTicks)
        return std::nullopt;
    return DateTime(Raw{}, ticks, kind);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    const auto date = DateToTicks(year, month, day);
    const auto time = TimeToTicks(hour, minute, second, millisecond);
    // Both parts are checked on their own, and the time is always under one day, so the sum needs
    // no further check.
    if (!date || !time)
        return std::nullopt;
    return DateTime(Raw{}, *date + *time, kind);
}

// Relabels only: the ticks stay the same, so the clock reading is kept and the moment it names may
// change.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(Raw{}, value.ticks_, kind);
}

bool DateTime::IsLeapYear(int year) {
    // So 1900 is not a leap year, while 2000 is.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    // The month is used as a table index, so it must be checked first.
    if (month < 1 || month > 12)
        throw std::out_of_range("month out of range");
    const auto& days = DaysToMonth(year);
    return days[month] - days[month - 1];
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::UtcNow() {
    return SpecifyKind(DeviceClock::Current()->UtcNow(), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0)
        return DateTime(Raw{}, 0, kind);
    if (ticks > MaxTicks)
        return DateTime(Raw{}, MaxTicks, kind);
    return DateTime(Raw{}, ticks, kind);
}

// Removes whole 400, 100, 4 and 1 year cycles from the day number. For 2000-12-31 it starts at
// 730484: four 400-year cycles leave 146096, whose century quotient of 4 is cut to 3, leaving
// 36524; then 24 four-year cycles leave 1460, whose year quotient 4 is cut to 3. The year is 1600
// + 300 + 96 + 3 + 1 = 2000, with 365 days before it in that year.
DateTime::CivilDate DateTime::DatePart() const {
    int n = static_cast<int>(ticks_ / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    if (y100 == 4)
        y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    if (y1 == 4)
        y1 = 3;  // the last day of a leap year
    n -= y1 * kDaysPerYear;
    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const auto& days = DaysToMonth(date.year);
    int month = 1;
    // Ends by December at the latest, because n is below the year's length in the last entry.
    while (n >= days[month])
        ++month;
    date.month = month;
    date.day = n - days[month - 1] + 1;
    return date;
}

int DateTime::Year() const {
    return DatePart().year;
}
int DateTime::Month() const {
    return DatePart().month;
}
int DateTime::Day() const {
    return DatePart().day;
}
int DateTime::DayOfYear() const {
    return DatePart().dayOfYear;
}
DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 is a Monday and Sunday counts as 0, hence the added 1. Day 730119, 2000-01-01, gives
    // 730120 % 7 = 6, a Saturday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}
int DateTime::Hour() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks_ / kTicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
}
DateTime DateTime::Date() const {
    return DateTime(Raw{}, ticks_ - ticks_ % kTicksPerDay, kind_);
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

DateTime DateTime::AddTicks(int64_t value) const {
    // The limits are compared by subtraction, because adding first could overflow for a large
    // value. The stored ticks are never negative, so neither expression overflows.
    if (value > MaxTicks - ticks_)
        return Clamped(MaxTicks, kind_);
    if (value < -ticks_)
        return Clamped(0, kind_);
    return DateTime(Raw{}, ticks_ + value, kind_);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    // The lowest int64 cannot be negated; subtracting it would go far beyond the end, so the
    // result is the maximum.
    if (value.Ticks() == INT64_MIN)
        return Clamped(MaxTicks, kind_);
    return AddTicks(-value.Ticks());
}

TimeSpan DateTime::Subtract(DateTime value) const {
    // The kinds are not compared or converted: this is the plain difference of the two clock
    // readings.
    return TimeSpan(ticks_ - value.ticks_);
}

namespace {

// .NET's rounding of a fractional amount of some unit to whole milliseconds; NaN adds nothing.
int64_t RoundedTicks(double value, int64_t millisPerUnit) {
    if (std::isnan(value))
        return 0;
    // Adding half a millisecond away from zero makes the later truncation round: 2.5 ms becomes 3
    // and -2.5 ms becomes -3.
    const double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Limits are applied before the cast, since converting an out-of-range double to an integer is
    // undefined. Infinities end here too, and AddTicks then clamps the result to the valid range.
    if (millis >= static_cast<double>(kMaxMillis))
        return kMaxMillis * TimeSpan::TicksPerMillisecond;
    if (millis <= -static_cast<double>(kMaxMillis))
        return -kMaxMillis * TimeSpan::TicksPerMillisecond;
    return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedTicks(value, 1));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedTicks(value, 1000));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedTicks(value, 60'000));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedTicks(value, 3'600'000));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedTicks(value, 86'400'000));
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified value is taken as UTC here, whereas ToUniversalTime takes it as local, so
    // converting one back and forth does not treat it the same way.
    if (kind_ == DateTimeKind::Local)
        return *this;
    const int64_t offset = LocalTimeZone::OffsetAtUtc(TicksToUnixSeconds(ticks_)) * kTicksPerSecond;
    // AddTicks keeps the old kind, so the shifted value must be relabelled.
    return SpecifyKind(AddTicks(offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    // The stored ticks are local time here, so the offset is looked up by wall clock and not by
    // UTC.
    return SpecifyKind(AddTicks(-LocalOffsetTicksOfWallClock(ticks_)), DateTimeKind::Utc);
}

std::string DateTime::ToIsoWallClock() const {
    return FormatWallClock(*this);
}

std::string DateTime::ToRoundTrip() const {
    std::string text = FormatWallClock(*this);
    if (kind_ == DateTimeKind::Utc)
        return text + "Z";
    if (kind_ == DateTimeKind::Unspecified)
        return text;
    const int64_t offsetMinutes = LocalOffsetTicksOfWallClock(ticks_) / TimeSpan::TicksPerMinute;
    // The sign is printed separately because dividing by 60 would lose it for offsets under an
    // hour: -30 minutes must read "-00:30".
    const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    return text + zone;
}

std::string DateTime::ToString() const {
    char text[48];
    // Month comes first, and the fraction of a second and the kind are left out.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                  Minute(), Second());
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    Reader in(text);
    const auto year = in.Digits(4);
    if (!year || !in.Literal("-"))
        return std::nullopt;
    const auto month = in.Digits(2);
    if (!month || !in.Literal("-"))
        return std::nullopt;
    const auto day = in.Digits(2);
    if (!day || !in.Literal("T"))
        return std::nullopt;
    const auto hour = in.Digits(2);
    if (!hour || !in.Literal(":"))
        return std::nullopt;
    const auto minute = in.Digits(2);
    if (!minute || !in.Literal(":"))
        return std::nullopt;
    const auto second = in.Digits(2);
    if (!second)
        return std::nullopt;
    const auto fraction = ReadFraction(in);
    if (!fraction)
        return std::nullopt;
    // The whole seconds are validated first; the fraction is less than a second, so adding it
    // cannot leave the day.
    const auto whole = FromParts(*year, *month, *day, *hour, *minute, *second);
    if (!whole)
        return std::nullopt;
    const DateTime wall(Raw{}, whole->ticks_ + *fraction, DateTimeKind::Unspecified);
    // Text without a suffix names no zone, so the value stays unspecified.
    if (in.done())
        return wall;
    if (in.Literal("Z"))
        return in.done() ? std::optional(SpecifyKind(wall, DateTimeKind::Utc)) : std::nullopt;
    // The sign is remembered before Literal moves past it, as it is needed once the offset has
    // been read.
    const auto sign = in.Peek();
    if (!in.Literal("+") && !in.Literal("-"))
        return std::nullopt;
    const auto offsetHours = in.Digits(2);
    if (!offsetHours || !in.Literal(":"))
        return std::nullopt;
    const auto offsetMinutes = in.Digits(2);
    if (!offsetMinutes || !in.done() || *offsetHours > 14 || *offsetMinutes > 59)
        return std::nullopt;
    const int64_t offset = (int64_t{*offsetHours} * 60 + *offsetMinutes) * TimeSpan::TicksPerMinute;
    // An offset says how far the wall clock is ahead of UTC, so it is subtracted: 12:00 at +02:00
    // is 10:00 UTC. Clamping covers dates at either end of the range.
    const DateTime utc = Clamped(wall.ticks_ - (*sign == '-' ? -offset : offset), DateTimeKind::Utc);
    // The moment is kept but the written offset is not: the result uses this device's zone.
    return utc.ToLocalTime();
}

uint64_t DateTime::ToBinaryRaw() const {
    return static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << kKindShift);
}

std::optional<DateTime> DateTime::FromBinaryRaw(uint64_t raw) {
    const auto ticks = static_cast<int64_t>(raw & kTicksMask);
    const auto kindBits = raw >> kKindShift;
    const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;  // 11: local, ambiguous hour
    // The range is checked again because 62 bits can hold more ticks than the last valid date.
    return FromTicks(ticks, kind);
}

// Accepts one fixed layout, such as "Sat, 01 Jan 2000 00:00:00 GMT", with nothing before or after
// it.
std::optional<DateTime> ParseHttpDate(std::string_view text) {
    Reader in(text);
    const auto dayName = in.Name(kDayNames);
    if (!dayName || !in.Literal(", "))
        return std::nullopt;
    const auto day = in.Digits(2);
    if (!day || !in.Literal(" "))
        return std::nullopt;
    const auto month = in.Name(kMonthNames);
    if (!month || !in.Literal(" "))
        return std::nullopt;
    const auto year = in.Digits(4);
    if (!year || !in.Literal(" "))
        return std::nullopt;
    const auto hour = in.Digits(2);
    if (!hour || !in.Literal(":"))
        return std::nullopt;
    const auto minute = in.Digits(2);
    if (!minute || !in.Literal(":"))
        return std::nullopt;
    const auto second = in.Digits(2);
    if (!second || !in.Literal(" GMT") || !in.done())
        return std::nullopt;
    // Name returns an index from 0, while months count from 1.
    const auto value = DateTime::FromParts(*year, *month + 1, *day, *hour, *minute, *second);
    // The weekday must agree with the date, so "Mon, 01 Jan 2000" is refused. This relies on
    // kDayNames starting with Sunday, as DayOfWeek does.
    if (!value || static_cast<int>(value->DayOfWeek()) != *dayName)
        return std::nullopt;
    return value;
}

}  // namespace engine
