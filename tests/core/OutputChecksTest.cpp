/*
 * Feeds argument lists to LaunchOptions::Parse and checks which output paths it accepts. A refusal
 * gives no options and leaves a reason in the error text, which is matched by fragment. The cases
 * use real pipes, folders and devices, since the verdict depends on what already exists at the
 * path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "core/LaunchOptions.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Every output option is checked before the run: nothing that could hang it, nothing but a regular
// file or a new name, and never the player's save files, whatever the option's order.
TEST(OutputChecksTest, OutputsThatCouldHangOrDestroyAreRefusedBeforeTheRun) {
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    std::ofstream(data / "gameData.data") << "save";
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::vector<std::string> args;
        const char* problem;  // nullptr: accepted
    };
    const std::string d = data.string();
    // The save-file cases vary the spelling and the order: one names the output before --data-dir
    // and puts "/./" in its path. The two accepted cases show that both folder and name count: a
    // new name beside the saves passes, and so does gameData.data outside the data folder.
    const Case cases[] = {
        {{"--ui-dump", fifo.string()}, "--ui-dump: "},
        {{"--screenshot", fifo.string()}, "is a pipe"},
        {{"--sim-csv", (dir.path() / "folder").string()}, "is a folder"},
        {{"--sim-csv", "/dev/stdout"}, "is a symbolic link"},
        {{"--screenshot", "/dev/full"}, "is a device"},
        {{"--data-dir", d, "--screenshot", d + "/gameData.data"}, "would overwrite the player's save files"},
        {{"--sim-csv", d + "/./gameData.data.tmp", "--data-dir", d},
         "would overwrite the player's save files"},
        {{"--data-dir", d, "--ui-dump", d + "/gameData_cloud.data"},
         "would overwrite the player's save files"},
        {{"--data-dir", d, "--ui-dump", d + "/dump.json"}, nullptr},
        {{"--data-dir", d, "--ui-dump", (dir.path() / "gameData.data").string()}, nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = LaunchOptions::Parse(c.args, error);
        if (c.problem == nullptr) {
            EXPECT_TRUE(options) << c.args.back() << ": " << error;
        } else {
            EXPECT_FALSE(options) << c.args.back();
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
    // Refusing the path must also leave the folder in place.
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
}

}  // namespace
