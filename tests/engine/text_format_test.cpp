/*
 * Checks number and text formatting with .NET-style specifiers, first for single values through a
 * table of cases, then for whole patterns with numbered placeholders, and last for patterns that
 * must be rejected with an exception.
 */
#include <gtest/gtest.h>

#include "engine/text/NetFormat.h"

using engine::Format;
using engine::FormatArg;
using engine::FormatValue;

struct FormatCase {
    FormatArg value;
    const char* specifier;
    const char* expected;
};

class FormatValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, FormatsLikeTheGameExpects) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.value, c.specifier), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Specifiers, FormatValueTest,
    testing::Values(
        // "#.#": at most one decimal, no leading or trailing zeros, empty for zero
        FormatCase{12.5, "#.#", "12.5"}, FormatCase{50.0, "#.#", "50"}, FormatCase{0.0, "#.#", ""},
        FormatCase{0.5, "#.#", ".5"}, FormatCase{12.25, "#.#", "12.3"}, FormatCase{99.96, "#.#", "100"},
        FormatCase{-3.14, "#.#", "-3.1"}, FormatCase{-0.01, "#.#", ""},
        // a float keeps 7 significant digits before rounding: 0.125f * 100 is exactly 12.5
        FormatCase{0.125f * 100.0f, "#.#", "12.5"}, FormatCase{1.15f, "#.#", "1.2"},
        // D2 and 00: at least two digits
        FormatCase{int32_t{5}, "D2", "05"}, FormatCase{int32_t{123}, "D2", "123"}, FormatCase{int32_t{-5}, "D2", "-05"},
        FormatCase{int64_t{7}, "D3", "007"}, FormatCase{int32_t{9}, "00", "09"}, FormatCase{59.6, "00", "60"},
        // f1: fixed one decimal
        FormatCase{12.34f, "f1", "12.3"}, FormatCase{0.05, "f1", "0.1"}, FormatCase{3.0, "F2", "3.00"},
        FormatCase{-0.04, "f1", "0.0"},
        // general form
        FormatCase{2.0f, "", "2"}, FormatCase{1.5, "", "1.5"}, FormatCase{0.1 + 0.2, "", "0.3"},
        FormatCase{1e21, "", "1E+21"}, FormatCase{0.0001, "", "0.0001"}, FormatCase{int64_t{4294967296}, "", "4294967296"},
        FormatCase{std::string("abc"), "", "abc"}, FormatCase{true, "", "True"}));

TEST(FormatTest, CompositePatterns) {
    EXPECT_EQ(Format("{0:#.#}%", 12.5), "12.5%");
    // The placeholder yields nothing for zero, but the literal text around it stays.
    EXPECT_EQ(Format("{0:#.#}%", 0.0), "%");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 0, 5), "01:00:05");
    EXPECT_EQ(Format("x{0}", 3), "x3");
    EXPECT_EQ(Format("Lv {0}", 12), "Lv 12");
    EXPECT_EQ(Format("ad_{0}_{1}", std::string("turntable"), std::string("normal")), "ad_turntable_normal");
    EXPECT_EQ(Format("{1}/{0}", 2, 1), "1/2");
    // Doubled braces stand for literal ones, so the outer pairs frame the placeholder {0}.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
}

TEST(FormatTest, MalformedPatternsThrow) {
    // The only argument is the double 1.5, so {1} has no value and D2, which is for integers, does
    // not apply. The last pattern is 2 to the power 64: an unchecked 64-bit index would wrap to 0
    // and wrongly find the argument.
    for (const char* pattern : {"{", "}", "{x}", "{}", "{1}", "{0:D2}", "{0:F100}", "{0:F99999999999}",
                                "{18446744073709551616}"}) {
        EXPECT_THROW(Format(pattern, 1.5), engine::FormatError) << pattern;
    }
}
