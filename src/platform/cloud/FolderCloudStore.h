#pragma once
#include <filesystem>

#include "platform/cloud/CloudStore.h"

// The cloud copy as a JSON file in a folder that another program shares between machines (a sync
// tool's folder, a network mount). The file is replaced atomically and the previous copy is kept
// beside it ("<file>.bak"). The folder must exist: a missing folder is a store that does not answer.
class FolderCloudStore final : public ICloudStore {
public:
    static constexpr const char* kFileName = "parkloop-cloud.json";

    explicit FolderCloudStore(std::filesystem::path folder);

    std::string Describe() const override;
    CloudCopy Load() override;
    CloudSaveResult Save(const std::string& text, const std::string& expectedTag) override;

    std::filesystem::path file() const { return folder_ / kFileName; }
    // The tag of a copy's text.
    static std::string TagOf(const std::string& text);

private:
    std::filesystem::path folder_;
};
