#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the parkloop command line asks for.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<uint64_t> frames;  // run this many frames of 1/60 s on the virtual clock, then quit
    uint64_t seed = 1;
    std::filesystem::path dataDir;    // empty: the default data folder
    std::filesystem::path assetsDir;  // empty: the shipped assets
    bool localTime = false;           // use the device clock for this run

    // Parses the arguments after the program name. On a bad option returns nothing and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
