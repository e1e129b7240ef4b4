/*
 * Checks a time span held as a signed 64-bit count of ticks, with 10,000 ticks to the millisecond.
 * The tests cover splitting the count into whole parts, reading it as one fractional total,
 * building it from a double, and arithmetic at the ends of the range. Results that do not fit stop
 * at the largest or smallest value instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/TimeSpan.h"
#include "support/TestNames.h"

using engine::TimeSpan;

namespace {

struct ComponentCase {
    int64_t ticks;
    int days, hours, minutes, seconds, milliseconds;
};

class TimeSpanComponents : public testing::TestWithParam<ComponentCase> {};

// Each part is what remains after the larger parts are taken out, and it carries the sign of the
// span. Minus a day and a half therefore reads as -1 day and -12 hours, not -2 days and +12 hours.
TEST_P(TimeSpanComponents, TruncateTowardZero) {
    const auto& c = GetParam();
    const TimeSpan span(c.ticks);
    EXPECT_EQ(span.Days(), c.days);
    EXPECT_EQ(span.Hours(), c.hours);
    EXPECT_EQ(span.Minutes(), c.minutes);
    EXPECT_EQ(span.Seconds(), c.seconds);
    EXPECT_EQ(span.Milliseconds(), c.milliseconds);
}

// Adding 9999 ticks stays one tick short of the next millisecond, so 999 must not roll over. A
// single negative tick gives zero in all five parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpanComponents,
    testing::Values(ComponentCase{0, 0, 0, 0, 0, 0},
                    ComponentCase{TimeSpan(1, 2, 3, 4, 5).Ticks(), 1, 2, 3, 4, 5},
                    ComponentCase{TimeSpan(0, 23, 59, 59, 999).Ticks() + 9999, 0, 23, 59, 59, 999},
                    ComponentCase{-TimeSpan(1, 12, 0, 0).Ticks(), -1, -12, 0, 0, 0},
                    ComponentCase{-1, 0, 0, 0, 0, 0}, ComponentCase{INT64_MAX, 10675199, 2, 48, 5, 477}));

TEST(TimeSpan, TotalsAreDoublesOfTheWholeSpan) {
    const TimeSpan span(1, 12, 0, 0);  // a day and a half
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600.0);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129600000.0);
    EXPECT_DOUBLE_EQ(TimeSpan(5).TotalMilliseconds(), 0.0005);
    EXPECT_DOUBLE_EQ((-span).TotalHours(), -36.0);
}

// The factory is held as a function pointer so that one test body serves all the units.
struct FromCase {
    const char* name;
    TimeSpan (*from)(double);
    double value;
    int64_t ticks;
};

class TimeSpanFrom : public testing::TestWithParam<FromCase> {};

// Rounding is done in milliseconds, not in ticks: 0.0005 seconds is half a millisecond and becomes
// 1 ms, or 10,000 ticks, while 0.0004 seconds becomes 0.
TEST_P(TimeSpanFrom, RoundsToWholeMillisecondsHalfAwayFromZero) {
    EXPECT_EQ(GetParam().from(GetParam().value).Ticks(), GetParam().ticks) << GetParam().name;
}

constexpr int64_t kMs = TimeSpan::TicksPerMillisecond;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// NaN and huge values need their own handling because converting a double that does not fit to
// int64_t is undefined in C++. The case names contain spaces, which GoogleTest does not accept in
// test names, so they go through TestNameOf.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpanFrom,
    testing::Values(FromCase{"whole seconds", TimeSpan::FromSeconds, 90, 90'000 * kMs},
                    FromCase{"below half a ms", TimeSpan::FromSeconds, 0.0004, 0},
                    FromCase{"half a ms rounds up", TimeSpan::FromSeconds, 0.0005, kMs},
                    FromCase{"negative half rounds down", TimeSpan::FromSeconds, -0.0005, -kMs},
                    FromCase{"sub-ms part dropped", TimeSpan::FromMilliseconds, 1.2, kMs},
                    FromCase{"minutes", TimeSpan::FromMinutes, 1.5, 90'000 * kMs},
                    FromCase{"hours", TimeSpan::FromHours, -2, -7'200'000 * kMs},
                    FromCase{"days", TimeSpan::FromDays, 0.5, 43'200'000 * kMs},
                    FromCase{"NaN", TimeSpan::FromDays, kNaN, 0},
                    FromCase{"too large", TimeSpan::FromDays, 1e300, INT64_MAX},
                    FromCase{"too small", TimeSpan::FromSeconds, -1e300, INT64_MIN}),
    [](const auto& info) { return TestNameOf(info.param.name); });

TEST(TimeSpan, ArithmeticSaturatesInsteadOfWrapping) {
    EXPECT_EQ(TimeSpan(3) + TimeSpan(4), TimeSpan(7));
    EXPECT_EQ(TimeSpan(3) - TimeSpan(4), TimeSpan(-1));
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // The smallest 64-bit value has no positive counterpart, so negating it has to stop at the
    // maximum.
    EXPECT_EQ(TimeSpan::MinValue.Negate(), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_LT(TimeSpan::FromMinutes(4), TimeSpan::FromMinutes(5));
    EXPECT_GT(TimeSpan::Zero, TimeSpan(-1));
}

}  // namespace
