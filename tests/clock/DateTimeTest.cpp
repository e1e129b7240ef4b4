/*
 * Pins down the engine's DateTime: calendar fields, arithmetic, text and binary forms, time zones
 * and the device clock behind Now, and also the parser for HTTP dates. A value is a count of
 * ticks, ten million to the second, from the start of year 1, together with a kind. Equality looks
 * at the ticks alone, so tests that care about the kind check it separately. Tests whose result
 * depends on local time install a ScopedTimeZone first, so that the machine's own zone does not
 * matter.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "clock/ScopedTimeZone.h"
#include "engine/time/DateTime.h"
#include "engine/time/DeviceClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// One moment written both as fields and as ticks, with the weekday and day of the year that must
// follow from it.
struct CalendarCase {
    int year, month, day, hour, minute, second;
    int64_t ticks;
    DayOfWeek dayOfWeek;
    int dayOfYear;
};

class DateTimeCalendar : public testing::TestWithParam<CalendarCase> {};

// Goes from fields to ticks and then from the expected ticks back to fields. Since `back` is not
// built from `value`, two errors that cancel each other out cannot pass.
TEST_P(DateTimeCalendar, FieldsAndTicksAgree) {
    const auto& c = GetParam();
    const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(value.Ticks(), c.ticks);
    const DateTime back(c.ticks);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), c.hour);
    EXPECT_EQ(back.Minute(), c.minute);
    EXPECT_EQ(back.Second(), c.second);
    EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
}

// The rows sit on the calendar's edges. 1 March 1900 is day 31 + 28 + 1 = 60, the same number as
// 29 February 2000. The last day of 2400 is day 146096 of its 400-year cycle counted from 0;
// divided by the 36524 days of a century it gives 4, where only 0 to 3 are valid, so the
// conversion has to treat it specially.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeCalendar,
    testing::Values(CalendarCase{1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
                    CalendarCase{1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday,
                                 60},  // 1900 is no leap year
                    CalendarCase{1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
                    CalendarCase{2000, 2, 29, 0, 0, 0, 630873792000000000, DayOfWeek::Tuesday,
                                 60},  // 2000 is
                    CalendarCase{2024, 12, 31, 0, 0, 0, 638712000000000000, DayOfWeek::Tuesday, 366},
                    CalendarCase{2026, 12, 20, 10, 30, 0, 639333594000000000, DayOfWeek::Sunday, 354},
                    CalendarCase{2026, 12, 22, 23, 59, 59, 639335807990000000, DayOfWeek::Tuesday, 356},
                    CalendarCase{2400, 12, 31, 0, 0, 0, 757365984000000000, DayOfWeek::Sunday,
                                 366},  // last day of 400 years
                    CalendarCase{9999, 12, 31, 23, 59, 59, 3155378975990000000, DayOfWeek::Friday, 365}));

TEST(DateTime, YearBoundaryAndSevenDigitFraction) {
    // A millisecond has 10000 ticks, so 999 milliseconds and 9999 ticks make the last tick of the
    // year, and one more must carry through every field.
    const DateTime lastTick = DateTime(2026, 12, 31, 23, 59, 59, 999).AddTicks(9999);
    EXPECT_EQ(lastTick.Year(), 2026);
    EXPECT_EQ(lastTick.DayOfYear(), 365);
    EXPECT_EQ(lastTick.Millisecond(), 999);
    const DateTime next = lastTick.AddTicks(1);
    EXPECT_EQ(next, DateTime(2027, 1, 1));
    EXPECT_EQ(next.DayOfYear(), 1);
    EXPECT_EQ(lastTick.Date(), DateTime(2026, 12, 31));
    EXPECT_EQ(lastTick.TimeOfDay(), TimeSpan(TimeSpan::TicksPerDay - 1));
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue, DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999));
}

struct BadFields {
    int year, month, day, hour, minute, second, millisecond;
};

class DateTimeBadFields : public testing::TestWithParam<BadFields> {};

// The same fields go through both ways of building a value: FromParts returns an empty result, and
// the constructor throws.
TEST_P(DateTimeBadFields, AreRejected) {
    const auto& c = GetParam();
    EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond));
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond),
                 std::out_of_range);
}

// Each row puts one field out of range and leaves the rest valid, so a missing check on that field
// shows up. Hour 24 and second 60 are refused too: there is no end-of-day midnight and no leap
// second.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeBadFields,
    testing::Values(BadFields{2023, 2, 29, 0, 0, 0, 0}, BadFields{1900, 2, 29, 0, 0, 0, 0},
                    BadFields{0, 1, 1, 0, 0, 0, 0}, BadFields{10000, 1, 1, 0, 0, 0, 0},
                    BadFields{2024, 13, 1, 0, 0, 0, 0}, BadFields{2024, 0, 1, 0, 0, 0, 0},
                    BadFields{2024, 4, 31, 0, 0, 0, 0}, BadFields{2024, 1, 0, 0, 0, 0, 0},
                    BadFields{2024, 1, 1, 24, 0, 0, 0}, BadFields{2024, 1, 1, 0, 60, 0, 0},
                    BadFields{2024, 1, 1, 0, 0, 60, 0}, BadFields{2024, 1, 1, 0, 0, 0, 1000},
                    BadFields{2024, 1, 1, -1, 0, 0, 0}));

TEST(DateTime, TicksOutsideTheRangeAreRejected) {
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
    // The explicit int64_t makes this the constructor that takes ticks.
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
    // MaxTicks itself is still valid; the range ends after it.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year, unlike 2000.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
}

TEST(DateTime, AddRoundsToMillisecondsAndKeepsTheKind) {
    const DateTime base(2026, 3, 1, 12, 0, 0, DateTimeKind::Local);
    // The amount is rounded to whole milliseconds before it is added: 0.4 ms becomes 0, while 0.5
    // ms becomes 1, away from zero in both directions.
    EXPECT_EQ(base.AddSeconds(0.0004), base);
    EXPECT_EQ(base.AddSeconds(0.0005).Ticks() - base.Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(base.AddSeconds(-0.0005).Ticks() - base.Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(base.AddDays(-1), DateTime(2026, 2, 28, 12, 0, 0));
    EXPECT_EQ(base.AddHours(36), DateTime(2026, 3, 3, 0, 0, 0));
    EXPECT_EQ(base.AddMinutes(1.5), DateTime(2026, 3, 1, 12, 1, 30));
    EXPECT_EQ(base.AddMilliseconds(1.7), DateTime(2026, 3, 1, 12, 0, 0, 2));
    EXPECT_EQ(base.AddDays(0.5).Kind(), DateTimeKind::Local);
    // With three arguments a TimeSpan is hours, minutes and seconds; with four, as two lines
    // below, days come first.
    EXPECT_EQ((base + TimeSpan(1, 0, 0)).Hour(), 13);
    EXPECT_EQ((base - TimeSpan(0, 0, 1)).Second(), 59);
    EXPECT_EQ(base - DateTime(2026, 2, 28, 12, 0, 0), TimeSpan(1, 0, 0, 0));
}

// Arithmetic that leaves the range stops at its nearer end and does not throw or wrap round, so
// callers get a valid date even from absurd amounts.
TEST(DateTime, ArithmeticSaturatesAtTheEnds) {
    EXPECT_EQ(DateTime::MinValue.AddSeconds(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    // Far more than 64-bit ticks can hold, so the limit has to be applied before the conversion to
    // an integer.
    EXPECT_EQ(DateTime::MaxValue.AddDays(1e300), DateTime::MaxValue);
    // Taking away a hugely negative span moves forward, so this ends at the latest date.
    EXPECT_EQ(DateTime::MinValue - TimeSpan::MinValue, DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue + TimeSpan::MinValue, DateTime::MinValue);
    // NaN fails every ordered comparison, so range checks alone would let it through.
    EXPECT_EQ(DateTime::MinValue.AddDays(std::numeric_limits<double>::quiet_NaN()), DateTime::MinValue);
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).AddTicks(1).Kind(),
              DateTimeKind::Utc);
    // The full range as a span: the earliest date subtracted from the latest.
    EXPECT_EQ((DateTime::MaxValue - DateTime::MinValue).Ticks(), DateTime::MaxTicks);
}

// Only the ticks are compared. Noon UTC and noon local time count as equal even where they are
// different moments, so values of different kinds need converting to one kind before they are
// compared as moments.
TEST(DateTime, ComparisonsIgnoreTheKind) {
    const DateTime utc(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2026, 1, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, local.AddTicks(1));
    EXPECT_GE(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified), local);
    EXPECT_EQ(DateTime(), DateTime::MinValue);
}

struct RoundTripCase {
    int64_t ticks;
    DateTimeKind kind;
    const char* text;
};

class DateTimeRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The zone must hold for both the writing and the reading, since a Local value's text carries its
// offset. POSIX zone strings count hours west of Greenwich, so "CST-8" is UTC+08:00.
TEST_P(DateTimeRoundTrip, WritesAndReadsTheSameTicksAndKind) {
    const ScopedTimeZone zone("CST-8");
    const auto& c = GetParam();
    const DateTime value(c.ticks, c.kind);
    EXPECT_EQ(value.ToRoundTrip(), c.text);
    const auto back = DateTime::ParseRoundTrip(c.text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), c.ticks);
    EXPECT_EQ(back->Kind(), c.kind);
}

// The ending carries the kind: an offset for Local, Z for Utc and nothing for Unspecified. The
// seven digits of the fraction are single ticks, as the last row shows with 1 tick written as
// .0000001.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeRoundTrip,
    testing::Values(
        RoundTripCase{639333594000000000, DateTimeKind::Local, "2026-12-20T10:30:00.0000000+08:00"},
        RoundTripCase{639335807991234567, DateTimeKind::Unspecified, "2026-12-22T23:59:59.1234567"},
        RoundTripCase{0, DateTimeKind::Utc, "0001-01-01T00:00:00.0000000Z"},
        RoundTripCase{0, DateTimeKind::Unspecified, "0001-01-01T00:00:00.0000000"},
        RoundTripCase{DateTime::MaxTicks, DateTimeKind::Utc, "9999-12-31T23:59:59.9999999Z"},
        RoundTripCase{630873792000000001, DateTimeKind::Utc, "2000-02-29T00:00:00.0000001Z"}));

TEST(DateTime, ParseAcceptsShortFractionsAndOtherOffsets) {
    const ScopedTimeZone zone("CST-8");
    // The fraction is read as a decimal, so .5 is 500 milliseconds and not 5 ticks.
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-20T10:30:00.5Z")->Ticks(),
              DateTime(2026, 12, 20, 10, 30, 0, 500).Ticks());
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-20T10:30:00Z")->Ticks(),
              DateTime(2026, 12, 20, 10, 30, 0).Ticks());
    // Written in UTC-05:00, read back in UTC+08:00.
    const auto moved = DateTime::ParseRoundTrip("2026-12-20T10:30:00.0000000-05:00");
    ASSERT_TRUE(moved);
    // 10:30 at -05:00 is 15:30 UTC, which is 23:30 in the installed zone.
    EXPECT_EQ(*moved, DateTime(2026, 12, 20, 23, 30, 0));
    EXPECT_EQ(moved->Kind(), DateTimeKind::Local);
}

class DateTimeBadText : public testing::TestWithParam<const char*> {};

TEST_P(DateTimeBadText, IsRejected) {
    EXPECT_FALSE(DateTime::ParseRoundTrip(GetParam())) << GetParam();
}

// The reader is strict: a time is required, the separator is T, and the year and the offset hour
// need all their digits. A point needs one to seven digits after it, and even a trailing space is
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeBadText,
                         testing::Values("", "2026-12-20", "2026-12-20 10:30:00", "2026-13-20T10:30:00",
                                         "2026-02-29T10:30:00", "2026-12-20T24:00:00", "2026-12-20T10:30:00.",
                                         "2026-12-20T10:30:00.12345678", "2026-12-20T10:30:00Zx",
                                         "2026-12-20T10:30:00+8:00", "2026-12-20T10:30:00+15:00",
                                         "2026-12-20T10:30:00 ", "26-12-20T10:30:00", "2026-1a-20T10:30:00"));

// Neither form writes the offset, though the value is Local, so no zone needs installing here.
// ToString also drops the fraction and puts the month first.
TEST(DateTime, WallClockTextAndGeneralText) {
    const DateTime value(639335807991234567, DateTimeKind::Local);
    EXPECT_EQ(value.ToIsoWallClock(), "2026-12-22T23:59:59.1234567");
    EXPECT_EQ(value.ToString(), "12/22/2026 23:59:59");
}

TEST(DateTime, BinaryRawHoldsTheKindInTheTopBits) {
    const DateTime local(2026, 12, 20, 10, 30, 0, DateTimeKind::Local);
    // The top two bits are the kind and the other 62 the ticks. 0x88 starts with binary 10, Local,
    // and leaves 0x08 as the top of the ticks.
    EXPECT_EQ(local.ToBinaryRaw(), 0x88DF5E8433580400ull);
    const auto back = DateTime::FromBinaryRaw(0x88DF5E8433580400ull);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), local.Ticks());
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinaryRaw(0x48DF5E8433580400ull)->Kind(), DateTimeKind::Utc);
    // Binary 11 reads as Local as well, so two raw values can stand for the same date, though
    // ToBinaryRaw writes 10 here.
    EXPECT_EQ(DateTime::FromBinaryRaw(0xC8DF5E8433580400ull)->Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinaryRaw(0)->Kind(), DateTimeKind::Unspecified);
    // 62 bits can hold more than the last date, so reading checks the range: one tick too many and
    // all 62 bits set are both refused.
    EXPECT_FALSE(DateTime::FromBinaryRaw(static_cast<uint64_t>(DateTime::MaxTicks) + 1));
    EXPECT_FALSE(DateTime::FromBinaryRaw(0x3FFFFFFFFFFFFFFFull));
}

struct ZoneCase {
    const char* zone;
    DateTime local;  // wall-clock time in the zone
    DateTime utc;
};

class DateTimeZones : public testing::TestWithParam<ZoneCase> {};

TEST_P(DateTimeZones, LocalToUniversal) {
    const ScopedTimeZone zone(GetParam().zone);
    // The table's values have no kind; SpecifyKind labels them Local without moving the ticks, and
    // the next line does the conversion.
    const DateTime local = DateTime::SpecifyKind(GetParam().local, DateTimeKind::Local);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(utc, GetParam().utc) << utc.ToRoundTrip();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
}

// A POSIX rule: five hours behind UTC, with daylight time from the second Sunday in March to the
// first Sunday in November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

// Noon in New York is 17:00 UTC in January and 16:00 in July. In the two doubtful hours the
// standard five hours apply: 2:30 becomes 7:30, and the repeated 1:30 becomes 6:30, where daylight
// time would give 5:30.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeZones,
    testing::Values(ZoneCase{"CST-8", DateTime(2026, 1, 1, 8, 0, 0), DateTime(2026, 1, 1, 0, 0, 0)},
                    ZoneCase{kNewYork, DateTime(2026, 1, 15, 12, 0, 0), DateTime(2026, 1, 15, 17, 0, 0)},
                    ZoneCase{kNewYork, DateTime(2026, 7, 1, 12, 0, 0), DateTime(2026, 7, 1, 16, 0, 0)},
                    // the skipped hour when clocks go forward: standard offset
                    ZoneCase{kNewYork, DateTime(2026, 3, 8, 2, 30, 0), DateTime(2026, 3, 8, 7, 30, 0)},
                    // the repeated hour when clocks go back: standard time
                    ZoneCase{kNewYork, DateTime(2026, 11, 1, 1, 30, 0), DateTime(2026, 11, 1, 6, 30, 0)},
                    // the earliest date cannot go further back
                    ZoneCase{"CST-8", DateTime::MinValue, DateTime::MinValue}));

// An Unspecified value is taken to be in whichever form it is not being converted to, so the same
// noon becomes 20:00 one way and 04:00 the other. Code that converts plain values must know which
// of the two they are.
TEST(DateTime, UnspecifiedCountsAsUtcToLocalAndAsLocalToUtc) {
    const ScopedTimeZone zone("CST-8");
    const DateTime plain(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2026, 6, 1, 20, 0, 0));
    EXPECT_EQ(plain.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2026, 6, 1, 4, 0, 0));
    const DateTime utc = DateTime::SpecifyKind(plain, DateTimeKind::Utc);
    // A value already of the wanted kind is not shifted again, so converting twice does no harm.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(utc.ToLocalTime().ToLocalTime(), utc.ToLocalTime());
    EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc);
}

TEST(DateTime, ToLocalTimeClampsAtTheEnds) {
    {
        // Five hours behind UTC, the earliest date would fall before year 1. The block ends this
        // zone before the next one is installed.
        const ScopedTimeZone zone("EST5");
        const DateTime early = DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Utc).ToLocalTime();
        EXPECT_EQ(early, DateTime::MinValue);
        EXPECT_EQ(early.Kind(), DateTimeKind::Local);
    }
    const ScopedTimeZone zone("CST-8");
    // Eight hours ahead, the latest date would pass the end of year 9999.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);
}

TEST(DateTime, NowComesFromTheInstalledDeviceClock) {
    const ScopedTimeZone zone("CST-8");
    // 23:00 UTC on 1 May is 07:00 on 2 May in the installed zone. The two dates differ, so Today
    // is seen to follow local time. The test keeps its own pointer to move the clock after
    // installing it.
    auto clock =
        std::make_shared<engine::ManualDeviceClock>(DateTime(2026, 5, 1, 23, 0, 0, DateTimeKind::Utc));
    const engine::ScopedDeviceClock installed(clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 5, 1, 23, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 5, 2, 7, 0, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 5, 2));
    clock->Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 5, 3));
}

TEST(DateTime, SystemDeviceClockIsNearTheCLibraryClock) {
    const DateTime now = engine::SystemDeviceClock().UtcNow();
    const int64_t seconds = (now.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Two seconds of slack cover the time between the two readings and the fractions that both
    // sides drop.
    EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(std::time(nullptr)), 2.0);
}

// A text with the date it must give; an empty second value means the text must be refused.
class HttpDates : public testing::TestWithParam<std::pair<const char*, std::optional<DateTime>>> {};

TEST_P(HttpDates, ExactPatternOnly) {
    const auto parsed = engine::ParseHttpDate(GetParam().first);
    // Stops the test on a mismatch, so that the expected date can be dereferenced below whenever
    // parsing succeeded.
    ASSERT_EQ(parsed.has_value(), GetParam().second.has_value()) << GetParam().first;
    if (parsed) {
        EXPECT_EQ(*parsed, *GetParam().second);
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    }
}

// 20 December 2026 is a Sunday, which is why the same date with "Mon" is refused.
const DateTime kSunday(2026, 12, 20, 10, 30, 5);

// Day and month names may be in any letter case, but GMT must be written exactly so. The day needs
// two digits, which refuses "6 Dec". The two older HTTP date forms, with a dashed date and with
// the year at the end, are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpDates,
    testing::Values(std::pair{"Sun, 20 Dec 2026 10:30:05 GMT", std::optional(kSunday)},
                    std::pair{"SUN, 20 dec 2026 10:30:05 GMT", std::optional(kSunday)},
                    std::pair{"Thu, 29 Feb 2024 00:00:00 GMT", std::optional(DateTime(2024, 2, 29))},
                    std::pair{"Mon, 20 Dec 2026 10:30:05 GMT", std::optional<DateTime>()},  // wrong day name
                    std::pair{"Sun, 20 Dec 2026 10:30:05", std::optional<DateTime>()},
                    std::pair{"Sun, 20 Dec 2026 10:30:05 UTC", std::optional<DateTime>()},
                    std::pair{"Sun, 20 Dec 2026 10:30:05 GMT+1", std::optional<DateTime>()},
                    std::pair{"Sun, 20 Dec 2026 10:30:05 gmt", std::optional<DateTime>()},
                    std::pair{"Sun, 6 Dec 2026 10:30:05 GMT", std::optional<DateTime>()},
                    std::pair{"Sunday, 20-Dec-26 10:30:05 GMT", std::optional<DateTime>()},
                    std::pair{"Sun, 20 Dec 2026 25:30:05 GMT", std::optional<DateTime>()},
                    std::pair{"Fri, 29 Feb 2026 00:00:00 GMT", std::optional<DateTime>()},
                    std::pair{"Sun Dec 20 10:30:05 2026", std::optional<DateTime>()},
                    std::pair{"", std::optional<DateTime>()}));

}  // namespace
