#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "RandomRecord.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"
#include "services/FileMgr.h"
#include "services/FileUtils.h"
#include "support/TestPaths.h"

namespace {

// The record saved as version v: contents (and so the file size) differ from version to version.
PlayerData RecordFor(int64_t v) {
    engine::Random rng(static_cast<uint64_t>(v));
    PlayerData data = savetest::RandomRecord(rng, true);
    data.lSaveVersion = v;
    return data;
}

int64_t LoadedVersion(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    PlayerData data;
    if (!engine::ReadWholeFile(file, FileMgr::kMaxFileBytes, bytes, error) ||
        !PlayerDataNrbf::Deserialize(bytes, data, error)) {
        ADD_FAILURE() << error;
        return -1;
    }
    EXPECT_EQ(data, RecordFor(data.lSaveVersion));
    return data.lSaveVersion;
}

// Saves versions from..., reporting each finished save on the pipe, until it is killed.
[[noreturn]] void SaveForever(int64_t from, int reportFd) {
    FileMgr files;
    for (int64_t v = from;; ++v) {
        files.WriteFile(RecordFor(v), "gameData.data");
        files.Flush();
        if (::write(reportFd, &v, sizeof v) != sizeof v)
            ::_exit(2);
    }
}

// Kills a saving process at 100 random moments; after each kill the save holds the last
// finished record or the one being written, never a mix or nothing.
TEST(Crash, AKilledSaveLeavesThePreviousOrTheNewRecord) {
    testsupport::TempDir dir;
    FileUtils::Ins().SetWriteDirectory(dir.path());
    const std::filesystem::path file = dir.path() / "gameData.data";
    {
        FileMgr files;
        files.WriteFile(RecordFor(1), "gameData.data");
    }
    engine::Random rng(99);
    int64_t onDisk = 1;
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(onDisk + 1, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng.Range(0, 20000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself";
        int64_t reported = onDisk, v;
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            reported = v;
        ::close(fds[0]);
        int64_t loaded = LoadedVersion(file);
        ASSERT_TRUE(loaded == reported || loaded == reported + 1)
            << "round " << round << ": finished " << reported << ", file holds " << loaded;
        onDisk = loaded;
    }
    FileUtils::Ins().SetWriteDirectory({});
}

}  // namespace
