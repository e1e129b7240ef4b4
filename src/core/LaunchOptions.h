#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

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
    std::string lang;                 // empty: the saved language, or the system's
    // The trusted time the run starts at (the device clock runs from there with the run and no time
    // source is asked), so that cool-downs, days and saves come out the same on every run.
    std::optional<engine::DateTime> startTime;

    // Fast-forward simulation with an automatic player (headless).
    std::optional<uint64_t> simSeconds;  // play this many seconds of game time
    bool json = false;                   // print the simulation's summary as JSON
    std::filesystem::path simCsv;        // one row per minute of simulated play

    // Driving and inspecting the game from outside.
    std::filesystem::path script;        // timed pointer input (and screenshots) to replay
    std::filesystem::path uiDump;        // the interface tree and form stack as JSON, written at quit
    std::filesystem::path screenshot;    // the last drawn frame as PNG, written at quit (window build)
    std::filesystem::path analyticsLog;  // empty: analytics.jsonl in the data folder

    // The window build.
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;

    // Parses the arguments after the program name. On a bad option returns nothing and sets `error`.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
