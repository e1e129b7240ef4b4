#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AtomicWriteOptions {
    // Keep the file being replaced as BackupPath(path).
    bool keepBackup = true;
    // The file being replaced could not be read: rename it to a SetAsidePath name (and do not
    // make it the backup) instead of replacing it.
    bool setAsideExisting = false;
};

// The calls that decide what a crash leaves on the disk: flushing a file or folder to it, and
// renaming. Tests put their own in place (ScopedDurabilityCalls) to see the order they come in.
class DurabilityCalls {
public:
    virtual ~DurabilityCalls() = default;
    virtual int Sync(int fd);
    virtual int Rename(const char* from, const char* to);
};

// Puts `calls` in place of the system's while it lives; one at a time.
class ScopedDurabilityCalls {
public:
    explicit ScopedDurabilityCalls(DurabilityCalls& calls);
    ~ScopedDurabilityCalls();
    ScopedDurabilityCalls(const ScopedDurabilityCalls&) = delete;
    ScopedDurabilityCalls& operator=(const ScopedDurabilityCalls&) = delete;

private:
    DurabilityCalls* previous_;
};

// Replaces the file at `path` with `bytes` so that whatever moment the process dies, the path
// holds either the complete old or the complete new content: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over the old
// one; the folder is flushed too. Anything at `path` that is not a regular file is set aside
// rather than replaced. False with a reason on failure (the old file is then kept).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         const AtomicWriteOptions& options, std::string& error);

// Reads a whole regular file of at most maxBytes. False with a reason when it cannot be read or
// is something else (a pipe, a device, a folder), without waiting on it.
bool ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string& error);

// Renames a file to a fresh SetAsidePath name; returns that name, or empty with a reason.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string& error,
                                   const std::string& why = "broken");

// "<path>.bak": where WriteFileAtomically keeps the replaced file.
std::filesystem::path BackupPath(const std::filesystem::path& path);
// "<path>.<why>-<UTC time>" (with "-2", "-3"... when that name is taken): a name no later write
// touches.
std::filesystem::path SetAsidePath(const std::filesystem::path& path, const std::string& why = "broken");

}  // namespace engine
