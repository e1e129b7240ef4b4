/*
 * Chooses the save folder anew for each path, so a change of folder affects the next path
 * requested.
 */
#include "services/FileUtils.h"

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"

std::filesystem::path FileUtils::WriteDirectory() const {
    if (directory_)
        return *directory_;
    if (engine::Engine::HasCurrent())
        return engine::Engine::Current().dataDir();
    return engine::DefaultDataDir();
}

std::string FileUtils::GetWritePath(const std::string& fileName) const {
    return WriteDirectory().string() + "/" + fileName;
}

void FileUtils::SetWriteDirectory(std::filesystem::path directory) {
    // A stored empty path would still win in WriteDirectory() and turn "a" into "/a".
    if (directory.empty()) {
        directory_.reset();
    } else {
        directory_ = std::move(directory);
    }
}
