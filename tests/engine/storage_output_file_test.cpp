// Files written where the user points a run: only regular files or new names, and every failure
// reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/storage/OutputFile.h"
#include "support/FullDisk.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(OutputFile, OnlyRegularFilesAndNewNamesMayBeWritten) {
    testsupport::TempDir dir;
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");
    std::ofstream(dir.path() / "old.json") << "old";
    fs::create_symlink(dir.path() / "old.json", dir.path() / "link");
    struct Case {
        fs::path file;
        const char* problem;  // nullptr: may be written
    };
    const Case cases[] = {
        {dir.path() / "new.json", nullptr},
        {dir.path() / "old.json", nullptr},
        {fifo, "is a pipe"},
        {dir.path() / "folder", "is a folder"},
        {dir.path() / "link", "is a symbolic link"},
        {"/dev/full", "is a device"},
        {dir.path() / "no" / "such.json", "no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string problem = engine::CheckOutputFile(c.file);
        std::string error;
        const bool written = engine::WriteOutputFile(c.file, "{}", error);  // returns at once for a pipe too
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(written) << error;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_FALSE(written);
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder")) << "a refused name is left as it was";
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
}

// Runs in a child process; exits 3 when the write failed with a reason.
void WriteUnderAFullDisk(const fs::path& dump) {
    testsupport::ActAsAFullDisk(4096);
    std::string error;
    const bool dumped = engine::WriteOutputFile(dump, std::string(10000, 'x'), error);
    std::_Exit(!dumped && !error.empty() ? 3 : 0);
}

// A full disk: the writer says so instead of leaving a cut file behind and reporting success.
TEST(OutputFile, AFullDiskFailsTheWrite) {
    testsupport::TempDir dir;
    const fs::path dump = dir.path() / "dump.json";
    EXPECT_EXIT(WriteUnderAFullDisk(dump), ::testing::ExitedWithCode(3), "");
    EXPECT_FALSE(fs::exists(dump)) << "no cut file is left to pass for the whole one";
}

}  // namespace
