/*
 * Encrypts and decrypts whole folders of tables and checks both the returned result and what is on
 * disk. The good path starts from the base fixture tables, goes through a stored folder and back
 * to plain files, and then loads the stored folder into the game's registry. The failing paths
 * damage a single folder and expect named problems and no output folder at all. Everything is
 * written below a temporary folder that belongs to the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TableFixtures.h"
#include "config/ConfigDataMgr.h"
#include "config/TableFiles.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next call reads it.
void WriteBytes(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Looks for a fragment so that the tests need not know the folder path that may surround the
// message.
bool AnyProblemContains(const TableFolderResult& result, const std::string& fragment) {
    for (const std::string& problem : result.problems) {
        if (problem.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

TEST(TableFiles, EncryptedTablesDecryptToTheSameBytesAndLoad) {
    testsupport::TempDir dir;
    TableFolderResult encrypted = EncryptTableFolder(tablefixtures::BaseDir(), dir.path() / "stored");
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty list of a good run.
    ASSERT_TRUE(encrypted.ok()) << encrypted.problems.front();
    EXPECT_EQ(encrypted.written.size(), 14u);

    TableFolderResult decrypted = DecryptTableFolder(dir.path() / "stored", dir.path() / "plain");
    ASSERT_TRUE(decrypted.ok()) << decrypted.problems.front();
    // Both files are read in binary, so a changed line end or a lost final newline counts as a
    // difference.
    for (const std::string& name : ConfigTableNames()) {
        EXPECT_EQ(ReadBytes(dir.path() / "plain" / (name + ".csv")),
                  ReadBytes(tablefixtures::BaseDir() / (name + ".csv")))
            << name;
    }

    // Loads from the encrypted folder, not from the decrypted one, which shows that the registry
    // can read stored tables itself.
    ConfigDataMgr registry(TableSource::FromFolder(dir.path() / "stored"));
    EXPECT_EQ(registry.getAllCarConfigData().size(), 5u);
    EXPECT_EQ(registry.getUnitConfigData(4)->unit, "T");
}

TEST(TableFiles, EncryptWritesNothingWhenATableIsMissingOrUnknown) {
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "csv");
    for (const std::string& name : ConfigTableNames()) {
        // One table is left out and a misspelt one is added, so a single run has to report both
        // problems instead of stopping at the first.
        if (name != "UnitConfig")
            fs::copy(tablefixtures::BaseDir() / (name + ".csv"), dir.path() / "csv");
    }
    WriteBytes(dir.path() / "csv" / "UnitConfg.csv", "a\nb\nc\n");
    TableFolderResult result = EncryptTableFolder(dir.path() / "csv", dir.path() / "out");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(AnyProblemContains(result, "UnitConfig.csv: missing or unreadable"));
    EXPECT_TRUE(AnyProblemContains(result, "UnitConfg.csv: not a table of the game"));
    EXPECT_TRUE(result.written.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST(TableFiles, DecryptNamesATableThatDoesNotDecryptAndWritesNothing) {
    testsupport::TempDir dir;
    ASSERT_TRUE(EncryptTableFolder(tablefixtures::BaseDir(), dir.path() / "stored").ok());
    // Well-formed base64, but its 16 characters with one pad stand for 11 bytes, which is not a
    // whole number of 16-byte AES blocks.
    WriteBytes(dir.path() / "stored" / "GuideConfig.txt", "bm90IGEgdGFibGU=\n");
    TableFolderResult result = DecryptTableFolder(dir.path() / "stored", dir.path() / "plain");
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].find("GuideConfig.txt: does not decrypt"), std::string::npos)
        << result.problems[0];
    // The other tables in the folder are intact, yet one bad table keeps all of them from being
    // written.
    EXPECT_FALSE(fs::exists(dir.path() / "plain"));
}

TEST(TableFiles, TheInputMustBeAFolder) {
    testsupport::TempDir dir;
    TableFolderResult result = EncryptTableFolder(dir.path() / "nowhere", dir.path() / "out");
    EXPECT_TRUE(AnyProblemContains(result, "nowhere: not a folder"));
}

}  // namespace
