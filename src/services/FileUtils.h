#pragma once
#include <filesystem>
#include <string>

#include "core/Singleton.h"

// Path helpers of the save files.
class FileUtils : public Singleton<FileUtils> {
    friend class Singleton<FileUtils>;

public:
    // The app's persistent private data folder, then "/", then the file name.
    std::string GetWritePath(const std::string& fileName) const;

    // Start-up sets the folder the platform gives the app (or --data-dir). Until then it is
    // $XDG_DATA_HOME/parkloop, or ~/.local/share/parkloop.
    void SetWriteDirectory(std::filesystem::path directory);
    const std::filesystem::path& WriteDirectory() const { return directory_; }

protected:
    FileUtils();

private:
    std::filesystem::path directory_;
};
