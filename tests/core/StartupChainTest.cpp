/*
 * Runs the game from launch to exit and judges it by its log, its exit status and the files it
 * leaves. Run calls RunGame inside the test process, which allows a custom platform and a look at
 * GameSetting afterwards. RunGameProgram starts the built program instead, for tests that need
 * fresh process-wide state or a real exit status. Both return the log as lines, which InOrder and
 * Count then compare with the expected start-up steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/GameSetting.h"
#include "core/GameRun.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/TextureFormat.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The full chain for a new player, in order. Other tests pick single steps by index (0, 1, 6 and
// 8), so inserting or moving a line here means checking those uses too.
const Lines kStartupSteps{
    "[info] AppStart: loading the logo scene BrevantLogo",
    "[info] LogoZoom: logo shown; the main scene follows in 3.0 s",
    "[info] LogoZoom: 3.0 s passed, loading the main scene",
    "[info] TimerMgr ready on \"TimerMgr\"",
    "[info] ResMgr ready on \"ResMgr\"",
    "[info] main scene \"Main\" loaded",
    "[info] AppStart: target frame rate 60, screen kept awake",
    "[info] Device Not Support ASTC!",
    "[info] AppStart: starting the platform services",
    "[info] AppStart: starting the trusted clock",
    "[info] AppStart: the trusted clock is ready; loading the player record",
    "[info] AppStart: the player record is ready: account level 1, save 1",
    "[info] AppStart: loading the newest park, 1",
    "[info] GameMgr: loading park 1 at road level 1 (Meadow_Road1)",
};

class StartupChainTest : public ::testing::Test {
protected:
    // Runs in one test share the data folder, so a later run may find what an earlier one saved.
    // The log is captured from just before RunGame until the lines are copied out.
    Lines Run(uint64_t frames, std::shared_ptr<engine::Platform> platform = nullptr, uint64_t seed = 1) {
        LaunchOptions options;
        options.headless = true;
        options.frames = frames;
        options.seed = seed;
        options.localTime = true;
        options.dataDir = dataDir.path();
        engine::LogCapture log;
        EXPECT_EQ(RunGame(options, std::move(platform)), 0);
        return log.lines();
    }
    static size_t Count(const Lines& lines, const std::string& line) {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Whether `steps` appear in `lines` in this order (other lines may come between).
    static bool InOrder(const Lines& lines, const Lines& steps) {
        // The search goes on from the line just found and never turns back, so a step logged too
        // early counts as missing. An empty list of steps is in order.
        auto at = lines.begin();
        for (const std::string& step : steps) {
            at = std::find(at, lines.end(), step);
            if (at == lines.end())
                return false;
        }
        return true;
    }

    testsupport::TempDir dataDir;
};

// A whole run of the game program, as a fresh start: the player-data manager lives as long as its
// process. Returns the lines the run logged, without the clock's base (it follows the device clock).
Lines RunGameProgram(const std::string& arguments) {
    // The pipe carries standard output only, so standard error is joined to it to catch messages
    // written there.
    const std::string command = testsupport::ProgramPath("parkloop").string() + " " + arguments + " 2>&1";
    Lines lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    // The failure is returned as a line of its own, so a check for the exit status on the last
    // line fails with a readable cause.
    if (pipe == nullptr)
        return {"popen failed"};
    std::string line;
    // The character is kept as an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (line.find("GameStartTime(") == std::string::npos)
            lines.push_back(line);
        line.clear();
    }
    // The status is the raw value from pclose, with the exit code in the higher byte: code 1 reads
    // as 256, and 0 stays 0.
    lines.push_back("exit status " + std::to_string(::pclose(pipe)));
    return lines;
}

TEST_F(StartupChainTest, StepsRunInTheirOrderAndTheRunEndsAsTheAppQuits) {
    Lines lines = Run(600);
    EXPECT_TRUE(InOrder(lines, kStartupSteps)) << ::testing::PrintToString(lines);
    // InOrder accepts repeats, so the count is what shows that the message was logged once.
    EXPECT_EQ(Count(lines, "[info] Device Not Support ASTC!"), 1u);
    EXPECT_EQ(lines.back(), "[info] AppStart: the app quits");
    EXPECT_TRUE(GameSetting::Current().bUseLocalTime);
    EXPECT_TRUE(GameSetting::Current().bShowGuide);
}

TEST_F(StartupChainTest, MainSceneWaitsForTheLogosThreeSeconds) {
    struct Case {
        uint64_t frames;
        bool mainLoaded;
    };
    // At sixty frames a second, 170 frames are 2.83 s and 179 are 2.98 s, both short of three
    // seconds; 185 are 3.08 s. The logo's own two steps must appear in every case.
    for (const Case& c : {Case{170, false}, Case{179, false}, Case{185, true}}) {
        Lines lines = Run(c.frames);
        EXPECT_TRUE(InOrder(lines, {kStartupSteps[0], kStartupSteps[1]})) << c.frames;
        EXPECT_EQ(Count(lines, "[info] main scene \"Main\" loaded"), c.mainLoaded ? 1u : 0u) << c.frames;
    }
}

TEST_F(StartupChainTest, TextureProbeStopsAtTheFirstMissingFormat) {
    using engine::TextureFormat;
    const std::set<TextureFormat> all(std::begin(engine::kAstcFormats), std::end(engine::kAstcFormats));
    // Takes the first five entries of kAstcFormats, so the set depends on that array's order.
    std::set<TextureFormat> rgbUpTo10x10(std::begin(engine::kAstcFormats),
                                         std::begin(engine::kAstcFormats) + 5);
    rgbUpTo10x10.insert(TextureFormat::ASTC_RGBA_4x4);  // never asked: the probe stops at RGB 12x12
    struct Case {
        const char* name;
        std::set<TextureFormat> supported;
        size_t notSupportedLines;
    };
    // One missing format is enough for the unsupported message, and it is logged once however many
    // are missing.
    const Case cases[] = {{"none", {}, 1}, {"RGB up to 10x10", rgbUpTo10x10, 1}, {"all", all, 0}};
    for (const Case& c : cases) {
        auto platform = std::make_shared<engine::HeadlessPlatform>();
        platform->SetSupportedTextureFormats(c.supported);
        // The platform is passed as a copy of the shared pointer, so its window can still be read
        // after the run.
        Lines lines = Run(240, platform);
        EXPECT_EQ(Count(lines, "[info] Device Not Support ASTC!"), c.notSupportedLines) << c.name;
        // The two messages exclude each other: one minus the expected count of the first gives the
        // count of the second.
        EXPECT_EQ(Count(lines, "[info] AppStart: every ASTC texture format is supported"),
                  1 - c.notSupportedLines)
            << c.name;
        EXPECT_TRUE(InOrder(lines, {kStartupSteps[6], kStartupSteps[8]})) << c.name;  // start-up goes on
        EXPECT_TRUE(platform->window().screenNeverSleeps()) << c.name;
    }
}

TEST_F(StartupChainTest, AssetsWithoutTheGamesScenesEndTheRunWithAnError) {
    testsupport::TempDir emptyAssets;
    // Only the Config folder is copied, so the run gets past a missing assets folder and fails on
    // the scenes instead.
    std::filesystem::copy(testsupport::SourceDir() / "assets" / "Config", emptyAssets.path() / "Config");
    LaunchOptions options;
    options.headless = true;
    options.frames = 10;
    options.assetsDir = emptyAssets.path();
    engine::LogCapture log;
    EXPECT_EQ(RunGame(options), 1);
    EXPECT_TRUE(log.Contains("Settings/GameSetting: build switches not found; using the defaults"));
    EXPECT_TRUE(log.Contains("the game's scenes were not found under " + emptyAssets.path().string()));
    EXPECT_TRUE(GameSetting::Current().bShowGuide);
}

TEST_F(StartupChainTest, ADamagedTableStopsTheRunNamingTheTable) {
    testsupport::TempDir assets;
    std::filesystem::copy(testsupport::SourceDir() / "assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    // Cutting the file to 40 bytes damages one table while the rest of the copied assets stay
    // whole. The shipped assets are not touched.
    std::filesystem::resize_file(assets.path() / "Config" / "CarConfig.txt", 40);
    const Lines lines = RunGameProgram("--headless --frames 10 --assets " + assets.path().string());
    auto has = [&](const std::string& fragment) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("cannot start: ") && has("CarConfig")) << ::testing::PrintToString(lines);
    EXPECT_FALSE(has("AppStart: loading the logo scene"));
    // Exit code 1 shifted into the higher byte, as pclose reports it.
    EXPECT_EQ(lines.back(), "exit status " + std::to_string(1 << 8));
}

// Start-up tells the analytics it is loading, then (with the record) that the game is entered, and
// asks for the return reminder: at home an hour later under an id no platform schedules.
TEST_F(StartupChainTest, AnalyticsHearOfLoadingEnteringAndTheReminder) {
    const Lines lines =
        RunGameProgram("--headless --frames 300 --local-time --data-dir " + dataDir.path().string());
    ASSERT_EQ(lines.back(), "exit status 0");
    std::ifstream in(dataDir.path() / "analytics.jsonl");
    std::vector<std::string> events;
    nlohmann::json reminder;
    // The file holds one JSON document per line. A line that cannot be parsed throws and fails the
    // test.
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line);
        events.push_back(json.at("event").get<std::string>());
        if (events.back() == "SetLocalNotification")
            reminder = json.at("data");
    }
    // A new player's guide follows with its steps.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(Lines(events.begin(), events.begin() + 4),
              (Lines{"Event_GameLoading", "Event_LevelStart", "Event_GameEnter", "SetLocalNotification"}));
    EXPECT_EQ(reminder.at("strID"), "channelid_tolvane");
    // The values are stored as text, numbers and booleans included, so they are compared with
    // strings.
    EXPECT_EQ(reminder.at("seconds"), "3600");
    EXPECT_EQ(reminder.at("scheduled"), "false");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(reminder.at("strContent").get<std::string>().rfind("Your parks kept earning gold", 0), 0u);
}

TEST_F(StartupChainTest, SameSeedGivesTheSameRun) {
    // Each run gets its own empty folder; with a shared one the second would start from the first
    // one's save and log different lines.
    testsupport::TempDir first, second;
    const std::string options = "--headless --frames 400 --local-time --seed 7 --data-dir ";
    const Lines lines = RunGameProgram(options + first.path().string());
    EXPECT_TRUE(InOrder(lines, kStartupSteps)) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), "exit status 0");
    // Whole logs are compared, exit status included. This works because RunGameProgram leaves out
    // the line that follows the device clock.
    EXPECT_EQ(lines, RunGameProgram(options + second.path().string()));
}

}  // namespace
