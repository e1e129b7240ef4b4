/*
 * Checks how the command line becomes launch options. Parse takes the arguments without the
 * program name and returns the options, or nothing together with a message in `error` that tells
 * what was wrong. The tests cover given options, the defaults, start times in three spellings, and
 * refusals, where a fragment of the message is looked for. The analytics log cases depend on what
 * exists on disk, so that test first sets up a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/LaunchOptions.h"
#include "support/TestPaths.h"

namespace {

TEST(LaunchOptionsTest, ReadsEveryOption) {
    std::string error;
    // The folder given to --assets has to exist, so the test names /tmp.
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
        // Both sides are converted to UTC because the third case is a local time; compared this
        // way, the test holds in whatever zone the machine is set to. 10:30 at +01:00 is 09:30
        // UTC, the same instant as the first case.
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
    // A word without dashes is refused too, and what follows --frames is taken as its value even
    // when it starts with a dash, as -5 does. The limits of --sim are tried one step outside, at 0
    // and 2592001. The value 307445734561825861 times 60 is 2^64 + 44, which wraps to 44 in 64
    // bits, so the range has to be checked on the seconds before multiplying.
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
        {{"--sim", "0"}, "--sim takes whole seconds from 1 to 2592000"},
        {{"--sim", "2592001"}, "--sim takes whole seconds from 1 to 2592000"},
        {{"--sim", "307445734561825861"}, "--sim takes whole seconds"},  // 60 times it wraps
        {{"--sim", "1e18"}, "--sim takes whole seconds"},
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

// The analytics file is appended to and rotated: only a plain file (new or old) that is no save file will do.
TEST(LaunchOptionsTest, TheAnalyticsLogMustBeAPlainFileAndNoSave) {
    testsupport::TempDir dir;
    const std::string d = dir.path().string();
    // The pipe and the old file have to exist before Parse runs, since the answer depends on what
    // is found at the path.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::ofstream(dir.path() / "old.jsonl") << "{}\n";
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    };
    // In the save file cases --data-dir comes once before the log and twice after it, so the paths
    // can be compared only when all options have been read. The /./ in one path shows that a save
    // file must be recognized under another spelling.
    const Case cases[] = {
        {{"--analytics-log", d + "/new.jsonl"}, nullptr},
        {{"--analytics-log", d + "/old.jsonl"}, nullptr},
        {{"--analytics-log", d + "/pipe"}, "is a pipe"},
        {{"--analytics-log", d}, "is a folder"},
        {{"--analytics-log", "/dev/null"}, "is a device"},
        {{"--analytics-log", d + "/no/such/folder/a.jsonl"}, "no folder"},
        {{"--analytics-log", ""}, "must not be empty"},
        {{"--data-dir", d, "--analytics-log", d + "/gameData.data"}, "would overwrite the player's save files"},
        {{"--analytics-log", d + "/./gameData.data.bak", "--data-dir", d}, "would overwrite the player's save files"},
        {{"--analytics-log", d + "/gameData_cloud.data", "--data-dir", d}, "would overwrite the player's save files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::string error;
        auto options = LaunchOptions::Parse(c.args, error);
        if (c.error == nullptr) {
            ASSERT_TRUE(options) << error;
            EXPECT_EQ(options->analyticsLog, c.args[1]);
        } else {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
