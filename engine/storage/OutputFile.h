#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Files a run writes where the user told it to (an interface dump, a screenshot, a CSV): only a
// regular file or a new name in an existing folder - never a folder, a pipe, a device or a
// symbolic link, which could hang the run or send the bytes somewhere else.

// Empty when `file` may be written, else the reason. Nothing is opened or created.
std::string CheckOutputFile(const std::filesystem::path& file);

// Writes `bytes` to `file` as CheckOutputFile allows, opened without waiting on anything, and
// flushed to the disk so that a full disk is reported here. False with the reason on any failure.
bool WriteOutputFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string& error);
bool WriteOutputFile(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace engine
