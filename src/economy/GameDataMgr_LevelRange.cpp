// Stored levels the tables do not reach: a record from a build with longer tables, or a crafted one,
// plays at the nearest level the tables have, and its files keep what they held.
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

#include "economy/GameDataMgr.h"
#include "economy/ParkPropField.h"
#include "economy/TableRows.h"
#include "engine/core/Log.h"

namespace {

// The upper bound for account and car levels, which no table limits here; only values below 1 are
// corrected for them.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr size_t kReportedLevels = 12;  // a crafted record may hold thousands

struct PropName {
    eParkBaseProp prop;
    const char* name;
};
// ClampLevelsToTables goes through this list for each owned park, so a property left out would
// keep its stored level unchecked. The words go into the warning.
constexpr std::array<PropName, 6> kProps{{{eParkBaseProp::Speed, "speed"},
                                          {eParkBaseProp::Income, "income"},
                                          {eParkBaseProp::CarCount, "car count"},
                                          {eParkBaseProp::Station, "station"},
                                          {eParkBaseProp::Queue, "queue"},
                                          {eParkBaseProp::Customer, "customer"}}};

// Looks in the data it is handed, not in playerData_, so the stored field functions also work on
// another record.
ParkData* Park(PlayerData& data, int32_t nParkID) {
    return data.dicOwnParkData.Find(nParkID);
}

// Capped before narrowing, so a huge size cannot turn into a negative level.
int32_t SizeAsLevel(size_t size) {
    return static_cast<int32_t>(std::min<size_t>(size, static_cast<size_t>(kMaxInt)));
}

}  // namespace

// The level is passed as a function, not as a pointer, because RestoreClampedLevels has to find
// the same level again in the record it is given. A missing level or one within range leaves no
// trace.
void GameDataMgr::ClampLevel(std::string_view what, std::function<int32_t*(PlayerData&)> field,
                             int32_t lowest, int32_t highest, std::string& report) {
    int32_t* level = field(*playerData_);
    if (level == nullptr || (*level >= lowest && *level <= highest))
        return;
    // std::clamp needs its lower bound not to exceed the upper one. An empty table gives highest
    // 0, which the max lifts to lowest. With a range of 1 to 25, a stored 40 plays as 25 and a
    // stored -3 as 1.
    const int32_t played = std::clamp(*level, lowest, std::max(lowest, highest));
    if (clampedLevels_.size() < kReportedLevels)
        report += (report.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(*level) + " -> " +
                  std::to_string(played);
    // Must come before the assignment below, while *level still holds the stored value.
    clampedLevels_.push_back({std::move(field), *level, played});
    *level = played;
}

void GameDataMgr::ClampLevelsToTables() {
    // Entries left from an earlier run would otherwise be written back by RestoreClampedLevels.
    clampedLevels_.clear();
    std::string report;
    ClampLevel(
        "account level", [](PlayerData& d) { return &d.nAccountLvl; }, 1, kMaxInt, report);
    for (const auto& [id, car] : playerData_->dicOwnCarData) {
        // A copy the function below can capture by value, since that function is kept in
        // clampedLevels_ and outlives this loop.
        const int32_t nCarID = id;
        ClampLevel(
            "car " + std::to_string(nCarID) + " level",
            [nCarID](PlayerData& d) {
                CarData* owned = d.dicOwnCarData.Find(nCarID);
                return owned != nullptr ? &owned->nLvl : nullptr;
            },
            1, kMaxInt, report);
    }
    for (const auto& [id, park] : playerData_->dicOwnParkData) {
        const int32_t nParkID = id;
        const std::string name = "park " + std::to_string(nParkID);
        for (const PropName& prop : kProps) {
            const eParkBaseProp type = prop.prop;
            ClampLevel(
                name + " " + prop.name + " level",
                [nParkID, type](PlayerData& d) {
                    ParkData* owned = Park(d, nParkID);
                    return owned != nullptr ? PropLvlField(*owned, type) : nullptr;
                },
                1, ParkPropMaxLvl(nParkID, type), report);
        }
        if (const ParkConfigData* row = Config().getParkConfigData(nParkID, false)) {
            // A road level has to have an entry in both lists, so the shorter one sets the top:
            // three thresholds and two scenes allow level 2.
            const size_t roads = std::min(row->roadLvlUpAccountLvl.size(), row->sceneName.size());
            ClampLevel(
                name + " road level",
                [nParkID](PlayerData& d) {
                    ParkData* owned = Park(d, nParkID);
                    return owned != nullptr ? &owned->nRoadLvl : nullptr;
                },
                1, SizeAsLevel(roads), report);
        }
        for (const auto& [key, lvl] : park.dicDecorateLvl) {
            const int32_t type = key;
            const DecorateConfigData* decorate = FindFirstRow(
                *Round().decorates,
                [&](const DecorateConfigData& r) { return r.ParkID == nParkID && r.type == type; });
            if (decorate == nullptr)
                continue;  // never looked up: the game knows only the table's decorations
            // GetParkDecorateParam throws for a level beyond param, so the shorter list is the
            // limit. The lowest level is 0 here, not 1, because a decoration can have an entry
            // before its first level.
            const size_t levels = std::min(decorate->param.size(), decorate->lvlupAccountLvl.size());
            ClampLevel(
                name + " decoration " + std::to_string(type) + " level",
                [nParkID, type](PlayerData& d) {
                    ParkData* owned = Park(d, nParkID);
                    return owned != nullptr ? owned->dicDecorateLvl.Find(type) : nullptr;
                },
                0, SizeAsLevel(levels), report);
        }
    }
    // With 15 levels changed, the report names 12 and ends with "and 3 more".
    if (clampedLevels_.size() > kReportedLevels)
        report += " and " + std::to_string(clampedLevels_.size() - kReportedLevels) + " more";
    if (!report.empty())
        engine::Log::Warning("the record holds levels beyond the tables (" + report +
                             "); the game plays the nearest levels the tables have and keeps the stored ones "
                             "in the file until they change");
}

// Writes the stored levels into the given record and returns, for each one, where it is and which
// level was played, which is what a caller needs to undo it. The pointers lead into that record
// and are valid only as long as its entries stay in place.
std::vector<std::pair<int32_t*, int32_t>> GameDataMgr::RestoreClampedLevels(PlayerData& record) const {
    std::vector<std::pair<int32_t*, int32_t>> restored;
    restored.reserve(clampedLevels_.size());
    for (const ClampedLevel& clamped : clampedLevels_) {
        int32_t* level = clamped.field(record);
        // A level that no longer equals the played one has changed since and is kept. Stored 40
        // and played 25 goes back to 40, but if the level has become 26, then 26 stays.
        if (level != nullptr && *level == clamped.played) {
            restored.emplace_back(level, clamped.played);
            *level = clamped.stored;
        }
    }
    return restored;
}
