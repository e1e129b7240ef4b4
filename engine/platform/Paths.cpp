/*
 * Works out where the app keeps its data, trying the environment first, then the user's account
 * entry, then the current folder.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset. The result is an empty path when the account entry gives no
    // folder either, which DefaultDataDir checks for.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    // The XDG base directory rules ignore relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "parkloop";
    std::filesystem::path home = HomeDir();
    if (!home.empty())
        return home / ".local" / "share" / "parkloop";
    return std::filesystem::current_path() / "parkloop-data";
}

}  // namespace engine
