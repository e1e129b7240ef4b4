#include "config/validation/ContentChecks.h"

#include <map>

namespace {

template <class TTable>
void CheckUniqueKeysOf(const ConfigDataMgr& registry, TableReport& report) {
    const auto& records = registry.Records<TTable>();
    auto key = std::get<0>(TTable::Record::Columns());
    std::map<int32_t, size_t> first;
    for (size_t i = 0; i < records.size(); ++i) {
        auto [found, inserted] = first.emplace(records[i].*key.field, i);
        if (inserted)
            continue;
        report.AtRecord<TTable>(i, key.name,
                                std::string(key.name) + " " + std::to_string(found->first) +
                                    " is already on " + LineText(found->second) +
                                    "; lookups find only the first");
    }
}

template <class... TTables>
void CheckUniqueKeysOfAll(TableList<TTables...>, const ConfigDataMgr& registry, TableReport& report) {
    (CheckUniqueKeysOf<TTables>(registry, report), ...);
}

// Keyed tables: the global table has one row and no real key.
using KeyedTables =
    TableList<AccountLvlConfigDatabase, CarConfigDatabase, CustomerConfigDatabase, DecorateConfigDatabase,
              DrawCarConfigDatabase, DropGroupConfigDatabase, EventBtnConfigDatabase, GuideConfigDatabase,
              ParkConfigDatabase, ParkLvlConfigDatabase, SoundConfigDatabase, TurnTableConfigDatabase,
              UnitConfigDatabase>;

// Reports the first row whose ID is not its position counted from 1.
template <class TTable>
void CheckCountsFromOne(const ConfigDataMgr& registry, TableReport& report, const std::string& why) {
    const auto& records = registry.Records<TTable>();
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].ID == static_cast<int32_t>(i) + 1)
            continue;
        report.AtRecord<TTable>(i, "ID",
                                "ID " + std::to_string(records[i].ID) + " where " + std::to_string(i + 1) +
                                    " belongs; the rows carry the IDs 1, 2, ... in table order (" + why +
                                    ")");
        return;
    }
}

}  // namespace

void CheckUniqueKeys(const ConfigDataMgr& registry, TableReport& report) {
    CheckUniqueKeysOfAll(KeyedTables{}, registry, report);
}

void CheckIdsCountFromOne(const ConfigDataMgr& registry, TableReport& report) {
    CheckCountsFromOne<AccountLvlConfigDatabase>(
        registry, report,
        "the ID is the account level; levels past the last row cost the last row's experience");
    CheckCountsFromOne<EventBtnConfigDatabase>(registry, report,
                                               "a random offer takes the row whose ID is its position");
    CheckCountsFromOne<UnitConfigDatabase>(registry, report,
                                           "the ID is the power of 1000 the unit stands for");
}

void CheckContents(const ConfigDataMgr& registry, TableReport& report) {
    using Check = void (*)(const ConfigDataMgr&, TableReport&);
    static const Check kChecks[] = {
        CheckUniqueKeys,   CheckIdsCountFromOne, CheckAccountLevels, CheckCars,
        CheckCustomers,    CheckDecorations,     CheckDrawCarBands,  CheckDropGroups,
        CheckEventButtons, CheckGlobalSettings,  CheckGuideSteps,    CheckParks,
        CheckParkLevels,   CheckSounds,          CheckTurnTable,     CheckUnits,
    };
    for (Check check : kChecks)
        check(registry, report);
}
