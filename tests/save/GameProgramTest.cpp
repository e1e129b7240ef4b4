// The game run as a program: how each run ends, and what it leaves in the data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "config/CSVConverter.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Starts parkloop with the arguments, its output into `log`.
pid_t StartGame(std::vector<std::string> args, const fs::path& log) {
    args.insert(args.begin(), testsupport::ProgramPath("parkloop").string());
    return testsupport::StartProgram(std::move(args), log);
}

using testsupport::ExitStatus;

// Waits until the game has saved a record (a guard against a hang, not a measure of speed).
bool WaitForSave(const fs::path& save) {
    for (int i = 0; i < 1200 && !fs::exists(save); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(save);
}

PlayerData Saved(const fs::path& save) {
    std::vector<uint8_t> bytes;
    std::string error;
    PlayerData data;
    EXPECT_TRUE(engine::ReadWholeFile(save, 1 << 20, bytes, error) &&
                PlayerDataNrbf::Deserialize(bytes, data, error))
        << error;
    return data;
}

TEST(GameProgram, InterruptsQuitAsTheAppQuitsWithTheRecordSaved) {
    struct Case {
        const char* what;
        std::vector<std::string> mode;
        int signal;
    } cases[] = {
        {"a long virtual-clock run, SIGINT", {"--frames", "100000000"}, SIGINT},
        {"a long virtual-clock run, SIGTERM", {"--frames", "100000000"}, SIGTERM},
        {"real time, SIGINT", {}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        std::vector<std::string> args = {"--headless", "--local-time", "--data-dir", dir.path().string()};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        pid_t pid = StartGame(args, dir.path() / "log");
        ASSERT_GT(pid, 0);
        const fs::path save = dir.path() / "gameData.data";
        bool saved = WaitForSave(save);
        kill(pid, c.signal);
        EXPECT_EQ(ExitStatus(pid), 0);
        ASSERT_TRUE(saved);
        EXPECT_NE(Saved(save).dtOfflineTime, engine::DateTime::MinValue) << "the moment the player left";
        EXPECT_FALSE(fs::exists(dir.path() / "gameData.data.tmp")) << "no write was cut short";
    }
}

TEST(GameProgram, ARunOfNoFramesIsRefused) {
    testsupport::TempDir dir;
    pid_t pid =
        StartGame({"--headless", "--frames", "0", "--data-dir", dir.path().string()}, dir.path() / "log");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ExitStatus(pid), 2);
    EXPECT_FALSE(fs::exists(dir.path() / "gameData.data"));
}

std::string Slurp(const fs::path& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::ReadWholeFile(path, 1 << 24, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

// Tables that load but against which no record can be set up stop the run with status 1 and the
// reason, instead of a run that does nothing and ends well.
TEST(GameProgram, ARecordThatCannotBeSetUpStopsTheRunWithStatusOne) {
    testsupport::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::copy(testsupport::SourceDir() / "assets", assets, fs::copy_options::recursive);
    const fs::path parks = assets / "Config" / "ParkConfig.txt";
    std::string plain = CSVConverter::DecryptTable(Slurp(parks));
    const size_t firstRow = plain.find("\n1,");
    ASSERT_NE(firstRow, std::string::npos);
    plain.erase(firstRow, plain.find('\n', firstRow + 1) - firstRow);  // no park 1
    std::string error;
    const std::string stored = CSVConverter::EncryptTable(plain);
    ASSERT_TRUE(engine::WriteFileAtomically(
        parks, {reinterpret_cast<const uint8_t*>(stored.data()), stored.size()}, {false, false}, error));

    pid_t pid = StartGame({"--headless", "--frames", "600", "--local-time", "--assets", assets.string(),
                           "--data-dir", (dir.path() / "data").string()},
                          dir.path() / "log");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(ExitStatus(pid), 1);
    const std::string log = Slurp(dir.path() / "log");
    EXPECT_NE(log.find("ParkConfig has no row for park 1, the first park"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot start"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "gameData.data"));
}

}  // namespace
