/*
 * Checks how the desktop service settings are read from JSON text, and which file the desktop
 * handler writes analytics to. The first test is a table from text to both settings and whether
 * anything was logged. The second fills in the settings by hand, sends one event through a new
 * handler and then looks at what lies in a fresh data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/desktop/DesktopSdkBridge.h"
#include "support/TestPaths.h"

namespace {

TEST(DesktopServiceSettingsTest, ReadsTheSwitchAndTheCountdownWithinLimits) {
    struct Case {
        const char* json;
        bool analyticsLog;
        double houseAdSeconds;
        bool warns;
    };
    // An absent key keeps its default (true, 5 seconds) silently. A number out of range is pulled
    // to the nearest limit, so 1e9 gives 60 and 0 gives 0.5, with a log line. A wrong type, a root
    // that is no object or broken text keeps the defaults and logs too.
    const Case cases[] = {
        {R"({"analyticsLog": true, "houseAdSeconds": 5})", true, 5.0, false},
        {R"({"analyticsLog": false})", false, 5.0, false},
        {R"({"houseAdSeconds": 12.5})", true, 12.5, false},
        {R"({"houseAdSeconds": 1e9})", true, 60.0, true},
        {R"({"houseAdSeconds": 0})", true, 0.5, true},
        {R"({"houseAdSeconds": "5"})", true, 5.0, true},
        {R"({"analyticsLog": "no"})", true, 5.0, true},
        {R"([1, 2])", true, 5.0, true},
        {"not json", true, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        const DesktopServiceSettings settings = DesktopServiceSettings::FromJson(c.json);
        EXPECT_EQ(settings.analyticsLog, c.analyticsLog);
        EXPECT_DOUBLE_EQ(settings.houseAdSeconds, c.houseAdSeconds);
        EXPECT_EQ(!log.lines().empty(), c.warns);
    }
}

// The analytics go to the given file, or to the data folder; switched off, nowhere.
TEST(DesktopServiceSettingsTest, AnalyticsGoWhereTheyAreToldUnlessSwitchedOff) {
    struct Case {
        const char* name;
        bool on;
        const char* given;
        const char* written;  // nullptr: no file at all
    };
    const Case cases[] = {{"default", true, "", "analytics.jsonl"},
                          {"given", true, "given.jsonl", "given.jsonl"},
                          {"off", false, "given.jsonl", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        engine::EngineConfig config;
        config.dataDir = dir.path();
        engine::Engine engine(config);
        DesktopServiceSettings settings;
        settings.analyticsLog = c.on;
        // An empty name must stay an empty path; joined to the folder it would name the folder
        // itself.
        const std::filesystem::path given = *c.given ? dir.path() / c.given : std::filesystem::path();
        MakeDesktopSDKHandler(engine, settings, given, false)->Event_GameEnter();
        // Counts every entry, so an extra file beside the expected one fails as well.
        const auto files = std::distance(std::filesystem::directory_iterator(dir.path()), {});
        EXPECT_EQ(files, c.written ? 1 : 0);
        if (c.written) {
            EXPECT_TRUE(std::filesystem::exists(dir.path() / c.written));
        }
    }
}

}  // namespace
