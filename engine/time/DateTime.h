#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time as .NET's DateTime holds it: ticks of 100 ns since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, plus a kind. Comparisons and differences look at the ticks only,
// never at the kind. Conversions between Utc and Local use the system time zone; an Unspecified
// value counts as Utc for ToLocalTime and as Local for ToUniversalTime.
//
// Constructors given out-of-range fields throw std::out_of_range (a programming error); input
// read from outside goes through the std::optional factories and parsers instead. Arithmetic that
// would leave [MinValue, MaxValue] saturates at the nearest end, keeping the kind.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // 1970-01-01 00:00:00 Utc

    constexpr DateTime() = default;  // MinValue
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The device clock (see DeviceClock): Now is Local, UtcNow is Utc, Today is Now's date.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;  // 1..366
    engine::DayOfWeek DayOfWeek() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan value) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime value) const;
    DateTime AddTicks(int64_t value) const;
    // These round the amount to a whole millisecond, half away from zero, as .NET does.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // .NET's round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, the local
    // zone's offset ("+08:00") for Local and nothing for Unspecified.
    std::string ToRoundTrip() const;
    // The stored wall-clock value "yyyy-MM-ddTHH:mm:ss.fffffff" with no zone, whatever the kind.
    std::string ToIsoWallClock() const;
    // Invariant-culture general form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Reads the round-trip form back: 1 to 7 fraction digits (or none), then "Z" (Utc), an offset
    // (Local, converted into the system time zone) or nothing (Unspecified).
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // The raw 64-bit form: ticks in the low 62 bits, kind in the top two (00 Unspecified, 01 Utc,
    // 10 Local). FromBinaryRaw reads 11 as Local and rejects ticks above MaxTicks.
    uint64_t ToBinaryRaw() const;
    static std::optional<DateTime> FromBinaryRaw(uint64_t raw);

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime value) const { return Subtract(value); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    struct Raw {};
    constexpr DateTime(Raw, int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    static DateTime Clamped(int64_t ticks, DateTimeKind kind);
    struct CivilDate {
        int year, month, day, dayOfYear;
    };
    CivilDate DatePart() const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::Raw{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::Raw{}, DateTime::UnixEpochTicks, DateTimeKind::Utc};

// Reads an HTTP date with exactly the pattern "ddd, dd MMM yyyy HH:mm:ss 'GMT'" of the invariant
// culture: English day and month abbreviations (any letter case), two-digit day, hour, minute and
// second, four-digit year, and a day name that agrees with the date. The result has kind
// Unspecified, like .NET's exact parse with a quoted 'GMT'.
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace engine
