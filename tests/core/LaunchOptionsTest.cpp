#include <gtest/gtest.h>

#include "core/LaunchOptions.h"

namespace {

TEST(LaunchOptionsTest, ReadsEveryOption) {
    std::string error;
    auto options = LaunchOptions::Parse({"--headless", "--frames", "600", "--seed", "42", "--data-dir",
                                         "/tmp/d", "--assets", "/tmp", "--local-time"},
                                        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 600u);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->assetsDir, "/tmp");
    EXPECT_TRUE(options->localTime);
    EXPECT_FALSE(options->help || options->version);
}

TEST(LaunchOptionsTest, NothingGivenMeansRealTimeAndTheDefaults) {
    std::string error;
    auto options = LaunchOptions::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->frames);
    EXPECT_EQ(options->seed, 1u);
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_FALSE(options->localTime);
}

TEST(LaunchOptionsTest, AStartTimeIsAnInstantWithAZoneOrALocalTimeWithout) {
    struct Case {
        const char* text;
        engine::DateTime expected;
    };
    const Case cases[] = {
        {"2027-01-02T09:30:00Z", engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Utc)},
        {"2027-01-02T10:30:00+01:00", engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Utc)},
        {"2027-01-02T09:30:00", engine::DateTime(2027, 1, 2, 9, 30, 0, engine::DateTimeKind::Local)},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = LaunchOptions::Parse({"--start-time", c.text}, error);
        ASSERT_TRUE(options && options->startTime) << c.text << ": " << error;
        EXPECT_EQ(options->startTime->ToUniversalTime(), c.expected.ToUniversalTime()) << c.text;
    }
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse({}, error)->startTime);
}

TEST(LaunchOptionsTest, BadOptionsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--frames", "-5"}, "--frames must be a whole number, got \"-5\""},
        {{"--frames", "60x"}, "--frames must be a whole number, got \"60x\""},
        {{"--frames", ""}, "--frames must be a whole number, got \"\""},
        {{"--seed", "99999999999999999999999"}, "--seed must be a whole number"},
        {{"--data-dir", ""}, "the folder must not be empty"},
        {{"--assets", "/no/such/assets"}, "no folder \"/no/such/assets\""},
        {{"--start-time", "2027-01-02"}, "--start-time must be a time like"},
        {{"--start-time", "2027-02-30T10:00:00Z"}, "--start-time must be a time like"},
        {{"--start-time", "tomorrow"}, "got \"tomorrow\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
