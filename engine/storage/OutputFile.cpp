/*
 * Writes a whole buffer to a path chosen by the caller, overwriting in place. The name is checked
 * before opening, and the opened descriptor is checked again before the old content is cut. Bytes
 * are then written and flushed, and a failure from the truncation onward removes the file. Helpers
 * turn errno or a file mode into the reason handed back.
 */
#include "engine/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads errno, so call it right after the failing call, before a close or another call can
// overwrite it.
std::string Reason(const std::string& what, const fs::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

std::string NotRegular(const fs::path& file, mode_t mode) {
    return file.string() + " is " + Kind(mode) + "; name a regular file or a new one";
}

// A write may take only part of the bytes: if 4 of 10 go through, the next pass offers the 6 from
// offset 4. Empty input succeeds without a write.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string CheckOutputFile(const fs::path& file) {
    if (file.empty())
        return "the file name is empty";
    struct stat st;
    // lstat looks at the link itself, so a symbolic link is refused even when it leads to a
    // regular file.
    if (::lstat(file.c_str(), &st) == 0)
        return S_ISREG(st.st_mode) ? std::string() : NotRegular(file, st.st_mode);
    if (errno != ENOENT)
        return Reason("cannot look at", file);
    // A bare name such as "out.csv" has no parent path, so the current folder is checked.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "no folder " + folder.string() + " for " + file.string();
    return {};
}

bool WriteOutputFile(const fs::path& file, std::span<const uint8_t> bytes, std::string& error) {
    if (error = CheckOutputFile(file); !error.empty())
        return false;
    // Checked again on what was opened: the name may have changed hands since.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot open", file);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = ::fstat(fd, &st) != 0 ? Reason("cannot look at", file) : NotRegular(file, st.st_mode);
        ::close(fd);
        return false;
    }
    // Truncation waits until the descriptor is known to be a regular file; the chain stops at the
    // first failure, leaving its errno for Reason.
    bool written = ::ftruncate(fd, 0) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written)
        error = Reason("cannot write", file);
    // A close error counts only when all before it succeeded, so an earlier reason is kept.
    if (::close(fd) != 0 && written) {
        error = Reason("cannot write", file);
        written = false;
    }
    if (!written)
        ::unlink(file.c_str());  // a cut file would pass for the whole one
    return written;
}

bool WriteOutputFile(const fs::path& file, std::string_view text, std::string& error) {
    return WriteOutputFile(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

}  // namespace engine
