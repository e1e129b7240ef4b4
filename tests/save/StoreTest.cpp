/*
 * Checks how saves reach the disk, from the bottom up: replacing one file atomically, queueing
 * such writes on a worker thread or inline, and storing whole records through FileMgr. Most checks
 * look at the folder afterwards, at contents, backups and files set aside. Where the order of
 * steps matters, a RecordingCalls object is installed in place of the real flush and rename calls,
 * and gates hold the worker at a known point so that the outcome does not hang on timing. The
 * FileMgr tests share a fixture that points the FileUtils singleton at a temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "FixtureRecords.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileWriteQueue.h"
#include "services/FileMgr.h"
#include "services/FileUtils.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using savetest::ReadBytes;
using savetest::WriteBytes;

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Directory iteration has no set order, so the names are sorted and tests may index them. The file
// itself comes first, then ".bak", then ".broken-", because 'a' sorts before 'r'.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(AtomicFile, ReplacesTheFileKeepingTheOldOneAsBackup) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "save.data";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("first"), {}, error)) << error;
    // The first write has no old file to keep, so no backup appears yet.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{"save.data"});
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("second, longer"), {}, error)) << error;
    // This content is shorter than the one before it, so writing over the old bytes in place would
    // leave a tail that the comparison below would catch.
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("third"), {}, error)) << error;
    EXPECT_EQ(ReadBytes(file), Bytes("third"));
    EXPECT_EQ(ReadBytes(engine::BackupPath(file)), Bytes("second, longer"));
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<fs::path>{"save.data", "save.data.bak"}));
}

TEST(AtomicFile, SetsAnUnreadableFileAsideInsteadOfReplacingIt) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "save.data";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("good"), {}, error));
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("broken"), {}, error));
    engine::AtomicWriteOptions setAside;
    setAside.setAsideExisting = true;
    // With setAsideExisting the current "broken" moves to a name of its own instead of becoming
    // the backup, so the backup keeps "good".
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("new"), setAside, error)) << error;
    // A second write right after the first must find a different set-aside name, or it would
    // overwrite the "broken" just kept. Four files are therefore expected: the save, its backup
    // and two set aside.
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("newer"), setAside, error)) << error;
    auto files = FilesIn(dir.path());
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(ReadBytes(file), Bytes("newer"));
    EXPECT_EQ(ReadBytes(engine::BackupPath(file)), Bytes("good"));
    EXPECT_TRUE(files[2].string().starts_with("save.data.broken-")) << files[2];
    EXPECT_TRUE(files[3].string().starts_with("save.data.broken-")) << files[3];
    // The two set-aside names are expected to sort in the order they were made, "broken" before
    // "new".
    EXPECT_EQ(ReadBytes(dir.path() / files[2]), Bytes("broken"));
    EXPECT_EQ(ReadBytes(dir.path() / files[3]), Bytes("new"));
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFile) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "save.data";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("kept"), {}, error));
    fs::create_directory(dir.path() / "save.data.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(engine::WriteFileAtomically(file, Bytes("lost"), {}, error));
    // The error has to name the path that failed, here the temporary file and not the save.
    EXPECT_NE(error.find("save.data.tmp"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), Bytes("kept"));
    // Missing parent folders are an error; the write does not create them.
    EXPECT_FALSE(engine::WriteFileAtomically(dir.path() / "no" / "such" / "dir", Bytes("x"), {}, error));
}

TEST(AtomicFile, ReadingRefusesFilesOverTheLimit) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "big";
    WriteBytes(file, std::vector<uint8_t>(100000, 7));
    std::vector<uint8_t> bytes;
    std::string error;
    // The limit is inclusive: 100000 bytes pass a limit of 100000 and fail one of 99999.
    EXPECT_TRUE(engine::ReadWholeFile(file, 100000, bytes, error));
    EXPECT_EQ(bytes.size(), 100000u);
    EXPECT_FALSE(engine::ReadWholeFile(file, 99999, bytes, error));
    EXPECT_FALSE(engine::ReadWholeFile(dir.path() / "missing", 10, bytes, error));
}

// A pipe, a folder or a device with a save file's name is never opened in a way that waits, read
// as a record, or replaced: reading refuses it, and writing sets it aside.
TEST(AtomicFile, OnlyRegularFilesAreReadOrReplaced) {
    // One kind of object that is not a regular file: make puts it at a path, and is tells whether
    // a path still holds that kind.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool (*is)(const fs::path&);
    } cases[] = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        fs::path file = dir.path() / "save.data";
        // An ASSERT that fails inside make returns from that lambda alone, and the test goes on.
        c.make(file);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(engine::ReadWholeFile(file, 1000, bytes, error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;

        ASSERT_EQ(mkfifo((dir.path() / "save.data.tmp").c_str(), 0600),
                  0);  // a pipe left on the staging name
        // The default options are passed, so setting the object aside does not depend on
        // setAsideExisting. A blocking open of the pipe on the staging name would wait here for a
        // reader.
        ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("record"), {}, error)) << error;
        EXPECT_EQ(ReadBytes(file), Bytes("record"));
        auto files = FilesIn(dir.path());
        // Two entries mean that the pipe on the staging name is gone and that no backup was made
        // of the object set aside.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_TRUE(files[1].string().starts_with("save.data.broken-")) << files[1];
        // The object was moved as it is, not copied into a regular file.
        EXPECT_TRUE(c.is(dir.path() / files[1]));
    }
}

// Records the flushes and renames of the atomic writes, by file name, in order.
class RecordingCalls : public engine::DurabilityCalls {
public:
    // Notes the call first and then passes it on, so the write still takes full effect. A folder
    // is noted without its name, because temporary folders have varying ones.
    int Sync(int fd) override {
        struct stat st;
        bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        char target[4096] = {};
        // Linux shows an open descriptor as a link to its path, which gives back the file name.
        // readlink adds no terminator, so the string is built from the returned length, and a
        // failure (-1) becomes an empty name.
        ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
        Add(folder ? "sync folder"
                   : "sync " + fs::path(std::string(target, n > 0 ? n : 0)).filename().string());
        return DurabilityCalls::Sync(fd);
    }
    int Rename(const char* from, const char* to) override {
        Add("rename " + fs::path(from).filename().string() + " -> " + fs::path(to).filename().string());
        return DurabilityCalls::Rename(from, to);
    }
    // Returns a copy made under the lock, since a queue's worker thread may still be adding calls.
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

protected:
    void Add(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

// What a crash can leave: the new content is on the disk before its name takes the old file's
// place, and the folder holding the new name is flushed after the rename.
TEST(AtomicFile, TheNewContentReachesTheDiskBeforeItTakesTheName) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "save.data";
    std::string error;
    // Done before the recorder is installed: it provides the old file whose backup and replacement
    // are then recorded.
    ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("old"), {}, error)) << error;
    RecordingCalls calls;
    {
        engine::ScopedDurabilityCalls installed(calls);
        ASSERT_TRUE(engine::WriteFileAtomically(file, Bytes("new"), {}, error)) << error;
    }
    const std::vector<std::string> recorded = calls.Calls();
    // Position of the first matching call, or recorded.size() when there is none. Order checks
    // alone could pass with a missing right-hand call, so the two calls are first checked to be
    // below count.
    auto at = [&](const std::string& call) {
        return std::find(recorded.begin(), recorded.end(), call) - recorded.begin();
    };
    const auto count = static_cast<std::ptrdiff_t>(recorded.size());
    ASSERT_LT(at("sync save.data.tmp"), count) << testing::PrintToString(recorded);
    ASSERT_LT(at("rename save.data.tmp -> save.data"), count) << testing::PrintToString(recorded);
    EXPECT_LT(at("sync save.data.tmp"), at("rename save.data.tmp -> save.data"));
    EXPECT_EQ(recorded.back(), "sync folder") << testing::PrintToString(recorded);
    // A missing backup rename also fails here, because its position would then be count, which is
    // not below that of the final rename.
    EXPECT_LT(at("rename save.data.bak.tmp -> save.data.bak"), at("rename save.data.tmp -> save.data"))
        << "the backup is in place before the old file is replaced";
}

TEST(FileWriteQueue, WritesInCallOrderAndFlushWaitsForAll) {
    for (auto mode : {engine::FileWriteQueue::Mode::Worker, engine::FileWriteQueue::Mode::Synchronous}) {
        testsupport::TempDir dir;
        std::mutex mutex;
        std::vector<std::string> finished;
        {
            engine::FileWriteQueue queue(mode);
            for (int i = 0; i < 50; ++i) {
                // Even numbers go to "a" and odd ones to "b", so the last contents are 48 and 49.
                fs::path file = dir.path() / (i % 2 ? "b" : "a");
                queue.Write(file, Bytes(std::to_string(i)), {},
                            [&, i](const fs::path&, const std::string& error) {
                                std::lock_guard<std::mutex> lock(mutex);
                                // The error is empty on success, so a clean write adds just its
                                // number, and a failed one adds text that the comparison with "49"
                                // below would notice.
                                finished.push_back(std::to_string(i) + error);
                            });
            }
            queue.Flush();
            // Writes still waiting when a newer one of their file came were dropped.
            ASSERT_GE(finished.size(), 2u);
            // Compared as numbers, since as text "10" would sort before "9".
            EXPECT_TRUE(std::is_sorted(
                finished.begin(), finished.end(),
                [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));
            EXPECT_EQ(finished.back(), "49");
            // Without a worker no write is left waiting, so none can be dropped and all 50
            // callbacks run. With a worker the count may be anything from 2, one for each file, up
            // to 50.
            if (mode == engine::FileWriteQueue::Mode::Synchronous) {
                EXPECT_EQ(finished.size(), 50u);
            }
            EXPECT_EQ(ReadBytes(dir.path() / "a"), Bytes("48"));
            EXPECT_EQ(ReadBytes(dir.path() / "b"), Bytes("49"));
            // Left without a Flush on purpose: the closing brace destroys the queue, and the
            // content is checked after that.
            queue.Write(dir.path() / "a", Bytes("at exit"), {});
        }
        EXPECT_EQ(ReadBytes(dir.path() / "a"), Bytes("at exit")) << "the destructor finishes pending writes";
    }
}

// Opens once; everyone waiting on it goes on.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    // The condition is tested before sleeping, so a Wait that comes after Open returns at once,
    // and a spurious wakeup goes back to sleep.
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// The state letter of a thread of this process ('S': asleep, waiting), from /proc.
char ThreadState(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The line reads like "4242 (name) S 1 ...", and the name may itself hold spaces or
    // parentheses. The last ')' is therefore the reliable mark, with the state two characters
    // after it. A thread that has gone gives no text, and so '?'.
    size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// Flush returns only once the write in progress has finished: the write is held inside its
// flush to the disk; a thread calls Flush, and only when that thread is asleep inside Flush (or
// has come back from it) is the write let go.
TEST(FileWriteQueue, FlushWaitsForTheWriteInProgress) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "save";
    class HeldSync : public RecordingCalls {
    public:
        Gate inside, release;
        // The first flush to the disk reports that it was reached and blocks. Once release is open
        // it stays open, so the later flushes of the same write pass straight through.
        int Sync(int fd) override {
            inside.Open();
            release.Wait();
            return RecordingCalls::Sync(fd);
        }
    } calls;
    engine::ScopedDurabilityCalls installed(calls);
    // Declared after calls and installed, so it is destroyed before them and its worker cannot
    // outlive the object that receives its flushes.
    engine::FileWriteQueue queue(engine::FileWriteQueue::Mode::Worker);
    std::atomic<bool> written{false};
    queue.Write(file, Bytes("record"), {}, [&](const fs::path&, const std::string&) { written = true; });
    calls.inside.Wait();  // the worker holds the write

    // Zero means that the thread has not yet announced its kernel id, so there is no state to look
    // up.
    std::atomic<pid_t> flusher{0};
    std::atomic<bool> returned{false};
    bool writtenWhenFlushReturned = false;
    std::thread flush([&] {
        flusher = static_cast<pid_t>(::syscall(SYS_gettid));
        queue.Flush();
        // Taken right after Flush returns and before returned is set. The plain bool is safe to
        // read in the test once the thread is joined.
        writtenWhenFlushReturned = written;
        returned = true;
    });
    // If Flush came back too early, returned ends this loop while the write is still held.
    // writtenWhenFlushReturned is then false, and the test fails instead of hanging.
    while (!returned && (flusher == 0 || ThreadState(flusher) != 'S'))
        std::this_thread::yield();
    calls.release.Open();
    flush.join();
    EXPECT_TRUE(writtenWhenFlushReturned);
    EXPECT_EQ(ReadBytes(file), Bytes("record"));
}

// While one write is in progress, writes asked for faster than the disk takes them do not pile
// up: each newer write of a file replaces the one waiting, and the newest content is written.
TEST(FileWriteQueue, AWaitingWriteIsDroppedForANewerOneOfTheSameFile) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "save";
    const fs::path other = dir.path() / "other";
    Gate started, release;
    std::mutex mutex;
    std::vector<std::string> finished;
    auto record = [&](const std::string& what) {
        // The label is captured by value because the parameter is gone by the time the callback
        // runs; the mutex and the list outlive the queue and are captured by reference.
        return [&, what](const fs::path&, const std::string& error) {
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back(what + error);
        };
    };
    engine::FileWriteQueue queue(engine::FileWriteQueue::Mode::Worker);
    // The callback runs when its write is done, so "first" is already on the disk while the worker
    // is held here.
    queue.Write(file, Bytes("first"), {}, [&](const fs::path&, const std::string&) {
        started.Open();
        release.Wait();  // the worker is busy with the first write until the test lets it go
    });
    // Ensures that the first write has left the waiting line, where a newer write of the same file
    // would have replaced it along with its callback.
    started.Wait();
    queue.Write(other, Bytes("other"), {}, record("other"));
    for (int i = 0; i < 1000; ++i)
        queue.Write(file, Bytes("save " + std::to_string(i)), {}, record(std::to_string(i)));
    release.Open();
    queue.Flush();
    // Of the thousand saves 999 were dropped, and their callbacks did not run. "other" belongs to
    // a different file, so it was kept, and it was written first.
    EXPECT_EQ(finished, (std::vector<std::string>{"other", "999"}));
    EXPECT_EQ(ReadBytes(file), Bytes("save 999"));
    // The backup is the content just before the last write, so "first" shows that no save between
    // 0 and 998 reached the disk.
    EXPECT_EQ(ReadBytes(engine::BackupPath(file)), Bytes("first"));
}

class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::Ins().SetWriteDirectory(dir_.path()); }
    // An empty path brings back the default data folder, so the singleton does not keep pointing
    // at a folder that is about to be removed.
    void TearDown() override { FileUtils::Ins().SetWriteDirectory({}); }

    fs::path Path(const std::string& name) const { return dir_.path() / name; }

    // The record read, or a bare one (and a failure when one was expected).
    PlayerData Read(const std::string& name, bool expectSuccess) {
        // Starts out as a non-null record, so that a null pointer afterwards shows that the failed
        // read cleared it.
        std::unique_ptr<PlayerData> record = std::make_unique<PlayerData>();
        EXPECT_EQ(files_.TryReadFile(name, record), expectSuccess) << name;
        EXPECT_EQ(record != nullptr, expectSuccess) << name;
        return record ? *record : PlayerData{};
    }

    // The rich fixture with a version of its own, so that one number tells which write a file came
    // from.
    static PlayerData Record(int64_t saveVersion) {
        PlayerData data = savetest::ExpectedRecord("rich");
        data.lSaveVersion = saveVersion;
        return data;
    }

    // Declared before files_, so the folder still exists while the FileMgr is destroyed.
    testsupport::TempDir dir_;
    FileMgr files_;
};

TEST_F(FileMgrTest, GetWritePathIsTheDataFolderAndTheName) {
    EXPECT_EQ(FileUtils::Ins().GetWritePath("gameData.data"), dir_.path().string() + "/gameData.data");
    FileUtils::Ins().SetWriteDirectory({});
    EXPECT_EQ(FileUtils::Ins().GetWritePath("gameData.data"),
              engine::DefaultDataDir().string() + "/gameData.data");
}

TEST_F(FileMgrTest, AMissingFileIsNoRecordAndNoLogLine) {
    engine::LogCapture log;
    Read("gameData.data", false);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileMgrTest, WritesTheRecordAsItWasWhenAsked) {
    PlayerData data = Record(1);
    files_.WriteFile(data, "gameData.data");
    // Changed right after the call, when the write may still be waiting: the record must have been
    // captured inside WriteFile.
    data.lSaveVersion = 2;
    data.dicOwnCarData.Clear();
    // No Flush comes before this, so reading has to take account of a write still pending.
    EXPECT_EQ(Read("gameData.data", true), Record(1));
    EXPECT_EQ(ReadBytes(Path("gameData.data")), PlayerDataNrbf::Serialize(Record(1)));
}

TEST_F(FileMgrTest, TheLastOfManyWritesWins) {
    for (int64_t v = 1; v <= 30; ++v)
        files_.WriteFile(Record(v), "gameData.data");
    files_.Flush();
    EXPECT_EQ(Read("gameData.data", true).lSaveVersion, 30);
    if (fs::exists(Path("gameData.data.bak"))) {  // none when every earlier write was still waiting
        EXPECT_LT(Read("gameData.data.bak", true).lSaveVersion, 30);
    }
}

TEST_F(FileMgrTest, StaleBytesAfterTheEndRecordAreIgnored) {
    auto bytes = PlayerDataNrbf::Serialize(PlayerData{});
    auto longer = ReadBytes(savetest::FixtureDir() / "rich.data");
    // Appends the rich file from the point where the bare record ends, which is what a short save
    // written over a longer one in place would look like.
    bytes.insert(bytes.end(), longer.begin() + static_cast<std::ptrdiff_t>(bytes.size()), longer.end());
    WriteBytes(Path("gameData.data"), bytes);
    EXPECT_EQ(Read("gameData.data", true), PlayerData{});
}

TEST_F(FileMgrTest, ATruncatedFileIsNoRecordAndOneLogLine) {
    auto bytes = ReadBytes(savetest::FixtureDir() / "rich.data");
    bytes.resize(bytes.size() / 2);
    WriteBytes(Path("gameData.data"), bytes);
    engine::LogCapture log;
    Read("gameData.data", false);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("gameData.data")) << log.lines()[0];
    EXPECT_TRUE(log.Contains("unexpected end of data")) << log.lines()[0];
    EXPECT_EQ(ReadBytes(Path("gameData.data")), bytes) << "reading leaves the file alone";
}

TEST_F(FileMgrTest, ABrokenFileFallsBackToTheBackupAndIsSetAsideBeforeTheNextSave) {
    files_.WriteFile(Record(1), "gameData.data");
    // Without this Flush, version 2 could replace version 1 while it was waiting, and there would
    // be no backup to fall back to.
    files_.Flush();
    files_.WriteFile(Record(2), "gameData.data");
    files_.Flush();
    std::vector<uint8_t> broken = Bytes("not a save");
    // Written directly, past FileMgr, as damage from outside would be.
    WriteBytes(Path("gameData.data"), broken);
    {
        engine::LogCapture log;
        EXPECT_EQ(Read("gameData.data", true).lSaveVersion, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains("loaded its backup")) << log.lines()[0];
    }
    files_.WriteFile(Record(3), "gameData.data");
    files_.Flush();
    auto files = FilesIn(dir_.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], "gameData.data");
    EXPECT_EQ(files[1], "gameData.data.bak");
    EXPECT_TRUE(files[2].string().starts_with("gameData.data.broken-")) << files[2];
    EXPECT_EQ(ReadBytes(dir_.path() / files[2]), broken);
    EXPECT_EQ(Read("gameData.data", true).lSaveVersion, 3);
    // An ordinary replacement would have turned the broken content into the backup and lost
    // version 1, the last good copy at that point.
    EXPECT_EQ(Read("gameData.data.bak", true).lSaveVersion, 1) << "the broken file never becomes the backup";
}

TEST_F(FileMgrTest, APipeNamedLikeTheSaveFallsBackToTheBackupAndIsSetAside) {
    files_.WriteFile(Record(1), "gameData.data");
    files_.Flush();
    // Makes version 1 the backup by hand, leaving the save's own name free for the pipe.
    fs::rename(Path("gameData.data"), Path("gameData.data.bak"));
    ASSERT_EQ(mkfifo(Path("gameData.data").c_str(), 0600), 0);
    EXPECT_EQ(Read("gameData.data", true).lSaveVersion, 1);
    files_.WriteFile(Record(2), "gameData.data");
    files_.Flush();
    EXPECT_EQ(Read("gameData.data", true).lSaveVersion, 2);
    EXPECT_EQ(Read("gameData.data.bak", true).lSaveVersion, 1);
    auto files = FilesIn(dir_.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(fs::is_fifo(dir_.path() / files[2])) << files[2];
}

TEST_F(FileMgrTest, AnUnreadableFileStaysUntilItIsWrittenAgain) {
    WriteBytes(Path("gameData_cloud.data"), Bytes("garbage"));
    engine::LogCapture log;
    Read("gameData_cloud.data", false);
    Read("gameData_cloud.data", false);
    // Both reads log, so a failure is reported again on the next attempt. The list below shows
    // that reading does not set the file aside.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<fs::path>{"gameData_cloud.data"});
}

TEST_F(FileMgrTest, DeleteRemovesTheFileAndItsBackupAfterPendingWrites) {
    files_.WriteFile(Record(1), "gameData_cloud.data");
    files_.WriteFile(Record(2), "gameData_cloud.data");
    // Two writes may still be pending here. If deletion did not deal with them first, the worker
    // could bring the file or its backup back afterwards.
    files_.DeleteFile("gameData_cloud.data");
    EXPECT_TRUE(FilesIn(dir_.path()).empty());
    Read("gameData_cloud.data", false);
    engine::LogCapture log;
    files_.DeleteFile("gameData_cloud.data");
    EXPECT_TRUE(log.lines().empty()) << "deleting a missing file is no error";
}

}  // namespace
