#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "base/Singleton.h"

// Path helpers of the save files.
class FileUtils : public Singleton<FileUtils> {
    friend class Singleton<FileUtils>;

public:
    // The app's persistent private data folder, then "/", then the file name.
    std::string GetWritePath(const std::string& fileName) const;

    // The data folder: the one set here, else the running engine's (--data-dir or the
    // platform's), else the platform's default.
    std::filesystem::path WriteDirectory() const;
    // Tools and tests point the save files elsewhere; an empty path goes back to the default.
    void SetWriteDirectory(std::filesystem::path directory);

protected:
    FileUtils() = default;

private:
    std::optional<std::filesystem::path> directory_;
};
