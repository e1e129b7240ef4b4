#include "services/FileUtils.h"

#include <cstdlib>

namespace {

std::filesystem::path DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::filesystem::path(xdg) / "parkloop";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "parkloop";
}

}  // namespace

FileUtils::FileUtils() : directory_(DefaultDataDirectory()) {}

std::string FileUtils::GetWritePath(const std::string& fileName) const {
    return directory_.string() + "/" + fileName;
}

void FileUtils::SetWriteDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
}
