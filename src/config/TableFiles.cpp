/*
 * Converts a whole folder of balance tables between plain .csv and encrypted .txt. Both directions
 * share one routine that differs only in the extensions and the conversion function. It reads and
 * converts the full set in memory first, and starts writing only if the result is still ok, so a
 * bad input leaves the output folder untouched. Problems are collected in the result so that one
 * run can report several.
 */
#include "config/TableFiles.h"

#include <algorithm>
#include <functional>

#include "config/CSVConverter.h"
#include "config/ConfigDataMgr.h"
#include "engine/crypto/CryptoError.h"
#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

using Convert = std::function<std::string(const std::string&)>;

// A finished conversion waiting in memory until the whole set has been read.
struct Converted {
    fs::path target;
    std::string text;
};

// An empty result means the read failed and `error` has the reason; a file that is read but empty
// still gives a string. kMaxTableBytes is passed as the size limit.
std::optional<std::string> ReadWhole(const fs::path& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!engine::ReadWholeFile(path, TableSource::kMaxTableBytes, bytes, error))
        return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
}

// Written beside the target and renamed over it, so a failed write never leaves half a table. The
// tables are generated, so the replaced file is not kept.
bool WriteWhole(const fs::path& path, const std::string& text, std::string& error) {
    engine::AtomicWriteOptions options;
    options.keepBackup = false;
    return engine::WriteFileAtomically(
        path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, options, error);
}

// Reports files with the input extension whose stem is not a table name, such as a misspelled
// table. For ".csv", Notes.csv is reported while Notes.md is skipped; the extension must match
// exactly, case included.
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
    // The error_code overload returns false for a missing path instead of throwing, so that case
    // also ends as a reported problem.
    if (!fs::is_directory(inDir, error)) {
        result.problems.push_back(inDir.string() + ": not a folder");
        return result;
    }
    ReportUnknownFiles(inDir, inExtension, result);
    std::vector<Converted> converted;
    for (const std::string& name : ConfigTableNames()) {
        fs::path source = inDir / (name + inExtension);
        std::string readError;
        std::optional<std::string> text = ReadWhole(source, readError);
        if (!text) {
            result.problems.push_back(source.string() + ": missing or unreadable (" + readError + ")");
            // Goes on to the next table, so the result lists each missing file and not just the
            // first.
            continue;
        }
        try {
            converted.push_back({outDir / (name + outExtension), convert(*text)});
        } catch (const engine::CryptoError& cryptoError) {
            result.problems.push_back(source.string() + ": does not decrypt: " + cryptoError.what());
        }
    }
    // The point between reading and writing: returning here means no folder or file has been
    // created yet.
    if (!result.ok())
        return result;
    fs::create_directories(outDir, error);
    if (error) {
        result.problems.push_back(outDir.string() + ": cannot create the folder: " + error.message());
        return result;
    }
    // Each file is replaced atomically, but the set is not: if one write fails, the others still
    // go ahead, and `written` tells which targets were replaced.
    for (const Converted& table : converted) {
        std::string writeError;
        if (WriteWhole(table.target, table.text, writeError)) {
            result.written.push_back(table.target);
        } else {
            result.problems.push_back(table.target.string() + ": cannot be written: " + writeError);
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
