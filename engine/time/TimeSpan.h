/*
 * Represents a duration as a single signed tick count, from which components, totals and
 * comparisons are computed on demand. The constructors scale their fields into ticks, and the
 * component getters divide by the same constants to get them back. The arithmetic operators
 * forward to the named methods, so saturation is handled there and the operators inherit it.
 */
#pragma once
#include <compare>
#include <cstdint>

namespace engine {

// A signed duration in ticks of 100 ns, with .NET's TimeSpan semantics: components truncate
// toward zero, totals are doubles, FromX rounds to whole milliseconds (half away from zero).
// Arithmetic that would leave the 64-bit range saturates at MinValue / MaxValue instead of
// failing, and FromX of NaN gives Zero.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    // Declared here but defined after the class, because a constexpr object of this type needs the
    // complete type.
    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Fields are widened to 64 bits before multiplying and need not be normalized: (0, 90, 0) is
    // 5,400 seconds, read back as 1 hour 30 minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_((int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * TicksPerSecond) {}
    // With four or five arguments the first is days, with three it is hours. The total is not
    // range-checked, so it must fit in 64-bit ticks.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(((int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                  milliseconds) *
                 TicksPerMillisecond) {}

    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Even MaxValue is only 10,675,199 whole days, so the cast to int loses nothing.
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder keeps the sign of the ticks, so minus 90 minutes reads as -1 hour and -30
    // minutes.
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalMilliseconds() const;
    double TotalSeconds() const;
    double TotalMinutes() const;
    double TotalHours() const;
    double TotalDays() const;

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    TimeSpan Negate() const;
    // MinValue yields MaxValue, one tick short of its true magnitude.
    TimeSpan Duration() const;  // the absolute value

    TimeSpan operator+(TimeSpan other) const { return Add(other); }
    TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    TimeSpan operator-() const { return Negate(); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    // Equality and ordering use the tick count alone, so 60 minutes equals 1 hour however each was
    // built.
    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{int64_t{0}};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

}  // namespace engine
