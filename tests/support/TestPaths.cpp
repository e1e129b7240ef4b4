/*
 * Resolves the configured project folders, reads whole files and manages temporary folders that
 * live as long as their object.
 */
#include "support/TestPaths.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace testsupport {

std::filesystem::path SourceDir() { return PARKLOOP_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return PARKLOOP_BINARY_DIR; }
std::filesystem::path ProgramPath(const std::string& name) { return BinaryDir() / "bin" / name; }

TempDir::TempDir() {
    // The counter separates folders within one process, the process id those of programs running
    // side by side.
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("parkloop-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
