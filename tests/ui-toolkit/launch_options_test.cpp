/*
 * Runs the built game as a separate process and judges it by its exit status, its output and the
 * files it leaves behind. Tests write an input script into a temporary directory, start the
 * program headless with that directory as its data directory, and read the captured output back.
 * Saves land in the same directory, so a second run within one test would find those of the first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestPaths.h"

namespace uitest {
namespace {

// The game's own command line: --script replays input, --ui-dump writes the interface at quit.
class LaunchOptions : public ::testing::Test {
protected:
    // Returns the exit status, or -1 if the command did not exit normally. Arguments go through
    // the shell unquoted, so paths in them must not contain spaces.
    int Run(const std::string& arguments) {
        const std::string command = testsupport::ProgramPath("parkloop").string() + " --headless --data-dir " +
                                    dir.path().string() + " " + arguments + " > " + (dir.path() / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Gives the output of the latest command, since each one overwrites out.txt.
    std::string Output() {
        std::ifstream in(dir.path() / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before the game is started.
        std::ofstream(dir.path() / name) << text;
        return dir.path() / name;
    }

    testsupport::TempDir dir;
};

TEST_F(LaunchOptions, AScriptThatQuitsEndsTheRunAndTheDumpIsWrittenAtQuit) {
    const auto script = Write("script.json", R"({"steps": [{"at": 0.2, "tap": [540, 960]}, {"at": 0.5, "quit": true}]})");
    const auto dump = dir.path() / "ui.json";
    ASSERT_EQ(Run("--frames 6000 --script " + script.string() + " --ui-dump " + dump.string()), 0) << Output();
    std::ifstream in(dump);
    // Parsing with exceptions off turns a missing or broken dump into a discarded value, so the
    // check below can fail with the game's output.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << Output();
    EXPECT_EQ(json["screen"], nlohmann::json::array({1080, 1920}));
    EXPECT_TRUE(json["formStack"].is_array());
    EXPECT_TRUE(json["canvases"].is_array());
    EXPECT_EQ(Output().find("[error]"), std::string::npos) << Output();
}

TEST_F(LaunchOptions, ABrokenScriptStopsTheRunBeforeItStartsAndSaysWhy) {
    // The drag has no "to", which makes the step invalid as soon as the script is read.
    const auto script = Write("bad.json", R"({"steps": [{"at": 1, "drag": [1, 2]}]})");
    EXPECT_EQ(Run("--frames 10 --script " + script.string()), 1);
    EXPECT_NE(Output().find("step 1"), std::string::npos) << Output();
}

TEST_F(LaunchOptions, ATapOnAnObjectThatIsNotThereEndsTheRunWithStatusOneNamingTheStep) {
    const auto script = Write("tap.json", R"({"steps": [{"at": 0.1, "tap": [540, 960]},
                                                        {"at": 0.2, "tap": "UIRoot/Form/FormNowhere/BtnClose"}]})");
    // The script itself is well formed. The path is looked up only when its step is due, so the
    // failure comes during the run.
    EXPECT_EQ(Run("--frames 600 --local-time --script " + script.string()), 1);
    EXPECT_NE(Output().find("step 2: no active interface object \"UIRoot/Form/FormNowhere/BtnClose\""),
              std::string::npos)
        << Output();
}

// The same start time and frames give the same save, byte for byte.
TEST_F(LaunchOptions, AStartTimeFixesTheTrustedClockSoThatRunsRepeat) {
    std::string saves[2];
    for (std::string& save : saves) {
        // Both the save and its backup must go, or the second run would continue the first
        // player's game instead of starting a new one.
        for (const char* file : {"gameData.data", "gameData.data.bak"})
            std::filesystem::remove(dir.path() / file);
        ASSERT_EQ(Run("--frames 400 --start-time 2027-01-02T09:30:00Z"), 0) << Output();
        // The save is converted to JSON into out.txt, replacing the game's log there, so Output()
        // below returns the save's contents.
        const std::string command = testsupport::ProgramPath("parkloop-save").string() + " json " +
                                    (dir.path() / "gameData.data").string() + " > " +
                                    (dir.path() / "out.txt").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        save = Output();
    }
    EXPECT_EQ(saves[0], saves[1]);
    // A new player's first free draw is five minutes after the record was made (after the logo).
    EXPECT_NE(saves[0].find("\"dtDrawCarFree\": \"2027-01-02T09:35:0"), std::string::npos) << saves[0];
}

}  // namespace
}  // namespace uitest
