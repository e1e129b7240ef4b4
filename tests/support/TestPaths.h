#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// The repository's root folder and the build folder, as configured.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// A program built by this project, e.g. ProgramPath("parkloop-save").
std::filesystem::path ProgramPath(const std::string& name);

// The whole content of a file (empty when it cannot be read).
std::string ReadFileText(const std::filesystem::path& file);

// A fresh, empty folder under the system's temporary directory, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
