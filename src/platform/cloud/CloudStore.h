#pragma once
#include <string>

// What a cloud store holds of the player record: its JSON text and a tag that changes whenever
// the copy changes (an ETag, a content hash).
struct CloudCopy {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Failed;
    std::string text;
    std::string tag;
    std::string error;  // why the store did not answer (Failed)
};

struct CloudSaveResult {
    enum class Status { Saved, Conflict, Failed };
    Status status = Status::Failed;
    std::string tag;    // of the copy now stored (Saved)
    std::string error;  // Conflict or Failed
};

// Where the cloud copy of the player record lives. Calls block; the cloud manager makes them off
// the main thread, one at a time.
class ICloudStore {
public:
    virtual ~ICloudStore() = default;
    // What the log says the store is (never a credential).
    virtual std::string Describe() const = 0;
    virtual CloudCopy Load() = 0;
    // Replaces the copy only when the stored one still has `expectedTag` (empty: there is none);
    // otherwise Conflict, and both copies stay as they are. The replaced copy is kept by the store.
    virtual CloudSaveResult Save(const std::string& text, const std::string& expectedTag) = 0;
};
