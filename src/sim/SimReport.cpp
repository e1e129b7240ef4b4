/*
 * Renders a run's results as text. The two SimSummary methods build the closing report as JSON or
 * as lines to read, and WriteSimCsv turns the minute rows into a table and hands it to the
 * engine's file writer in one piece.
 */
#include "sim/SimReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/OutputFile.h"

namespace {

// snprintf stops at the buffer's end, so at most 63 characters come back, rounded to `decimals`
// places: Fixed(2.345, 1) gives 2.3.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string SimSummary::ToJson() const {
    // The ordered kind keeps the keys in the order they are added here.
    nlohmann::ordered_json out;
    out["seconds"] = seconds;
    out["frames"] = frames;
    out["rounds"] = last.rounds;
    out["gold_earned"] = last.goldEarned;
    out["exp_earned"] = last.expEarned;
    out["gold"] = last.gold;
    out["account_level"] = last.accountLvl;
    out["parks_owned"] = last.parksOwned;
    out["current_park"] = last.currentPark;
    out["cars"] = last.cars;
    out["customers_served"] = last.customersServed;
    out["upgrades_bought"] = last.upgradesBought;
    out["income_per_second"] = last.incomePerSec;
    // Made an object from the start, so a run without milestones writes {} and not null. A name
    // that comes twice keeps its later time, while ToText lists both.
    nlohmann::ordered_json reached = nlohmann::ordered_json::object();
    for (const auto& [name, at] : milestones)
        reached[name] = at;
    out["milestones"] = reached;
    // A moment that was never measured is written as null, so the key is there in every report;
    // ToText leaves its line out instead.
    out["first_round_s"] = firstRoundSeconds ? nlohmann::ordered_json(*firstRoundSeconds) : nullptr;
    out["first_upgrade_s"] = firstUpgradeSeconds ? nlohmann::ordered_json(*firstUpgradeSeconds) : nullptr;
    out["wall_seconds"] = wallSeconds;
    return out.dump(2) + "\n";
}

std::string SimSummary::ToText() const {
    std::ostringstream out;
    out << "simulated " << seconds << " s (" << frames << " frames) in " << Fixed(wallSeconds, 2) << " s\n"
        << "rounds " << last.rounds << ", passengers served " << last.customersServed << "\n"
        << "gold earned " << Fixed(last.goldEarned, 0) << " (holding " << Fixed(last.gold, 0) << "), experience earned "
        << Fixed(last.expEarned, 0) << "\n"
        << "account level " << last.accountLvl << ", parks owned " << last.parksOwned << " (on park "
        << last.currentPark << "), cars " << last.cars << ", upgrades bought " << last.upgradesBought << "\n";
    if (firstRoundSeconds)
        out << "first round paid " << Fixed(*firstRoundSeconds, 1) << " s after the park appeared\n";
    if (firstUpgradeSeconds)
        out << "first upgrade paid by the park " << Fixed(*firstUpgradeSeconds, 1) << " s after it appeared\n";
    // Milestones are kept in seconds and shown in minutes: 90 s reads 1.5 min.
    for (const auto& [name, at] : milestones)
        out << "  " << Fixed(at / 60.0, 1) << " min  " << name << "\n";
    return out.str();
}

bool WriteSimCsv(const std::filesystem::path& file, const std::vector<SimMinute>& rows) {
    std::ostringstream out;
    out << "minute,gold,gold_earned,exp_earned,account_level,parks_owned,current_park,cars,rounds,"
           "customers_served,upgrades_bought,income_per_second\n";
    // The values must follow the order of the header's names. Without rows the file holds the
    // header alone.
    for (const SimMinute& r : rows)
        out << r.minute << ',' << Fixed(r.gold, 2) << ',' << Fixed(r.goldEarned, 2) << ','
            << Fixed(r.expEarned, 2) << ',' << r.accountLvl << ',' << r.parksOwned << ',' << r.currentPark
            << ',' << r.cars << ',' << r.rounds << ',' << r.customersServed << ',' << r.upgradesBought << ','
            << Fixed(r.incomePerSec, 4) << '\n';
    std::string error;
    if (!engine::WriteOutputFile(file, out.str(), error)) {
        engine::Log::Error("cannot write the simulation's CSV: " + error);
        return false;
    }
    return true;
}
