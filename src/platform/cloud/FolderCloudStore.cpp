/*
 * Keeps the cloud copy as one file in a folder and uses a hash of its text as the tag. Save reads
 * the file again through Load and writes only if the tag still matches the caller's, so a change
 * made since the last read shows up as a conflict.
 */
#include "platform/cloud/FolderCloudStore.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace {

// 16,777,216 bytes, well above the manager's own limit, so a copy of 2 MiB is still read here and
// then refused there with a logged reason.
constexpr size_t kMaxCopyBytes = 16u << 20;

}  // namespace

FolderCloudStore::FolderCloudStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string FolderCloudStore::Describe() const {
    return "the folder " + folder_.string();
}

// FNV-1a over the text: enough to tell one copy from another.
std::string FolderCloudStore::TagOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminator. Even an empty text gets a full tag, so an empty tag
    // can only mean that there is no copy.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

CloudCopy FolderCloudStore::Load() {
    CloudCopy copy;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        copy.error = "no folder " + folder_.string();
        return copy;
    }
    if (!std::filesystem::exists(file(), ec)) {
        copy.status = CloudCopy::Status::Missing;
        return copy;
    }
    std::vector<uint8_t> bytes;
    // The status is still Failed from its default, so returning here reports the read error.
    if (!engine::ReadWholeFile(file(), kMaxCopyBytes, bytes, copy.error))
        return copy;
    copy.status = CloudCopy::Status::Found;
    copy.text.assign(bytes.begin(), bytes.end());
    copy.tag = TagOf(copy.text);
    return copy;
}

CloudSaveResult FolderCloudStore::Save(const std::string& text, const std::string& expectedTag) {
    CloudSaveResult result;
    const CloudCopy current = Load();
    if (current.status == CloudCopy::Status::Failed) {
        result.error = current.error;
        return result;
    }
    // A missing file has an empty tag, which matches the empty expectedTag of a first upload.
    if (current.tag != expectedTag) {
        result.status = CloudSaveResult::Status::Conflict;
        result.error = "the copy in " + folder_.string() + " changed since it was read";
        return result;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    if (!engine::WriteFileAtomically(file(), std::span<const uint8_t>(data, text.size()), {}, result.error))
        return result;
    result.status = CloudSaveResult::Status::Saved;
    result.tag = TagOf(text);
    return result;
}
