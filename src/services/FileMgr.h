#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "economy/PlayerData.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/FileWriteQueue.h"

// Keeps player records in files of the app's data folder (see FileUtils).
//
// A write never leaves a partial file: the record is serialised on the calling thread, and one
// worker writes the files in call order, each to a temporary file that is flushed and renamed
// over the old one. The replaced file is kept as "<name>.bak". A file that could not be read is
// not overwritten by the next write: it is renamed to "<name>.broken-<UTC time>" first, and a
// read of a file that is missing or broken falls back to its backup. Pending writes are finished
// when the app is paused or quits, and when the manager goes away.
class FileMgr : public SceneSingleton<FileMgr> {
public:
    // Largest file a read accepts, and a write makes.
    static constexpr size_t kMaxFileBytes = PlayerDataNrbf::kMaxStreamBytes;

    explicit FileMgr(engine::FileWriteQueue::Mode mode = engine::FileWriteQueue::kPlatformMode);

    // Snapshots `data` now and returns; the write finishes on the worker. Failures are logged.
    void WriteFile(const PlayerData& data, const std::string& fileName);
    // The same for a record already serialised (PlayerDataNrbf::Serialize).
    void WriteStream(std::vector<uint8_t> stream, const std::string& fileName);

    // Reads a record (or its backup). False with `t` null when there is none or neither reads;
    // a failure is one line in the debug log. Never throws.
    bool TryReadFile(const std::string& fileName, std::unique_ptr<PlayerData>& t);

    // Renames the file and its backup, after the writes asked for before, to names that no later
    // write touches ("<name>.replaced-<UTC time>", "<name>.bak.replaced-<UTC time>"), so that a
    // record about to be replaced by a new player's stays on the disk. Logs where they went.
    void KeepAside(const std::string& fileName);

    // Deletes the file and its backup, after the writes asked for before. Failures are logged.
    void DeleteFile(const std::string& fileName);

    // Returns when every write asked for so far is on the disk (before a restart or quitting).
    void Flush();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Flush(); }

private:
    engine::FileWriteQueue queue_;
    std::set<std::string> brokenFiles_;  // read and found unreadable; set aside at the next write
};
