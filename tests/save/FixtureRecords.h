#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/PlayerData.h"

namespace savetest {

// The save fixtures written by a real BinaryFormatter, each with the values it holds.
std::filesystem::path FixtureDir();
std::vector<std::string> FixtureNames();
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The record a fixture's .json describes (dates as {"iso", "ticks", "kind"}). Fails the
// current test when the file has a member that is not a field of the record.
PlayerData ExpectedRecord(const std::string& name);

}  // namespace savetest

void PrintTo(const PlayerData& data, std::ostream* os);
