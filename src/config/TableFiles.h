#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Converting a folder of tables between the authors' plain CSV files (<Name>.csv) and the stored form
// the game ships (<Name>.txt: Base64 of the AES-CBC cipher text). Either every table of the game is
// converted or, when something is wrong, nothing is written.
struct TableFolderResult {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> problems;  // one message per problem, naming the file
    bool ok() const { return problems.empty(); }
};

TableFolderResult EncryptTableFolder(const std::filesystem::path& csvDir,
                                     const std::filesystem::path& outDir);
// Decrypts to the exact bytes that were encrypted (final line break included).
TableFolderResult DecryptTableFolder(const std::filesystem::path& inDir, const std::filesystem::path& outDir);
