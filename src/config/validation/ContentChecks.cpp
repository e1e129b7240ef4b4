/*
 * Runs the content checks one after another over the same registry and gathers their findings in
 * one report. It also holds the check for tables whose ID doubles as the row's position.
 */
#include "config/validation/ContentChecks.h"

namespace {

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
        // Stops at the first mismatch because one gap shifts what follows: with the IDs 1, 2, 4, 5
        // the row at index 2 is reported for holding 4 instead of 3, and 5 would only repeat the
        // same mistake.
        return;
    }
}

}  // namespace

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
    // A check runs only if it is listed here; declaring it in the header is not enough. The order
    // of the list is the order in which findings are added.
    static const Check kChecks[] = {
        CheckIdsCountFromOne, CheckAccountLevels, CheckCars,         CheckCustomers,      CheckDecorations,
        CheckDrawCarBands,    CheckDropGroups,    CheckEventButtons, CheckGlobalSettings, CheckGuideSteps,
        CheckParks,           CheckParkLevels,    CheckSounds,       CheckTurnTable,      CheckUnits,
    };
    for (Check check : kChecks)
        check(registry, report);
}
