/*
 * Checks the texts and time helpers of ToolsMgr: large amounts with a unit, percentages, spans of
 * time, delays and the comparison of calendar days. Many checks are tables of input and expected
 * result. The amount cases pass in their own unit table, and TimeTextTest loads its own over-a-day
 * pattern into Localization, which is shared state and is therefore reset when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// Two rows are enough to run past the end: 1e9 is three steps of a thousand.
const std::vector<UnitConfigData> kTwoUnits{{1, "U1"}, {2, "U2"}};

struct AmountCase {
    double count;
    const char* text;
};

class AmountTextTest : public ::testing::TestWithParam<AmountCase> {};

// The count is divided by a thousand per step, then cut to two decimals below 10 and one from 10
// on, without trailing zeros. So 1234 gives 1.23, 12345678 gives 12.345678 and then 12.3, and
// 2.5e13 takes four steps to 25 but keeps the unit of the last row.
TEST_P(AmountTextTest, CutsTheQuotientAndAddsTheUnitOfItsSteps) {
    EXPECT_EQ(ToolsMgr::CountToKorM(GetParam().count, kTwoUnits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountTextTest,
    ::testing::Values(
        // below a thousand: rounded to a whole number
        AmountCase{0, "0"}, AmountCase{999.4, "999"}, AmountCase{999.6, "1000"}, AmountCase{12.5, "13"},
        AmountCase{-1500, "-1500"},
        // the nearest whole number of the value itself, not of a shorter text of it
        AmountCase{0.49999999999999994, "0"}, AmountCase{999.4999999999999, "999"},
        // thousands and millions: cut, never rounded up
        AmountCase{1000, "1U1"}, AmountCase{1234, "1.23U1"}, AmountCase{9999.99, "9.99U1"},
        AmountCase{10500, "10.5U1"}, AmountCase{99999, "99.9U1"}, AmountCase{999999, "999.9U1"},
        AmountCase{1000000, "1U2"}, AmountCase{12345678, "12.3U2"},
        // quotients that binary division leaves a hair below their decimal value
        AmountCase{1150, "1.15U1"}, AmountCase{4350, "4.35U1"}, AmountCase{1100000, "1.1U2"},
        // more steps than the table has rows: the last row's unit for the quotient of all steps
        AmountCase{1e9, "1U2"}, AmountCase{2.5e13, "25U2"},
        // not numbers
        AmountCase{std::nan(""), "0"}, AmountCase{std::numeric_limits<double>::infinity(), "999.9U2"}));

TEST(AmountText, UsesTheGameUnitTable) {
    engine::Engine engine{engine::EngineConfig{}};
    EXPECT_EQ(ToolsMgr::CountToKorM(1234), "1.23K");
    EXPECT_EQ(ToolsMgr::CountToKorM(12345678), "12.3M");
    EXPECT_EQ(ToolsMgr::CountToKorM(2.5e300), "2.5dr");
}

TEST(PercentText, KeepsAtMostOneDecimalAndNoZeros) {
    EXPECT_EQ(ToolsMgr::GetPercentStrFromFloat(0.125f), "12.5%");
    EXPECT_EQ(ToolsMgr::GetPercentStrFromFloat(0.5f), "50%");
    EXPECT_EQ(ToolsMgr::GetPercentStrFromFloat(1.0f), "100%");
    EXPECT_EQ(ToolsMgr::GetPercentStrFromFloat(0.0333f), "3.3%");
    EXPECT_EQ(ToolsMgr::GetPercentStrFromFloat(0.0f), "%");
}

class TimeTextTest : public ::testing::Test {
protected:
    TimeTextTest() {
        std::string error;
        // EXPECT is used because a fatal ASSERT returns from its function in a way a constructor
        // does not allow.
        EXPECT_TRUE(Localization::LoadFromText(R"({"languages": ["English", "Chinese"], "texts": {
            "str_timestr_overday": {"English": "{0}d {1:D2}:{2:D2}:{3:D2}", "Chinese": "{0}天{1}时"}}})",
                                               error))
            << error;
    }
    ~TimeTextTest() override { Localization::Reset(); }
};

// Below an hour the text is minutes and seconds, from an hour on it has hours, and from a day on
// it uses the localized pattern. Parts of a second are cut, as 59.9 gives 00:59, and a negative
// span counts as zero.
TEST_F(TimeTextTest, SpanTextByLength) {
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(0, 0, 0), "00:00"},           {TimeSpan(0, 59, 59), "59:59"},
        {TimeSpan(1, 0, 0), "01:00:00"},        {TimeSpan(1, 0, 0, 0), "1d 00:00:00"},
        {TimeSpan(1, 0, 5), "01:00:05"},        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(1, 2, 3, 4), "1d 02:03:04"},  {TimeSpan(40, 0, 0, 1), "40d 00:00:01"},
        {TimeSpan::FromSeconds(59.9), "00:59"}, {TimeSpan(0, -5, 0), "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolsMgr::getTimeStrOfTimeSpan(c.span), c.text) << c.span.Ticks();
}

TEST_F(TimeTextTest, OverADayUsesTheCurrentLanguagesPattern) {
    // The Chinese pattern has just {0} and {1}, so the minutes and seconds are left out.
    ASSERT_TRUE(Localization::SetLanguage("Chinese"));
    EXPECT_EQ(ToolsMgr::getTimeStrOfTimeSpan(TimeSpan(2, 3, 0, 0)), "2天3时");
}

TEST_F(TimeTextTest, BrokenOverDayPatternFallsBackToTheDefaultForm) {
    std::string error;
    // The span supplies {0} to {3}, so {7} has nothing to show and the whole pattern is given up
    // for the default form.
    ASSERT_TRUE(Localization::LoadFromText(
        R"({"languages": ["English"], "texts": {"str_timestr_overday": {"English": "{0}d {7}"}}})", error));
    EXPECT_EQ(ToolsMgr::getTimeStrOfTimeSpan(TimeSpan(1, 0, 0, 9)), "1d 00:00:09");
}

TEST_F(TimeTextTest, DeltaTextIsZeroUnlessTheStartIsEarlier) {
    const DateTime start(2024, 3, 10, 10, 0, 0);
    EXPECT_EQ(ToolsMgr::getDeltaTimeStr(start, start + TimeSpan(0, 1, 30)), "01:30");
    EXPECT_EQ(ToolsMgr::getDeltaTimeStr(start, start), "00:00");
    EXPECT_EQ(ToolsMgr::getDeltaTimeStr(start, start - TimeSpan(5, 0, 0)), "00:00");
    EXPECT_EQ(ToolsMgr::getDeltaTime(start, start + TimeSpan(2, 0, 0)), TimeSpan(2, 0, 0));
    EXPECT_EQ(ToolsMgr::getDeltaTime(start, start - TimeSpan(2, 0, 0)), TimeSpan::Zero);
}

// The year counts as well as the day: 1 March is day 60 of 2023 and day 61 of 2024, while 5
// January is day 5 of both, and neither pair matches. The last row shows that a UTC mark on one
// side does not prevent a match.
TEST(DayEquals, ComparesTheCalendarDay) {
    const struct {
        DateTime a, b;
        bool same;
    } cases[] = {
        {DateTime(2024, 3, 10, 0, 0, 0), DateTime(2024, 3, 10, 23, 59, 59), true},
        {DateTime(2024, 3, 10, 23, 59, 59), DateTime(2024, 3, 11, 0, 0, 0), false},
        {DateTime(2023, 1, 5), DateTime(2024, 1, 5), false},
        // the same date of two years falls on another day of the year after a leap day
        {DateTime(2023, 3, 1), DateTime(2024, 3, 1), false},
        {DateTime(2024, 3, 10, 8, 0, 0, engine::DateTimeKind::Utc), DateTime(2024, 3, 10, 9, 0, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolsMgr::DayEquals(c.a, c.b), c.same) << c.a.Ticks() << " " << c.b.Ticks();
}

}  // namespace
