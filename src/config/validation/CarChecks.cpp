/*
 * Checks the tables of cars, passengers, car draw bands and drop groups for values the game cannot
 * work with. Each public check walks its records by index and hands that index to the TableReport,
 * which records the finding; a finding does not end the check. The draw band check looks across
 * three tables: it follows a band to its drop group and the group's possible first picks to the
 * car table. The checks keep no state between them, so they can run in any order.
 */
#include <map>
#include <set>

#include "config/validation/ContentChecks.h"

namespace {

using Cars = CarConfigDatabase;
using Customers = CustomerConfigDatabase;
using DrawBands = DrawCarConfigDatabase;
using DropGroups = DropGroupConfigDatabase;

// eItemType values of the drop table.
constexpr int32_t kCarItem = 5;
// Upper end of the range test in CheckDropRow, which accepts 0 to 6. The message there spells out
// the same range and has to change with it.
constexpr int32_t kLastItemType = 6;

// A car that must exist whatever else the table holds. `why` is the end of the message "no car
// <id>, ...", so it is worded as a noun phrase.
struct RequiredCar {
    int32_t id;
    const char* why;
};
constexpr RequiredCar kRequiredCars[] = {
    {1, "a new player's first car and every park's basic car"},
    {6, "the sign-in reward of day 2"},
    {12, "the sign-in reward of day 5"},
    {18, "the sign-in reward of day 7"},
};

// Repeated IDs collapse into one entry, which is enough because callers only ask whether an ID
// exists.
std::set<int64_t> CarIds(const ConfigDataMgr& registry) {
    std::set<int64_t> ids;
    for (const CarConfigData& car : registry.getAllCarConfigData())
        ids.insert(car.ID);
    return ids;
}

std::string GroupText(int32_t group) {
    return "drop group " + std::to_string(group);
}

// The group's rows (indexes into the drop table), in table order.
std::map<int32_t, std::vector<size_t>> GroupRows(const std::vector<DropGroupConfigData>& rows) {
    // A group is created when its first row is met, so no list in the map is empty and front() is
    // the group's first row in the table. The callers rely on both.
    std::map<int32_t, std::vector<size_t>> groups;
    for (size_t i = 0; i < rows.size(); ++i)
        groups[rows[i].dropGroupID].push_back(i);
    return groups;
}

// The rows a roll can take first: the first row of weight 0 if there is one, else every row of
// positive weight.
std::vector<size_t> FirstPickRows(const std::vector<DropGroupConfigData>& rows,
                                  const std::vector<size_t>& group) {
    // With weights 30, 0, 70 only the second row is returned. With 30, 20, 70 all three are. If no
    // row has weight 0 or more, the result is empty.
    for (size_t index : group) {
        if (rows[index].weight == 0)
            return {index};
    }
    std::vector<size_t> picks;
    for (size_t index : group) {
        if (rows[index].weight > 0)
            picks.push_back(index);
    }
    return picks;
}

// The lowest number of picks of a group, from its first row; nothing when it cannot be read.
std::optional<int32_t> LowestPickCount(const DropGroupConfigData& first) {
    if (first.dropCount.empty())
        return std::nullopt;
    return first.dropCount[0];
}

void CheckCarRow(const CarConfigData& car, size_t index, TableReport& report) {
    if (car.ID <= 0)
        report.AtRecord<Cars>(index, "ID", "car ids are positive (0 stands for no car)");
    if (car.templateName.empty())
        report.AtRecord<Cars>(index, "templateName", "the car's template name is empty");
    // Written as a negated > so that a NaN, which fails every comparison, is reported along with
    // zero and negative values.
    if (!(car.baseSpeed > 0)) {
        report.AtRecord<Cars>(index, "baseSpeed",
                              NumberText(car.baseSpeed) + "; a car drives at a positive speed");
    }
    if (!(car.baseGoldRate > 0)) {
        report.AtRecord<Cars>(index, "baseGoldRate",
                              NumberText(car.baseGoldRate) + "; a car's gold rate is positive");
    }
}

// Type and weight are tested before `drops`, because an empty `drops` ends the check: the tests
// after it read element 0.
void CheckDropRow(const DropGroupConfigData& row, size_t index, const std::set<int64_t>& carIds,
                  TableReport& report) {
    if (row.dropType < 0 || row.dropType > kLastItemType) {
        report.AtRecord<DropGroups>(
            index, "dropType", std::to_string(row.dropType) + " is not an item type (0 Gold ... 6 Road)");
    }
    if (row.weight < 0) {
        report.AtRecord<DropGroups>(index, "weight", "negative weight " + std::to_string(row.weight));
    }
    if (row.drops.empty()) {
        report.AtRecord<DropGroups>(index, "drops", "empty; element 0 is the item id");
        return;
    }
    // For a car row only element 0, the car id, is checked. The count rules below are for the
    // other item types.
    if (row.dropType == kCarItem) {
        if (!carIds.contains(row.drops[0])) {
            report.AtRecord<DropGroups>(
                index, "drops",
                "car " + NumberText(static_cast<double>(row.drops[0])) + " is not in CarConfig");
        }
        return;
    }
    // [7, 3] and [7, 3, 5] pass, [7] is reported for its size and [7, 5, 3] for its order. Equal
    // bounds are accepted. The size test in the second condition keeps elements 1 and 2 from being
    // read when they do not exist.
    if (row.drops.size() != 2 && row.drops.size() != 3) {
        report.AtRecord<DropGroups>(
            index, "drops",
            ListText(row.drops) + " gives a count of 0; drops are [id, count] or [id, lowest, highest]");
    } else if (row.drops.size() == 3 && row.drops[1] > row.drops[2]) {
        report.AtRecord<DropGroups>(index, "drops",
                                    ListText(row.drops) + ": the lowest count is above the highest");
    }
}

// `first` must be the group's first row, the one the count is read from. After the test for an
// empty list the others are independent, so one list can give several findings: [0, 2, 5] is
// reported both for its length and for a lowest count of 0.
void CheckPickCount(const DropGroupConfigData& first, size_t index, TableReport& report) {
    const std::vector<int32_t>& count = first.dropCount;
    std::string group = GroupText(first.dropGroupID);
    if (count.empty()) {
        report.AtRecord<DropGroups>(
            index, "dropCount",
            group + " cannot be rolled: the count is read from its first row, which has none");
        return;
    }
    if (count.size() > 2) {
        report.AtRecord<DropGroups>(index, "dropCount",
                                    ListText(count) + ": one element (fixed count) or two (lowest, highest)");
    }
    // Tested for two or more elements, not exactly two, so a list that is too long still has its
    // first two compared.
    if (count.size() >= 2 && count[0] > count[1]) {
        report.AtRecord<DropGroups>(index, "dropCount",
                                    ListText(count) + ": the lowest count is above the highest");
    }
    if (count[0] < 1) {
        report.AtRecord<DropGroups>(index, "dropCount",
                                    ListText(count) + ": " + group + " can roll no pick and give nothing");
    }
}

// The draw takes the first result of the band's group as a car, so every possible first pick is a car.
void CheckBandYieldsCar(const DrawCarConfigData& band, size_t index, const ConfigDataMgr& registry,
                        const std::map<int32_t, std::vector<size_t>>& groups, TableReport& report) {
    const std::vector<DropGroupConfigData>& rows = registry.getAllDropGroupConfigData();
    std::string group = GroupText(band.dropGroupID);
    auto found = groups.find(band.dropGroupID);
    // Without rows there is no first row to read and nothing to pick from, so the check ends here.
    if (found == groups.end()) {
        report.AtRecord<DrawBands>(index, "dropGroupID", group + " has no rows in DropGroupConfig");
        return;
    }
    std::optional<int32_t> lowest = LowestPickCount(rows[found->second.front()]);
    // A bad pick count does not end the check; the rows that could come first are still examined,
    // since they may need correcting too.
    if (!lowest || *lowest < 1) {
        report.AtRecord<DrawBands>(index, "dropGroupID", group + " can give nothing (see its dropCount)");
    }
    std::set<int64_t> carIds = CarIds(registry);
    // Only rows that can come first matter. In a group with a car of weight 10 and gold of weight
    // 0, the gold row alone is examined and reported; with weights 10 and 5 both rows are examined
    // and the gold row is still reported.
    for (size_t pick : FirstPickRows(rows, found->second)) {
        const DropGroupConfigData& row = rows[pick];
        // The order of the conditions matters: drops[0] may be read only once `drops` is known not
        // to be empty.
        bool isCar = row.dropType == kCarItem && !row.drops.empty() && carIds.contains(row.drops[0]);
        if (isCar)
            continue;
        report.AtRecord<DrawBands>(index, "dropGroupID",
                                   group + " can give dropIndex " + std::to_string(row.dropIndex) + " (" +
                                       LineText(pick) +
                                       " of DropGroupConfig) first, which is not a car of the "
                                       "car table; the draw takes its first result as a car");
    }
}

}  // namespace

void CheckCars(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<CarConfigData>& cars = registry.getAllCarConfigData();
    for (size_t i = 0; i < cars.size(); ++i)
        CheckCarRow(cars[i], i, report);
    std::set<int64_t> ids = CarIds(registry);
    for (const RequiredCar& car : kRequiredCars) {
        // A missing car has no row to point at, so the finding goes to the table as a whole. An
        // empty car table therefore gives one finding for each required car.
        if (!ids.contains(car.id))
            report.AtTable<Cars>("no car " + std::to_string(car.id) + ", " + car.why);
    }
}

void CheckCustomers(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<CustomerConfigData>& customers = registry.getAllCustomerConfigData();
    // The loop below finds nothing in an empty table, so this case needs its own finding.
    if (customers.empty())
        report.AtTable<Customers>("no rows; every new passenger takes one of them");
    for (size_t i = 0; i < customers.size(); ++i) {
        if (customers[i].templateName.empty()) {
            report.AtRecord<Customers>(i, "templateName", "the passenger's template name is empty");
        }
        if (!(customers[i].baseSpeed > 0)) {
            report.AtRecord<Customers>(
                i, "baseSpeed",
                NumberText(customers[i].baseSpeed) + "; a passenger walks at a positive speed");
        }
    }
}

void CheckDrawCarBands(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<DrawCarConfigData>& bands = registry.getAllDrawCarConfigData();
    if (bands.empty())
        report.AtTable<DrawBands>("no rows; the car draw needs at least its last row");
    // Grouped once before the loop, because every band looks its group up in the same map.
    auto groups = GroupRows(registry.getAllDropGroupConfigData());
    for (size_t i = 0; i < bands.size(); ++i) {
        const DrawCarConfigData& band = bands[i];
        // The size is tested first so that the comparison below reads two elements that exist. [5,
        // 5] passes as a band of a single level, while [9, 5] is reported.
        if (band.LvlRange.size() != 2) {
            report.AtRecord<DrawBands>(
                i, "LvlRange", ListText(band.LvlRange) + ": a band is [lowest, highest] account level");
        } else if (band.LvlRange[0] > band.LvlRange[1]) {
            report.AtRecord<DrawBands>(i, "LvlRange",
                                       ListText(band.LvlRange) + ": the lowest level is above the highest");
        }
        if (!(band.diamondCost > 0)) {
            report.AtRecord<DrawBands>(i, "diamondCost",
                                       NumberText(band.diamondCost) + "; a paid draw costs diamonds");
        }
        // Runs whatever the range and cost tests found, so a band's faults all show in one pass.
        CheckBandYieldsCar(band, i, registry, groups, report);
    }
}

void CheckDropGroups(const ConfigDataMgr& registry, TableReport& report) {
    const std::vector<DropGroupConfigData>& rows = registry.getAllDropGroupConfigData();
    std::set<int64_t> carIds = CarIds(registry);
    for (size_t i = 0; i < rows.size(); ++i)
        CheckDropRow(rows[i], i, carIds, report);
    // The count is checked once per group, on its first row. For a group with rows at indexes 4, 5
    // and 9, only the dropCount of row 4 is looked at.
    for (const auto& [group, indexes] : GroupRows(rows))
        CheckPickCount(rows[indexes.front()], indexes.front(), report);
}
