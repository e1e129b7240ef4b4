/*
 * Stores player records as files and falls back to a backup when the main file cannot be read.
 * Writes go through a queue, and reading, setting aside and deleting flush it first, so they never
 * race an earlier write. A main file that fails to load puts its name in brokenFiles_, which makes
 * the next accepted write of that name set the file aside; KeepAside and DeleteFile clear the
 * mark.
 */
#include "services/FileMgr.h"

#include <filesystem>
#include <system_error>

#include "economy/PlayerDataNrbf.h"
#include "engine/core/Log.h"
#include "services/FileUtils.h"

namespace fs = std::filesystem;

namespace {

bool ReadRecord(const fs::path& path, PlayerData& record, std::string& error) {
    std::vector<uint8_t> bytes;
    return engine::ReadWholeFile(path, FileMgr::kMaxFileBytes, bytes, error) &&
           PlayerDataNrbf::Deserialize(bytes, record, error);
}

// The error_code overload does not throw: a path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

FileMgr::FileMgr(engine::FileWriteQueue::Mode mode) : queue_(mode) {}

void FileMgr::WriteFile(const PlayerData& data, const std::string& fileName) {
    WriteStream(PlayerDataNrbf::Serialize(data), fileName);
}

void FileMgr::WriteStream(std::vector<uint8_t> stream, const std::string& fileName) {
    fs::path path = FileUtils::Ins().GetWritePath(fileName);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // ReadRecord applies the same limit, so a larger file could be written but not loaded again.
    // Returning here also leaves any mark in brokenFiles_ for the next write.
    if (stream.size() > kMaxFileBytes) {
        engine::Log::Error("save " + path.string() + " not written: the record takes " +
                           std::to_string(stream.size()) + " bytes, more than a save may hold (" +
                           std::to_string(kMaxFileBytes) + "); the previous save is kept");
        return;
    }
    engine::AtomicWriteOptions options;
    // erase returns how many names it removed, so this tests and clears the mark in one step: only
    // the first write after a failed read sets the old file aside.
    options.setAsideExisting = brokenFiles_.erase(fileName) > 0;
    queue_.Write(path, std::move(stream), options,
                 [](const fs::path& written, const std::string& error) {
                     if (!error.empty())
                         engine::Log::Error("save " + written.string() + " failed: " + error);
                 });
}

bool FileMgr::TryReadFile(const std::string& fileName, std::unique_ptr<PlayerData>& t) {
    t.reset();
    queue_.Flush();  // a read sees every write asked for before it
    fs::path path = FileUtils::Ins().GetWritePath(fileName);
    fs::path backup = engine::BackupPath(path);
    bool exists = Exists(path);
    bool hasBackup = Exists(backup);
    // Neither file exists, so there is simply no save: false without a log entry, unlike the
    // unreadable case at the end.
    if (!exists && !hasBackup)
        return false;

    auto record = std::make_unique<PlayerData>();
    // This text reaches the log only if the main file does not exist; otherwise ReadRecord
    // supplies the reason.
    std::string error = "missing";
    if (exists) {
        if (ReadRecord(path, *record, error)) {
            t = std::move(record);
            return true;
        }
        // Marked even if the backup loads below, so the unreadable file is kept when the next save
        // replaces it.
        brokenFiles_.insert(fileName);
    }
    std::string backupError = "none";
    if (hasBackup && ReadRecord(backup, *record, backupError)) {
        engine::Log::Warning("cannot read " + path.string() + " (" + error + "); loaded its backup");
        t = std::move(record);
        return true;
    }
    engine::Log::Error("cannot read " + path.string() + " (" + error + "; backup: " + backupError + ")");
    return false;
}

void FileMgr::KeepAside(const std::string& fileName) {
    queue_.Flush();
    fs::path path = FileUtils::Ins().GetWritePath(fileName);
    brokenFiles_.erase(fileName);
    for (const fs::path& file : {path, engine::BackupPath(path)}) {
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone is still found and
        // moved.
        if (!fs::exists(fs::symlink_status(file, ec)))
            continue;
        std::string error;
        fs::path kept = engine::SetFileAside(file, error, "replaced");
        if (kept.empty())
            engine::Log::Error("cannot keep " + file.string() + " aside: " + error);
        else
            engine::Log::Warning("kept " + file.string() + " as " + kept.string());
    }
}

void FileMgr::DeleteFile(const std::string& fileName) {
    queue_.Flush();
    fs::path path = FileUtils::Ins().GetWritePath(fileName);
    brokenFiles_.erase(fileName);
    for (const fs::path& file : {path, engine::BackupPath(path)}) {
        std::error_code ec;
        // Removing a file that does not exist is not an error, so a save without a backup logs
        // nothing.
        fs::remove(file, ec);
        if (ec)
            engine::Log::Error("cannot delete " + file.string() + ": " + ec.message());
    }
}

void FileMgr::Flush() {
    queue_.Flush();
}

// A paused app can be ended by the platform without running again, so queued saves are completed
// now.
void FileMgr::OnApplicationPause(bool paused) {
    if (paused)
        Flush();
}
