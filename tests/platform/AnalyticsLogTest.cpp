#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/desktop/AnalyticsLog.h"
#include "support/TestPaths.h"

namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string FixedTime() {
    return "2027-01-02T10:00:00.000Z";
}

TEST(AnalyticsLogTest, EachEventIsOneJsonLineWithTimeEventAndData) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    {
        AnalyticsLog log(file, AnalyticsLog::kDefaultMaxBytes, FixedTime);
        log.Record("upgrade", {{"upgrade_park_queue", "nParkID_3_lvl_7"}});
        log.Record("Event_GameEnter", {});
        log.Record("odd \"text\"\n", {{"key", "\xff broken utf-8"}});
    }  // closing writes the lines out
    const auto lines = LinesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"time":"2027-01-02T10:00:00.000Z","event":"upgrade","data":{"upgrade_park_queue":"nParkID_3_lvl_7"}})");
    EXPECT_EQ(lines[1], R"({"time":"2027-01-02T10:00:00.000Z","event":"Event_GameEnter","data":{}})");
    const auto odd = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(odd["event"], "odd \"text\"\n");
}

TEST(AnalyticsLogTest, TheDeviceClockStampIsUtcIso) {
    const std::string stamp = AnalyticsLog::UtcNowIso();
    ASSERT_EQ(stamp.size(), 24u) << stamp;
    EXPECT_EQ(stamp[10], 'T');
    EXPECT_EQ(stamp.back(), 'Z');
}

TEST(AnalyticsLogTest, AFullFileRotatesToOneOlderCopy) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    const std::string line = R"({"time":"2027-01-02T10:00:00.000Z","event":"e","data":{}})"
                             "\n";
    const uintmax_t maxBytes = line.size() * 3;  // three lines fit
    {
        AnalyticsLog log(file, maxBytes, FixedTime);
        for (int i = 0; i < 7; ++i)
            log.Record("e", {});
        log.Flush();
        EXPECT_EQ(LinesOf(file).size(), 1u);               // lines 7
        EXPECT_EQ(LinesOf(log.RotatedFile()).size(), 3u);  // lines 4 to 6; 1 to 3 are gone
    }
    // A later run goes on appending to what is there.
    AnalyticsLog again(file, maxBytes, FixedTime);
    again.Record("e", {});
    again.Flush();
    EXPECT_EQ(LinesOf(file).size(), 2u);
    EXPECT_LE(std::filesystem::file_size(file), maxBytes);
}

TEST(AnalyticsLogTest, SomethingElseThanAPlainFileIsLeftAlone) {
    testsupport::TempDir dir;
    const auto fifo = dir.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto folder = dir.path() / "folder";
    std::filesystem::create_directory(folder);
    for (const auto& target : {fifo, folder}) {
        SCOPED_TRACE(target.string());
        engine::LogCapture capture;
        AnalyticsLog log(target, AnalyticsLog::kDefaultMaxBytes, FixedTime);
        log.Record("e", {});
        log.Record("e", {});
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.Contains("is not a plain file"));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
