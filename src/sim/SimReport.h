#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The state of a simulated game at the end of one minute of play (one row of the CSV).
struct SimMinute {
    int64_t minute = 0;
    double gold = 0.0;
    double goldEarned = 0.0;
    double expEarned = 0.0;
    int32_t accountLvl = 0;
    int32_t parksOwned = 0;
    int32_t currentPark = 0;
    int32_t cars = 0;
    int64_t rounds = 0;
    int64_t customersServed = 0;
    int64_t upgradesBought = 0;
    double incomePerSec = 0.0;
};

// What a simulated run reports at its end.
struct SimSummary {
    uint64_t seconds = 0;
    uint64_t frames = 0;
    SimMinute last;
    std::vector<std::pair<std::string, double>> milestones;  // name, seconds of play, in order
    // Seconds from the park appearing to the first paid round, and to the first upgrade its gold pays.
    std::optional<double> firstRoundSeconds;
    std::optional<double> firstUpgradeSeconds;
    double wallSeconds = 0.0;

    std::string ToJson() const;
    std::string ToText() const;
};

// Writes the rows as CSV with a header; false (and a logged error) when the file cannot be written.
bool WriteSimCsv(const std::filesystem::path& file, const std::vector<SimMinute>& rows);
