/*
 * Checks how time source settings are read from JSON text, from a file and from an assets folder.
 * FromJson and LoadFile return a bool and fill a settings object and an error string, while
 * FromAssets returns the settings directly and reports trouble through the log. A value of the
 * wrong kind fails the read, but a positive time limit outside its range is moved to the nearest
 * bound with a warning. Tests that look at warnings create an engine::LogCapture before the call
 * and read its lines afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "services/TimeSourceSettings.h"
#include "support/TestPaths.h"

namespace {

TEST(TimeSourceSettings, ReadsEveryMemberAndKeepsDefaultsForMissingOnes) {
    // The limits 0.3 and 2 differ from the defaults of 5 and 10, so a number the reader skipped
    // would show up here.
    TimeSourceSettings settings;
    std::string error;
    ASSERT_TRUE(TimeSourceSettings::FromJson(
        R"({"webPage": "https://a.example/", "timeService": "b.example", "timeServers": ["c", "d"],
            "timeoutSeconds": 0.3, "retrySeconds": 2, "caBundle": "/tmp/ca.pem"})",
        settings, error))
        << error;
    EXPECT_EQ(settings.webPage, "https://a.example/");
    EXPECT_EQ(settings.timeService, "b.example");
    EXPECT_EQ(settings.timeServers[0], "c");
    EXPECT_EQ(settings.timeServers[1], "d");
    EXPECT_DOUBLE_EQ(settings.timeoutSeconds, 0.3);
    EXPECT_DOUBLE_EQ(settings.retrySeconds, 2.0);
    EXPECT_EQ(settings.caBundle, "/tmp/ca.pem");

    TimeSourceSettings partial;
    ASSERT_TRUE(TimeSourceSettings::FromJson(R"({"timeoutSeconds": 1})", partial, error));
    EXPECT_DOUBLE_EQ(partial.timeoutSeconds, 1.0);
    EXPECT_EQ(partial.webPage, TimeSourceSettings{}.webPage);
    EXPECT_DOUBLE_EQ(partial.retrySeconds, 10.0);
}

class BadTimeSourceSettings : public testing::TestWithParam<const char*> {};

// The marker "kept" goes in before the call. The last case carries its own string for webPage, so
// a reader that stored members as it went could leave "a" behind after failing.
TEST_P(BadTimeSourceSettings, AreRejectedAndChangeNothing) {
    TimeSourceSettings settings;
    settings.webPage = "kept";
    std::string error;
    EXPECT_FALSE(TimeSourceSettings::FromJson(GetParam(), settings, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(settings.webPage, "kept");
}

// Zero and negative limits are refused, whereas a tiny positive one such as 1e-9 is raised to 0.1.
// The quoted "5" is not converted to a number, and timeServers fails with one entry or with a
// non-string second one.
INSTANTIATE_TEST_SUITE_P(Cases, BadTimeSourceSettings,
                         testing::Values("", "[]", "{", R"({"webPage": 3})", R"({"timeServers": ["one"]})",
                                         R"({"timeServers": ["one", 2]})", R"({"timeoutSeconds": 0})",
                                         R"({"retrySeconds": -1})", R"({"timeoutSeconds": "5"})",
                                         R"({"webPage": "a", "host": "b"})"));

// Limits that would never end a lookup (or end each at once) are brought into range, and plain
// HTTP sources are used; each with a warning naming the setting.
TEST(TimeSourceSettings, OutOfRangeLimitsAreClampedAndPlainHttpIsWarnedOf) {
    // Both limits are checked in each case, so the one the JSON leaves out must keep its default
    // of 5 or 10. The pair 60 and 1 sits exactly on two bounds and gives no warning, so the bounds
    // are inclusive. The scheme is matched without regard to case, and "http-time.example" is a
    // host name, not a plain HTTP address.
    struct Case {
        const char* json;
        double timeout, retry;
        const char* warning;  // empty: none
    } cases[] = {
        {R"({"timeoutSeconds": 1e308})", 60.0, 10.0, "timeoutSeconds"},
        {R"({"timeoutSeconds": 1e-9})", 0.1, 10.0, "timeoutSeconds"},
        {R"({"retrySeconds": 1e9})", 5.0, 3600.0, "retrySeconds"},
        {R"({"retrySeconds": 0.001})", 5.0, 1.0, "retrySeconds"},
        {R"({"timeoutSeconds": 60, "retrySeconds": 1})", 60.0, 1.0, ""},
        {R"({"webPage": "HTTP://time.example/"})", 5.0, 10.0, "webPage HTTP://time.example/ is plain HTTP"},
        {R"({"timeServers": ["https://a", "http://b"]})", 5.0, 10.0, "timeServers http://b is plain HTTP"},
        {R"({"timeService": "http-time.example"})", 5.0, 10.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        TimeSourceSettings settings;
        std::string error;
        ASSERT_TRUE(TimeSourceSettings::FromJson(c.json, settings, error)) << error;
        EXPECT_DOUBLE_EQ(settings.timeoutSeconds, c.timeout);
        EXPECT_DOUBLE_EQ(settings.retrySeconds, c.retry);
        if (*c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        } else {
            // The streamed message is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
    }
}

TEST(TimeSourceSettings, TheShippedAssetNamesRealSources) {
    TimeSourceSettings settings;
    std::string error;
    ASSERT_TRUE(TimeSourceSettings::LoadFile(testsupport::SourceDir() / "assets/Settings/TimeSources.json",
                                             settings, error))
        << error;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(settings.webPage.rfind("https://", 0), 0u);
    EXPECT_FALSE(settings.timeService.empty());
    EXPECT_NE(settings.timeServers[0], settings.timeServers[1]);
    EXPECT_DOUBLE_EQ(settings.timeoutSeconds, 5.0);
    EXPECT_DOUBLE_EQ(settings.retrySeconds, 10.0);
}

TEST(TimeSourceSettings, AMissingOrDamagedAssetGivesTheDefaultsWithAWarning) {
    testsupport::TempDir assets;
    {
        engine::LogCapture log;
        const TimeSourceSettings settings = TimeSourceSettings::FromAssets(assets.path());
        EXPECT_EQ(settings.webPage, TimeSourceSettings{}.webPage);
        EXPECT_TRUE(log.Contains("TimeSources.json"));
    }
    std::filesystem::create_directories(assets.path() / "Settings");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // FromAssets reads it. The folder has to be created first because ofstream does not create
    // directories.
    std::ofstream(assets.path() / "Settings/TimeSources.json") << R"({"timeoutSeconds": "soon"})";
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(TimeSourceSettings::FromAssets(assets.path()).timeoutSeconds, 5.0);
    EXPECT_TRUE(log.Contains("timeoutSeconds"));
}

}  // namespace
