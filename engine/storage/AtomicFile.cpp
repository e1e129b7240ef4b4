#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/time/DateTime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

DurabilityCalls g_systemCalls;
std::atomic<DurabilityCalls*> g_calls{&g_systemCalls};

DurabilityCalls& Calls() {
    return *g_calls.load();
}

std::string Reason(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Writes the bytes to a new file and flushes them to the disk. Whatever had the name before is
// removed first, so that the file made is always a new regular file (never a pipe or a device
// that happens to carry the name).
bool WriteDurably(const fs::path& path, std::span<const uint8_t> bytes, std::string& error) {
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("cannot create", path);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = Reason("cannot write", path);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (Calls().Sync(fd) != 0) {
        error = Reason("cannot flush", path);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", path);
        return false;
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Calls().Sync(fd);  // best effort: the renames are already atomic for the running system
    ::close(fd);
}

// Makes the backup name point at the current file's content: a hard link when the file system
// has them, a durable copy otherwise. Replaces an older backup in one rename.
bool MakeBackup(const fs::path& path, std::string& error) {
    fs::path backup = BackupPath(path);
    fs::path staging = WithSuffix(backup, ".tmp");
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) != 0) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, SIZE_MAX, bytes, error) || !WriteDurably(staging, bytes, error))
            return false;
    }
    if (Calls().Rename(staging.c_str(), backup.c_str()) != 0) {
        error = Reason("cannot rename", staging);
        ::unlink(staging.c_str());
        return false;
    }
    return true;
}

}  // namespace

int DurabilityCalls::Sync(int fd) {
    return ::fsync(fd);
}

int DurabilityCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

ScopedDurabilityCalls::ScopedDurabilityCalls(DurabilityCalls& calls) : previous_(g_calls.exchange(&calls)) {}

ScopedDurabilityCalls::~ScopedDurabilityCalls() {
    g_calls = previous_;
}

fs::path BackupPath(const fs::path& path) {
    return WithSuffix(path, ".bak");
}

fs::path SetAsidePath(const fs::path& path, const std::string& why) {
    DateTime now = DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string suffix = "." + why + "-" + stamp;
    fs::path candidate = WithSuffix(path, suffix);
    for (int n = 2; Exists(candidate); ++n) {
        candidate = WithSuffix(path, suffix + "-" + std::to_string(n));
    }
    return candidate;
}

fs::path SetFileAside(const fs::path& path, std::string& error, const std::string& why) {
    fs::path target = SetAsidePath(path, why);
    if (Calls().Rename(path.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename", path);
        return {};
    }
    SyncFolder(path.parent_path());
    return target;
}

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes,
                         const AtomicWriteOptions& options, std::string& error) {
    fs::path staging = WithSuffix(path, ".tmp");
    if (!WriteDurably(staging, bytes, error)) {
        ::unlink(staging.c_str());
        return false;
    }
    bool exists = Exists(path);
    // Only regular files are replaced: a pipe, a device or a folder with the name is set aside.
    if (exists && (options.setAsideExisting || !IsRegularFile(path))) {
        if (SetFileAside(path, error).empty()) {
            ::unlink(staging.c_str());
            return false;
        }
    } else if (exists && options.keepBackup) {
        // Without a backup the write still goes ahead: the new record matters more.
        std::string ignored;
        MakeBackup(path, ignored);
    }
    if (Calls().Rename(staging.c_str(), path.c_str()) != 0) {
        error = Reason("cannot rename", staging);
        ::unlink(staging.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool ReadWholeFile(const fs::path& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        return false;
    }
    bytes.clear();
    uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = Reason("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

}  // namespace engine
