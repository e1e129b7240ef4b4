/*
 * Checks the contents of the park, park-level and decoration tables and adds a problem to a
 * TableReport for what breaks a rule; the records themselves are only read. CheckParks,
 * CheckParkLevels and CheckDecorations are the entry points and do not depend on one another. They
 * take loaded records from the registry and pass them to the helpers above, together with the
 * record index from which the report works out the line. Where rows share a key the first one
 * counts, so the maps of first rows must be complete before the searches for missing rows begin.
 */
#include <array>
#include <map>
#include <set>

#include "config/validation/ContentChecks.h"

namespace {

using Parks = ParkConfigDatabase;
using ParkLevels = ParkLvlConfigDatabase;
using Decorations = DecorateConfigDatabase;

std::string ParkText(int32_t parkId) {
    return "park " + std::to_string(parkId);
}

// One road level per scene; the analytics numbering gives every park three road levels.
constexpr size_t kRoadLevels = 3;

// Compares the scene names pairwise in both directions, since "Road1" lies inside "Road10" but not
// the other way round. Two equal names contain each other and are therefore reported twice, once
// from each side. A wrong number of scenes does not end the check; the names that exist are still
// compared.
void CheckSceneNames(const ParkConfigData& park, size_t index, TableReport& report) {
    const std::vector<std::string>& scenes = park.sceneName;
    if (scenes.size() != kRoadLevels) {
        report.AtRecord<Parks>(index, "sceneName",
                               ParkText(park.ID) + " has " + std::to_string(scenes.size()) +
                                   " scene names; a park has three road levels, one scene each");
    }
    for (size_t a = 0; a < scenes.size(); ++a) {
        if (scenes[a].empty()) {
            report.AtRecord<Parks>(index, "sceneName", "scene name " + std::to_string(a + 1) + " is empty");
            // An empty string is found inside any string, so without this skip an empty name would
            // also be reported against the other scenes.
            continue;
        }
        for (size_t b = 0; b < scenes.size(); ++b) {
            if (a == b || scenes[b].find(scenes[a]) == std::string::npos)
                continue;
            report.AtRecord<Parks>(index, "sceneName",
                                   "scene \"" + scenes[a] + "\" is part of the name \"" + scenes[b] +
                                       "\"; a loaded park is found by a scene name its name contains, so one "
                                       "road level would be taken for the other");
        }
    }
}

// The number of thresholds is the highest road level they reach, so a list longer than the scene
// list leads to a level without a scene. A shorter list is accepted.
void CheckRoadLevels(const ParkConfigData& park, size_t index, TableReport& report) {
    const std::vector<int32_t>& thresholds = park.roadLvlUpAccountLvl;
    if (thresholds.size() > park.sceneName.size()) {
        report.AtRecord<Parks>(index, "roadLvlUpAccountLvl",
                               ListText(thresholds) + " reaches road level " +
                                   std::to_string(thresholds.size()) + " but " + ParkText(park.ID) + " has " +
                                   std::to_string(park.sceneName.size()) + " scenes");
    }
    // The first pair compared is elements 1 and 2, so element 0 takes no part in the order: {9, 5,
    // 8} passes, while {0, 8, 5} is reported at element 2. Equal neighbours pass.
    for (size_t k = 2; k < thresholds.size(); ++k) {
        if (thresholds[k] < thresholds[k - 1]) {
            report.AtRecord<Parks>(
                index, "roadLvlUpAccountLvl",
                ListText(thresholds) + " falls at element " + std::to_string(k) +
                    "; road levels are gained one by one, so the thresholds must not fall");
        }
    }
}

void CheckParkNumbers(const ParkConfigData& park, size_t index, TableReport& report) {
    if (park.ID <= 0)
        report.AtRecord<Parks>(index, "ID", "park ids are positive");
    if (park.name.empty())
        report.AtRecord<Parks>(index, "name", "the title key is empty");
    if (park.iconName.empty())
        report.AtRecord<Parks>(index, "iconName", "the icon name is empty");
    // Written as a negated comparison so that a NaN would be reported too; a plain test for 0 or
    // less would let it through.
    if (!(park.baseBornCustomerInterval > 0)) {
        report.AtRecord<Parks>(
            index, "baseBornCustomerInterval",
            NumberText(park.baseBornCustomerInterval) + "; the passenger interval must be positive");
    }
    if (park.baseStationCustomerMaxCount < 1) {
        report.AtRecord<Parks>(index, "baseStationCustomerMaxCount",
                               "the station holds at least one passenger");
    }
    if (park.baseQueueCustomerMaxCount < 1) {
        report.AtRecord<Parks>(index, "baseQueueCustomerMaxCount", "the queue holds at least one passenger");
    }
}

// Ties a cost column to the words used for it in messages. The member pointer lets
// CheckPropertyLevels serve all properties with one piece of code.
struct PropertyColumn {
    const char* property;
    // Passed to the report as the field name, from which the column number is looked up, so it
    // must match the name of the member in cost.
    const char* column;
    double ParkLvlConfigData::*cost;
};
// CheckParkLevels runs through this list, so a property added here is checked with no further
// code.
constexpr std::array<PropertyColumn, 6> kProperties = {{
    {"speed", "speedLvlupCost", &ParkLvlConfigData::speedLvlupCost},
    {"income", "incomeLvlupCost", &ParkLvlConfigData::incomeLvlupCost},
    {"car count", "carcountLvlupCost", &ParkLvlConfigData::carcountLvlupCost},
    {"station", "stationLvlupCost", &ParkLvlConfigData::stationLvlupCost},
    {"queue", "queueLvlupCost", &ParkLvlConfigData::queueLvlupCost},
    {"customer rate", "customerLvlupCost", &ParkLvlConfigData::customerLvlupCost},
}};

// The park's rows by level: the first row of each level, as the cost lookup finds it.
std::map<int32_t, size_t> FirstRowPerLevel(const std::vector<ParkLvlConfigData>& rows, int32_t parkId,
                                           TableReport& report) {
    std::map<int32_t, size_t> first;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].parkID != parkId)
            continue;
        // A failed emplace leaves the map as it was and returns the entry already there, so
        // found->second is the earlier row that the message points to. Rows are visited in table
        // order, which makes the kept row the first.
        auto [found, inserted] = first.emplace(rows[i].lvl, i);
        if (!inserted) {
            report.AtRecord<ParkLevels>(i, "lvl",
                                        ParkText(parkId) + " already has a row for level " +
                                            std::to_string(rows[i].lvl) + " on " + LineText(found->second) +
                                            "; the game reads only the first, yet counts both costs");
        }
    }
    return first;
}

// Levels 1 to m + 1 of a property are reachable, m being the number of the park's positive costs;
// the first m have a positive cost and level m + 1, the last, has none.
void CheckPropertyLevels(const std::vector<ParkLvlConfigData>& rows, int32_t parkId,
                         const std::map<int32_t, size_t>& firstRow, const PropertyColumn& property,
                         std::set<int32_t>& neededLevels, TableReport& report) {
    // Counts over all rows of the park, repeated levels included, and not over firstRow. With
    // costs 100, 200, 0, 300 at levels 1 to 4 the count is 3, so the last level is 4: level 3 is
    // then reported as free and level 4 as having a cost.
    int32_t priced = 0;
    for (const ParkLvlConfigData& row : rows) {
        if (row.parkID == parkId && row.*property.cost > 0)
            ++priced;
    }
    std::string levels = ParkText(parkId) + "'s " + property.property + " levels run from 1 to " +
                         std::to_string(priced + 1) + " (" + std::to_string(priced) + " positive costs)";
    for (int32_t level = 1; level <= priced + 1; ++level) {
        // Recorded even when the level has no row. The caller reports missing rows from this set,
        // so a level that several properties reach is reported once and not once per property.
        neededLevels.insert(level);
        auto found = firstRow.find(level);
        if (found == firstRow.end())
            continue;
        double cost = rows[found->second].*property.cost;
        // Matches the count above, which takes only costs greater than 0; zero, negative and NaN
        // costs all land here.
        if (level <= priced && !(cost > 0)) {
            report.AtRecord<ParkLevels>(found->second, property.column,
                                        "cost " + NumberText(cost) + " at level " + std::to_string(level) +
                                            ", but " + levels + ": this upgrade would be free");
        }
        if (level == priced + 1 && cost > 0) {
            report.AtRecord<ParkLevels>(found->second, property.column,
                                        "cost " + NumberText(cost) + " at level " + std::to_string(level) +
                                            ", but " + levels + ": the last level has a cost of 0 or less");
        }
    }
}

// Walks the first rows in ascending level order. Unlike the cost checks it does not stop at the
// levels the properties reach, so a first row beyond them needs a positive income as well.
void CheckIncomeLevels(const std::vector<ParkLvlConfigData>& rows, const std::map<int32_t, size_t>& firstRow,
                       int32_t parkId, TableReport& report) {
    for (const auto& [level, index] : firstRow) {
        if (!(rows[index].carBaseIncome > 0)) {
            report.AtRecord<ParkLevels>(index, "carBaseIncome",
                                        ParkText(parkId) + " pays " + NumberText(rows[index].carBaseIncome) +
                                            " per round at income level " + std::to_string(level) +
                                            "; a round pays a positive amount");
        }
    }
}

// The set drops repeated ids and sorts them, so the loops over parks handle an id once and report
// in ascending order.
std::set<int32_t> ParkIds(const ConfigDataMgr& registry) {
    std::set<int32_t> ids;
    for (const ParkConfigData& park : registry.getAllParkConfigData())
        ids.insert(park.ID);
    return ids;
}

// The position is the type number, and the length sets both the accepted range of types and the
// rows a park needs. The message about unknown types in CheckDecorations spells out the same list
// and has to change with it.
constexpr std::array<const char*, 5> kDecorationNames = {"SpeedUpArea", "Light", "Cup", "Ball", "Statue"};

// Indexes the names without a range check, so the caller must have made sure that type is from 0
// to 4.
std::string DecorationText(int32_t type) {
    return std::string(kDecorationNames[static_cast<size_t>(type)]) + " (type " + std::to_string(type) + ")";
}

// Called only for the first row of a park and type. Reports each requirement that is not positive
// on its own, with its element counted from 0.
void CheckDecorationRow(const DecorateConfigData& row, size_t index, TableReport& report) {
    const std::vector<int32_t>& requirements = row.lvlupAccountLvl;
    if (requirements.empty()) {
        report.AtRecord<Decorations>(index, "lvlupAccountLvl",
                                     "no levels; the decoration could never be unlocked");
    }
    for (size_t k = 0; k < requirements.size(); ++k) {
        if (requirements[k] > 0)
            continue;
        report.AtRecord<Decorations>(index, "lvlupAccountLvl",
                                     "element " + std::to_string(k) + " is " +
                                         std::to_string(requirements[k]) +
                                         "; every requirement is above 0 (0 reads as the highest level)");
    }
    // Only a shortage is a problem: 3 rates for 4 levels are reported, 5 rates for 4 levels are
    // not.
    if (row.param.size() < requirements.size()) {
        report.AtRecord<Decorations>(index, "param",
                                     std::to_string(row.param.size()) + " rates for " +
                                         std::to_string(requirements.size()) +
                                         " levels; every level needs its rate");
    }
}

}  // namespace

void CheckParks(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<ParkConfigData>& parks = registry.getAllParkConfigData();
    // Also covers an empty park table, for which the loop below has nothing to look at.
    if (!ParkIds(registry).contains(1))
        report.AtTable<Parks>("no park 1; a new player starts in park 1");
    for (size_t i = 0; i < parks.size(); ++i) {
        CheckParkNumbers(parks[i], i, report);
        CheckSceneNames(parks[i], i, report);
        CheckRoadLevels(parks[i], i, report);
    }
}

void CheckParkLevels(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<ParkLvlConfigData>& rows = registry.getAllParkLvlConfigData();
    std::set<int32_t> parkIds = ParkIds(registry);
    // Rows of unknown parks are reported here and then play no further part, because the loop
    // below visits only ids from the park table.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!parkIds.contains(rows[i].parkID)) {
            report.AtRecord<ParkLevels>(i, "parkID", ParkText(rows[i].parkID) + " is not in ParkConfig");
        }
    }
    for (int32_t parkId : parkIds) {
        std::map<int32_t, size_t> firstRow = FirstRowPerLevel(rows, parkId, report);
        // Starts empty for each park and is filled by the property checks, so it can be read only
        // after all of them have run. A park without rows has 0 positive costs everywhere, which
        // makes level 1 needed and gives one report for it.
        std::set<int32_t> neededLevels;
        for (const PropertyColumn& property : kProperties) {
            CheckPropertyLevels(rows, parkId, firstRow, property, neededLevels, report);
        }
        for (int32_t level : neededLevels) {
            if (!firstRow.contains(level)) {
                report.AtTable<ParkLevels>(ParkText(parkId) + " has no row for level " +
                                           std::to_string(level) + ", which its properties reach");
            }
        }
        CheckIncomeLevels(rows, firstRow, parkId, report);
    }
}

void CheckDecorations(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<DecorateConfigData>& rows = registry.getAllDecorateConfigData();
    std::set<int32_t> parkIds = ParkIds(registry);
    // First row by park id and decoration type; used to spot repeated rows and, once the loop is
    // through, missing ones.
    std::map<std::pair<int32_t, int32_t>, size_t> firstRow;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DecorateConfigData& row = rows[i];
        // No skip here: the type and levels of a row with an unknown park are still checked.
        if (!parkIds.contains(row.ParkID)) {
            report.AtRecord<Decorations>(i, "ParkID", ParkText(row.ParkID) + " is not in ParkConfig");
        }
        if (row.type < 0 || row.type >= static_cast<int32_t>(kDecorationNames.size())) {
            report.AtRecord<Decorations>(
                i, "type",
                std::to_string(row.type) +
                    " is not a decoration type (0 SpeedUpArea, 1 Light, 2 Cup, 3 Ball, "
                    "4 Statue)");
            // Must come before any use of DecorationText, which would read outside the name list
            // for such a type. The row also stays out of firstRow, so it does not count as one of
            // the park's decorations.
            continue;
        }
        auto [found, inserted] = firstRow.emplace(std::pair(row.ParkID, row.type), i);
        if (!inserted) {
            report.AtRecord<Decorations>(i, "type",
                                         ParkText(row.ParkID) + " already has a " + DecorationText(row.type) +
                                             " row on " + LineText(found->second) +
                                             "; the game reads only the first");
            // The levels and rates of a repeated row are not examined, since the game does not
            // read them.
            continue;
        }
        CheckDecorationRow(row, i, report);
    }
    // Tries all pairs of known park and type, so a park with no decoration rows gives five
    // problems.
    for (int32_t parkId : parkIds) {
        for (int32_t type = 0; type < static_cast<int32_t>(kDecorationNames.size()); ++type) {
            if (firstRow.contains(std::pair(parkId, type)))
                continue;
            report.AtTable<Decorations>(ParkText(parkId) + " has no " + DecorationText(type) +
                                        " row; every park has all five decorations");
        }
    }
}
