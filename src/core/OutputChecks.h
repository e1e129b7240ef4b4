#pragma once
#include <filesystem>
#include <string>
#include <string_view>

struct LaunchOptions;

// The files a run writes where the user points it (the interface dump, screenshots, the
// simulation's CSV, ...) are checked before the run starts, so that a bad name stops it at once
// with a message instead of hanging at quit, replacing a device or overwriting the player's save.

// The data folder a run with these options saves in.
std::filesystem::path DataDirOf(const LaunchOptions& options);

// Empty when `file`, named by `option`, may be written by a run that saves in `dataDir`: a regular
// file or a new name in an existing folder, and none of the save files. Else the message.
std::string CheckOutputOption(std::string_view option, const std::filesystem::path& file,
                              const std::filesystem::path& dataDir);

// CheckOutputOption for every output option given; the first problem, or empty.
std::string CheckOutputOptions(const LaunchOptions& options);
