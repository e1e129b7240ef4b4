// The tables the game ships (assets/Config) against their sources (tools/tables).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "config/ConfigDataMgr.h"
#include "config/validation/TableValidator.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The folder of the encrypted tables, one <Name>.txt for each table name.
fs::path StoredDir() {
    return testsupport::SourceDir() / "assets/Config";
}
fs::path SourceDir() {
    return testsupport::SourceDir() / "tools/tables";
}

// False also for a folder that does not exist: with the error_code overload a failed open gives
// the end iterator instead of an exception, so the callers skip their test.
bool HasTables(const fs::path& dir, const std::string& extension) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().extension() == extension)
            return true;
    }
    return false;
}

std::string Hex(const std::string& text) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    // The unsigned type keeps bytes from 0x80 up positive, so both digit indexes stay within 0 to
    // 15; the byte 0xAF becomes "af".
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// A file that cannot be opened reads as an empty string, so a missing source shows up as a text
// mismatch against its decrypted table.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The output of a shell command, or nothing when it fails.
std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), read);
    // The exit status decides, not the output: a command that prints something and then fails
    // still gives nothing.
    if (pclose(pipe) != 0)
        return std::nullopt;
    return output;
}

// Adds one non-fatal failure for each problem, so a single run lists them all.
void ExpectValid(const fs::path& dir) {
    for (const TableProblem& problem : ValidateTables(TableSource::FromFolder(dir))) {
        ADD_FAILURE() << problem.ToString();
    }
}

TEST(ShippedTables, TheStoredTablesAreValid) {
    if (!HasTables(StoredDir(), ".txt"))
        GTEST_SKIP() << "no tables in " << StoredDir();
    ExpectValid(StoredDir());
}

TEST(ShippedTables, TheSourceTablesAreValid) {
    if (!HasTables(SourceDir(), ".csv"))
        GTEST_SKIP() << "no tables in " << SourceDir();
    ExpectValid(SourceDir());
}

// An independent implementation of the cipher reads every stored table back to its source.
TEST(ShippedTables, OpensslDecryptsEveryStoredTableToItsSource) {
    if (!HasTables(StoredDir(), ".txt"))
        GTEST_SKIP() << "no tables in " << StoredDir();
    // openssl takes the key and the IV as hex digits, and -A makes it read the base64 text as one
    // line. The string ends in "-in " so that the loop can append each file.
    const std::string cipher = "openssl enc -d -aes-128-cbc -K " + Hex(PARKLOOP_TABLE_KEY) + " -iv " +
                               Hex(PARKLOOP_TABLE_IV) + " -base64 -A -in ";
    for (const std::string& name : ConfigTableNames()) {
        fs::path stored = StoredDir() / (name + ".txt");
        std::optional<std::string> plain = CommandOutput(cipher + "'" + stored.string() + "'");
        // Fatal, because the comparison below reads the optional's value; a mere difference in
        // content lets the loop go on to the next table.
        ASSERT_TRUE(plain.has_value()) << "openssl cannot decrypt " << stored;
        EXPECT_EQ(*plain, ReadBytes(SourceDir() / (name + ".csv"))) << name;
    }
}

}  // namespace
