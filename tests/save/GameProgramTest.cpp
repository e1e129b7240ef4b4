// The game run as a program: how each run ends, and what it leaves in the data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "config/CSVConverter.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/FullDisk.h"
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
    // 1200 waits of 50 ms make a limit of about 60 seconds; the loop ends as soon as the file
    // exists.
    for (int i = 0; i < 1200 && !fs::exists(save); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(save);
}

PlayerData Saved(const fs::path& save) {
    std::vector<uint8_t> bytes;
    std::string error;
    PlayerData data;
    // The && skips decoding when reading fails, so error holds the reason of the step that failed.
    // The limit is 1 MiB.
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
        {"a long virtual-clock run, SIGHUP (a closed terminal)", {"--frames", "100000000"}, SIGHUP},
        {"real time, SIGHUP", {}, SIGHUP},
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
    // Status 2 sets a refused argument apart from a failed start, which ends with 1.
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
    // The test alters a table, so it works on its own copy of the assets.
    fs::copy(testsupport::SourceDir() / "assets", assets, fs::copy_options::recursive);
    const fs::path parks = assets / "Config" / "ParkConfig.txt";
    std::string plain = CSVConverter::DecryptTable(Slurp(parks));
    // The leading newline and the comma restrict the match to a row whose first cell is exactly 1,
    // not 11.
    const size_t firstRow = plain.find("\n1,");
    ASSERT_NE(firstRow, std::string::npos);
    // Erases from the newline before the row up to the one after it: in "h\n1,a\n2,b" that is 4
    // characters from position 1, leaving "h\n2,b". If the row is the last, the count runs past
    // the end and erase stops there.
    plain.erase(firstRow, plain.find('\n', firstRow + 1) - firstRow);  // no park 1
    std::string error;
    // Encrypted again so that the table still loads and the run fails on the absent park, not on
    // decryption.
    const std::string stored = CSVConverter::EncryptTable(plain);
    ASSERT_TRUE(engine::WriteFileAtomically(
        parks, {reinterpret_cast<const uint8_t*>(stored.data()), stored.size()}, {false, false}, error));

    // The frame count bounds the run, so a game that wrongly starts ends by itself instead of
    // hanging the test.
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

// Whether the simulation run by `pid` has its folder of saves (in memory where the system offers it).
bool SimFolderLeft(pid_t pid) {
    const fs::path shm = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    const std::string folder = "parkloop-sim-" + std::to_string(pid) + "-";
    for (const auto& entry : fs::directory_iterator(shm))
        if (entry.path().filename().string().starts_with(folder))
            return true;
    return false;
}

void WaitForSimFolder(pid_t pid) {
    for (int i = 0; i < 600 && !SimFolderLeft(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// An interrupted simulation stops at the next frame, reports and writes what it played, and leaves
// no folder of its own behind.
TEST(GameProgram, AnInterruptedSimulationReportsWhatItPlayed) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        testsupport::TempDir dir;
        const fs::path csv = dir.path() / "run.csv";
        const fs::path log = dir.path() / "log";
        pid_t pid = StartGame({"--headless", "--sim", "36000", "--sim-csv", csv.string()}, log);
        ASSERT_GT(pid, 0);
        WaitForSimFolder(pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // a few simulated minutes
        kill(pid, signal);
        EXPECT_EQ(ExitStatus(pid), 0);
        const std::string text = Slurp(log);
        EXPECT_NE(text.find("interrupted after"), std::string::npos) << text;
        EXPECT_NE(text.find("simulated "), std::string::npos) << "the summary" << text;
        EXPECT_GT(Slurp(csv).size(), 200u) << "one row per simulated minute";
        EXPECT_FALSE(SimFolderLeft(pid));
    }
}

// A simulation killed outright cannot tidy up: the next one removes the folder it left.
TEST(GameProgram, AKilledSimulationsFolderGoesWithTheNextRun) {
    testsupport::TempDir dir;
    const pid_t killed = StartGame({"--headless", "--sim", "36000"}, dir.path() / "killed.log");
    ASSERT_GT(killed, 0);
    WaitForSimFolder(killed);
    kill(killed, SIGKILL);
    ExitStatus(killed);
    ASSERT_TRUE(SimFolderLeft(killed));
    const pid_t next = StartGame({"--headless", "--sim", "1"}, dir.path() / "next.log");
    ASSERT_GT(next, 0);
    EXPECT_EQ(ExitStatus(next), 0);
    EXPECT_FALSE(SimFolderLeft(killed));
}

// A damaged scene would leave the screen blank: the run stops with status 1 and names the file.
TEST(GameProgram, ADamagedSceneStopsTheRunWithStatusOne) {
    for (const char* scene : {"Main", "Meadow_Road1"}) {
        SCOPED_TRACE(scene);
        testsupport::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        fs::copy(testsupport::SourceDir() / "assets", assets, fs::copy_options::recursive);
        const std::string file = std::string("Scenes/") + scene + ".json";
        std::ofstream(assets / file) << R"({"name": "x", "objects": [)";
        pid_t pid = StartGame({"--headless", "--frames", "900", "--local-time", "--assets", assets.string(),
                               "--data-dir", (dir.path() / "data").string()},
                              dir.path() / "log");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 1);
        const std::string log = Slurp(dir.path() / "log");
        EXPECT_NE(log.find("cannot go on: scene '" + std::string(scene) + "' cannot be loaded: " + file),
                  std::string::npos)
            << log;
    }
}

// The exit status, or -1 when the run is still going after `seconds` (it is then killed).
int ExitStatusWithin(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Outputs that would hang the run at quit, replace a folder or a device, or overwrite the save
// stop the run before it starts; one that cannot be written makes the run fail, the save kept.
TEST(GameProgram, OutputsAreCheckedBeforeTheRunAndFailuresFailIt) {
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.path() / "folder");
    const std::vector<std::string> run = {"--headless",   "--frames",   "600",
                                          "--local-time", "--data-dir", data.string()};
    struct Case {
        std::vector<std::string> args;
    } refused[] = {
        {{"--ui-dump", fifo.string()}},
        {{"--sim", "120", "--sim-csv", (dir.path() / "folder").string()}},
        {{"--screenshot", (data / "gameData.data").string()}},
        {{"--sim-csv", (data / "gameData.data").string(), "--sim", "60"}},
        {{"--screenshot", "/dev/full"}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = run;
        args.insert(args.end(), c.args.begin(), c.args.end());
        pid_t pid = StartGame(args, dir.path() / "log");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatusWithin(pid, 30), 2);
        EXPECT_NE(Slurp(dir.path() / "log").find(c.args[0]), std::string::npos)
            << "the message names the option";
        EXPECT_FALSE(fs::exists(data / "gameData.data")) << "the run did not start";
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

    // A script's screenshot step follows the same rules; a bad one is a broken script (status 1).
    const fs::path script = dir.path() / "script.json";
    std::ofstream(script) << R"({"steps": [{"at": 1, "screenshot": ")" << fifo.string() << R"("}]})";
    std::vector<std::string> scripted = run;
    scripted.insert(scripted.end(), {"--script", script.string()});
    pid_t scriptedRun = StartGame(scripted, dir.path() / "log");
    ASSERT_GT(scriptedRun, 0);
    EXPECT_EQ(ExitStatusWithin(scriptedRun, 30), 1);
    EXPECT_NE(Slurp(dir.path() / "log").find("is a pipe"), std::string::npos);

    // A disk that is full for the dump but not for the save.
    std::vector<std::string> args = run;
    args.insert(args.begin(), testsupport::ProgramPath("parkloop").string());
    args.insert(args.end(), {"--ui-dump", (dir.path() / "dump.json").string()});
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        testsupport::ActAsAFullDisk(16 << 10);  // the save takes about 7 KB, the dump 30 KB
        const int log = ::open((dir.path() / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, 1);
        ::dup2(log, 2);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    EXPECT_EQ(ExitStatusWithin(pid, 120), 1);
    EXPECT_NE(Slurp(dir.path() / "log").find("dump.json"), std::string::npos) << "the message names the file";
    EXPECT_FALSE(fs::exists(dir.path() / "dump.json"));
    EXPECT_EQ(Saved(data / "gameData.data").nVersion, DataVersion::VERSION_CURRENT) << "the save is whole";
}

}  // namespace
