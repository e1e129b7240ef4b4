#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/LaunchOptions.h"
#include "sim/SimReport.h"

namespace engine {
class Engine;
class ScopedDeviceClock;
}  // namespace engine
class AutoPlayer;

// Called at the end of every simulated minute, while the game is still running (the soak reads
// the parks there).
using SimObserver = std::function<void(const SimMinute&)>;

// A fast-forward run of the real game with the automatic player: a new player in a fresh data folder
// (unless one is given), the device clock fixed at one moment, every frame 1/60 s on the virtual
// clock. Made before the engine (it decides the run's options), run after start-up. The automatic
// player takes over once the first minutes of a player who taps nothing are measured (FirstMinutes).
class Simulation {
public:
    static constexpr float kFlyItemSeconds = 0.5f;  // the main screen's passenger-icon flight
    static constexpr double kSaveSeconds = 30.0;    // game seconds between saves

    explicit Simulation(const LaunchOptions& options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The options the run is made with: the fresh data folder, the device's time.
    const LaunchOptions& options() const { return options_; }

    // Plays the simulated seconds (or until `stopRequested` says so, checked every frame), prints
    // the summary of what was played (JSON with --json) and writes the CSV. Returns the process
    // exit status.
    int Run(engine::Engine& engine, const SimObserver& observer = {},
            const std::function<bool()>& stopRequested = {});

private:
    SimMinute Snapshot(int64_t minute, double goldAtStart, double goldSpent, int64_t upgrades) const;
    void ShowProgress(uint64_t frame, uint64_t frames) const;
    void StepGuarded(AutoPlayer& player);

    LaunchOptions options_;
    std::optional<std::filesystem::path> tempDataDir_;
    std::unique_ptr<engine::ScopedDeviceClock> deviceClock_;
    bool progressBar_ = false;
    std::set<std::string> playerFailures_;
};
