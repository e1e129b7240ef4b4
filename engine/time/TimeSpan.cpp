/*
 * Converts between tick counts and floating-point amounts, and does tick arithmetic that stops at
 * the 64-bit ends instead of wrapping. The FromX factories share one rounding helper and differ
 * just in the scale they pass. The TotalX getters go the other way, multiplying the ticks by a
 * precomputed reciprocal.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kMillisecondsPerTick = 1.0 / TimeSpan::TicksPerMillisecond;
constexpr double kSecondsPerTick = 1.0 / TimeSpan::TicksPerSecond;
constexpr double kMinutesPerTick = 1.0 / TimeSpan::TicksPerMinute;
constexpr double kHoursPerTick = 1.0 / TimeSpan::TicksPerHour;
constexpr double kDaysPerTick = 1.0 / TimeSpan::TicksPerDay;
// Division truncates toward zero, so either bound times TicksPerMillisecond still fits in 64 bits.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMinMilliseconds = INT64_MIN / TimeSpan::TicksPerMillisecond;

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b gives the
    // direction.
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// value * scale milliseconds, rounded half away from zero to a whole millisecond.
TimeSpan Interval(double value, int scale) {
    // NaN would pass both range checks below and reach an integer cast that is undefined for it.
    if (std::isnan(value))
        return TimeSpan::Zero;
    // The cast below truncates, so adding half first rounds away from zero: -2.5 ms becomes -3.0,
    // then -30,000 ticks.
    const double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // Checked before the cast and multiplication, so neither can overflow; infinities saturate
    // here too.
    if (millis > static_cast<double>(kMaxMilliseconds))
        return TimeSpan::MaxValue;
    if (millis < static_cast<double>(kMinMilliseconds))
        return TimeSpan::MinValue;
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60 * 1000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3600 * 1000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86400 * 1000);
}

double TimeSpan::TotalMilliseconds() const {
    const double total = static_cast<double>(ticks_) * kMillisecondsPerTick;
    // MaxValue is 922,337,203,685,477.5807 ms, so its fraction is cut off to stay within the
    // whole-millisecond bound.
    if (total > static_cast<double>(kMaxMilliseconds))
        return static_cast<double>(kMaxMilliseconds);
    if (total < static_cast<double>(kMinMilliseconds))
        return static_cast<double>(kMinMilliseconds);
    return total;
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * kSecondsPerTick;
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * kMinutesPerTick;
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * kHoursPerTick;
}
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * kDaysPerTick;
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(ticks_, other.ticks_, &difference))
        return TimeSpan(difference);
    // Subtracting a negative value can only overflow upward: Zero minus MinValue gives MaxValue.
    return other.ticks_ < 0 ? MaxValue : MinValue;
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it directly would overflow.
    return ticks_ == INT64_MIN ? MaxValue : TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? Negate() : *this;
}

}  // namespace engine
