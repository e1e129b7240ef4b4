/*
 * Runs the command-line save tool as a separate process and judges it by exit status, standard
 * output and standard error. SaveTool redirects both streams into a temporary folder and returns
 * them as a ToolRun, which the tests compare with the fixture records or with expected message
 * fragments. The statuses expected are 0 for success, 1 for input that cannot be processed and 2
 * for wrong usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "FixtureRecords.h"
#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs parkloop-save with the arguments (each quoted) and collects its output and exit status.
ToolRun SaveTool(const std::vector<std::string>& args) {
    fs::path tool = testsupport::BinaryDir() / "bin" / "parkloop-save";
    // ASSERT macros need a function returning void, so this one can only record the failure and
    // carry on.
    EXPECT_TRUE(fs::exists(tool)) << tool << " is built with the apps";
    testsupport::TempDir dir;
    std::string command = "'" + tool.string() + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " >'" + (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() + "'";
    int raw = std::system(command.c_str());
    // Both streams are read before dir goes out of scope and removes them. A command that did not
    // end by exiting gets -1, which matches none of the expected statuses.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir.path() / "out"), Slurp(dir.path() / "err")};
}

// The extension brings its own dot: "bare" and ".data" give bare.data in the fixture folder.
std::string Fixture(const std::string& name, const char* ext) {
    return (savetest::FixtureDir() / (name + ext)).string();
}

TEST(SaveTool, JsonPrintsEachFixtureAndImportWritesItBack) {
    testsupport::TempDir dir;
    for (const std::string& name : savetest::FixtureNames()) {
        SCOPED_TRACE(name);
        ToolRun json = SaveTool({"json", Fixture(name, ".data")});
        ASSERT_EQ(json.status, 0) << json.err;
        PlayerData printed;
        std::string error;
        ASSERT_TRUE(PlayerDataJson::Read(json.out, printed, error)) << error;
        EXPECT_EQ(printed, savetest::ExpectedRecord(name));

        fs::path jsonFile = dir.path() / (name + ".json");
        // The unnamed stream is closed at the end of this statement, so the text is on file before
        // the tool opens it.
        std::ofstream(jsonFile) << json.out;
        fs::path out = dir.path() / (name + ".data");
        ToolRun import = SaveTool({"import", jsonFile.string(), out.string()});
        ASSERT_EQ(import.status, 0) << import.err;
        PlayerData loaded;
        ASSERT_TRUE(PlayerDataNrbf::Deserialize(savetest::ReadBytes(out), loaded, error)) << error;
        // The printed record was compared with the expected one above, so equality here covers the
        // whole way from save to JSON and back to save.
        EXPECT_EQ(loaded, printed);
    }
}

TEST(SaveTool, DumpListsTheRecords) {
    ToolRun dump = SaveTool({"dump", Fixture("bare", ".data")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("ClassWithMembersAndTypes id 1 class PlayerData (library 2)"), std::string::npos);
    EXPECT_NE(dump.out.find("ClassWithId id 8 class System.Collections.Generic.HashSet`1"),
              std::string::npos);
    EXPECT_NE(dump.out.find("MessageEnd"), std::string::npos);
}

TEST(SaveTool, BrokenInputIsOneLineAndStatusOne) {
    testsupport::TempDir dir;
    fs::path truncated = dir.path() / "truncated.data";
    auto bytes = savetest::ReadBytes(Fixture("rich", ".data"));
    // After the cut at 100 bytes, seven are left from offset 93 on, fewer than the string there
    // claims to have. The first case below expects that offset in the message.
    bytes.resize(100);
    savetest::WriteBytes(truncated, bytes);
    fs::path badJson = dir.path() / "bad.json";
    std::ofstream(badJson) << R"({"nVersion": true})";
    fs::path pipe = dir.path() / "pipe";
    // Nothing opens the other end of this pipe, so a tool that opened it in the ordinary blocking
    // way would hang the test instead of reporting an error.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"json", truncated.string()}, "offset 93: string length exceeds the data left"},
        {{"dump", truncated.string()}, "exceeds the data left"},
        {{"json", (dir.path() / "missing").string()}, "No such file"},
        {{"json", Fixture("rich", ".json")}, "not a serialization stream header"},
        {{"import", badJson.string(), (dir.path() / "out.data").string()}, "nVersion: expected an integer"},
        {{"import", Fixture("rich", ".json"), (dir.path() / "no" / "out.data").string()}, "cannot create"},
        {{"json", pipe.string()}, "is not a regular file"},
        {{"import", pipe.string(), (dir.path() / "out.data").string()}, "is not a regular file"},
        {{"import", Fixture("rich", ".json"), pipe.string()}, "exists and is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ToolRun run = SaveTool(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        // One newline in total means that the message is a single line and that the line is ended.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Two of the cases name this output, and neither failed import may leave it behind.
    EXPECT_FALSE(fs::exists(dir.path() / "out.data"));
    EXPECT_TRUE(fs::is_fifo(pipe)) << "an output that is not a regular file is left alone";
}

TEST(SaveTool, UsageErrorsAreStatusTwoAndHelpIsZero) {
    // In order: no command, an unknown one, a missing operand, one operand too many, and an import
    // without its output.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"json"}, {"json", "a", "b"}, {"import", "only-one"}}) {
        ToolRun run = SaveTool(args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(run.err.find("usage: parkloop-save"), std::string::npos);
    }
    // Requested help is expected on standard output, while the usage text after an error goes to
    // standard error.
    ToolRun help = SaveTool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"json FILE", "import JSON OUT", "dump FILE"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

}  // namespace
