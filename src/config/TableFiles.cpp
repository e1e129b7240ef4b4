#include "config/TableFiles.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "config/CSVConverter.h"
#include "config/ConfigDataMgr.h"
#include "engine/crypto/CryptoError.h"

namespace fs = std::filesystem;

namespace {

using Convert = std::function<std::string(const std::string&)>;

struct Converted {
    fs::path target;
    std::string text;
};

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Written beside the target and renamed over it, so a failed write never leaves half a table.
bool WriteWhole(const fs::path& path, const std::string& text) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

void ReportUnknownFiles(const fs::path& dir, const std::string& extension, TableFolderResult& result) {
    std::vector<std::string> names = ConfigTableNames();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension)
            continue;
        std::string stem = entry.path().stem().string();
        if (std::find(names.begin(), names.end(), stem) == names.end()) {
            result.problems.push_back(entry.path().string() + ": not a table of the game");
        }
    }
}

TableFolderResult ConvertFolder(const fs::path& inDir, const std::string& inExtension, const fs::path& outDir,
                                const std::string& outExtension, const Convert& convert) {
    TableFolderResult result;
    std::error_code error;
    if (!fs::is_directory(inDir, error)) {
        result.problems.push_back(inDir.string() + ": not a folder");
        return result;
    }
    ReportUnknownFiles(inDir, inExtension, result);
    std::vector<Converted> converted;
    for (const std::string& name : ConfigTableNames()) {
        fs::path source = inDir / (name + inExtension);
        std::optional<std::string> text = ReadWhole(source);
        if (!text) {
            result.problems.push_back(source.string() + ": missing or unreadable");
            continue;
        }
        try {
            converted.push_back({outDir / (name + outExtension), convert(*text)});
        } catch (const engine::CryptoError& cryptoError) {
            result.problems.push_back(source.string() + ": does not decrypt: " + cryptoError.what());
        }
    }
    if (!result.ok())
        return result;
    fs::create_directories(outDir, error);
    if (error) {
        result.problems.push_back(outDir.string() + ": cannot create the folder: " + error.message());
        return result;
    }
    for (const Converted& table : converted) {
        if (WriteWhole(table.target, table.text)) {
            result.written.push_back(table.target);
        } else {
            result.problems.push_back(table.target.string() + ": cannot be written");
        }
    }
    return result;
}

}  // namespace

TableFolderResult EncryptTableFolder(const fs::path& csvDir, const fs::path& outDir) {
    return ConvertFolder(csvDir, ".csv", outDir, ".txt", CSVConverter::EncryptTable);
}

TableFolderResult DecryptTableFolder(const fs::path& inDir, const fs::path& outDir) {
    return ConvertFolder(inDir, ".txt", outDir, ".csv", CSVConverter::DecryptTableExact);
}
