#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestPaths.h"

namespace {

// What the game program writes for these arguments: its standard output, the log (standard error)
// thrown away, unless `redirect` says otherwise.
std::string RunGame(const std::string& arguments, const std::string& redirect = "2>/dev/null") {
    const std::string command = testsupport::ProgramPath("parkloop").string() + " " + arguments + " " + redirect;
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

nlohmann::json Summary(const std::string& arguments) {
    nlohmann::json summary = nlohmann::json::parse(RunGame("--headless --json " + arguments), nullptr, false);
    // Real elapsed time differs between runs of the same seed, so it must go before summaries are
    // compared.
    summary.erase("wall_seconds");
    return summary;
}

TEST(SimulationTest, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    const nlohmann::json first = Summary("--sim 900 --seed 1");
    ASSERT_FALSE(first.is_discarded());
    EXPECT_EQ(Summary("--sim 900 --seed 1"), first);
    EXPECT_NE(Summary("--sim 900 --seed 2"), first);
    EXPECT_EQ(first["seconds"], 900);
    EXPECT_EQ(first["frames"], 900 * 60);
    EXPECT_GT(first["rounds"].get<int>(), 100);
    EXPECT_GT(first["gold_earned"].get<double>(), 0.0);
    EXPECT_GT(first["upgrades_bought"].get<int>(), 0);
    EXPECT_TRUE(first["milestones"].contains("account level 2"));
    // Every served passenger rode a paid round, but for the rider of a car replaced out on its round
    // by a newly drawn car, who walks out unpaid (at most one per car of the park).
    EXPECT_LE(first["customers_served"].get<int>(), first["rounds"].get<int>() + first["cars"].get<int>());
    // The first paid round comes before the first upgrade the park's gold pays for, within the run.
    ASSERT_TRUE(first["first_round_s"].is_number());
    ASSERT_TRUE(first["first_upgrade_s"].is_number());
    EXPECT_GT(first["first_round_s"].get<double>(), 0.0);
    EXPECT_LE(first["first_round_s"].get<double>(), first["first_upgrade_s"].get<double>());
}

// Game time on the virtual clock: a new player who taps nothing has his first passenger carried and
// paid for within seconds of the park appearing, and the park's own gold buys the upgrade the main
// screen offers soon after, whichever passengers come.
TEST(SimulationTest, ANewPlayerIsPaidWithinTheFirstSeconds) {
    for (const int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        const nlohmann::json summary = Summary("--sim 60 --seed " + std::to_string(seed));
        ASSERT_TRUE(summary["first_round_s"].is_number());
        ASSERT_TRUE(summary["first_upgrade_s"].is_number());
        EXPECT_LE(summary["first_round_s"].get<double>(), 15.0);
        EXPECT_LE(summary["first_upgrade_s"].get<double>(), 30.0);
    }
}

// The simulation plays without the main screen: nothing of the game is made up or missing for it,
// also when the run ends during the logo, before there is a record or a world to sum up.
TEST(SimulationTest, ANewPlayersRunWarnsOfNothing) {
    for (const char* seconds : {"60", "1"}) {
        SCOPED_TRACE(seconds);
        const std::string log = RunGame(std::string("--headless --sim ") + seconds, "2>&1 >/dev/null");
        EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    }
}

TEST(SimulationTest, WritesOneCsvRowPerMinute) {
    testsupport::TempDir dir;
    const auto csv = dir.path() / "run.csv";
    RunGame("--headless --sim 300 --sim-csv " + csv.string());
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(header.rfind("minute,gold,", 0), 0u) << header;
    // The header line is already consumed, so 300 s must leave 300 / 60 = 5 rows.
    int rows = 0;
    for (std::string line; std::getline(in, line);)
        ++rows;
    EXPECT_EQ(rows, 5);
}

// A well-played record whose statue stands above the table's last level plays to the end.
TEST(SimulationTest, TheRichFixturePlaysWithItsLevelsClamped) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(testsupport::SourceDir() / "tests/fixtures/save/rich.data",
                               dir.path() / "gameData.data");
    const nlohmann::json summary = Summary("--sim 600 --data-dir " + dir.path().string());
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_EQ(summary["frames"], 600 * 60);
    EXPECT_GE(summary["account_level"].get<int>(), 37);
}

}  // namespace
