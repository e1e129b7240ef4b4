/*
 * Declares the content checks and the small formatters that their messages share. CheckContents is
 * the entry point that runs the individual checks; they read the registry through a const
 * reference and write only to the report.
 */
#pragma once
#include <charconv>
#include <string>
#include <vector>

#include "config/ConfigDataMgr.h"
#include "config/validation/TableProblem.h"

// The checks of the tables' contents, one per rule the game relies on. Each adds its findings to the
// report; none stops at the first.
void CheckContents(const ConfigDataMgr& registry, TableReport& report);

// The checks from here on share one signature, because CheckContents calls them through a table of
// function pointers.
void CheckIdsCountFromOne(const ConfigDataMgr& registry, TableReport& report);
void CheckAccountLevels(const ConfigDataMgr& registry, TableReport& report);
void CheckCars(const ConfigDataMgr& registry, TableReport& report);
void CheckCustomers(const ConfigDataMgr& registry, TableReport& report);
void CheckDrawCarBands(const ConfigDataMgr& registry, TableReport& report);
void CheckDropGroups(const ConfigDataMgr& registry, TableReport& report);
void CheckEventButtons(const ConfigDataMgr& registry, TableReport& report);
void CheckGlobalSettings(const ConfigDataMgr& registry, TableReport& report);
void CheckGuideSteps(const ConfigDataMgr& registry, TableReport& report);
void CheckParks(const ConfigDataMgr& registry, TableReport& report);
void CheckParkLevels(const ConfigDataMgr& registry, TableReport& report);
void CheckDecorations(const ConfigDataMgr& registry, TableReport& report);
void CheckSounds(const ConfigDataMgr& registry, TableReport& report);
void CheckTurnTable(const ConfigDataMgr& registry, TableReport& report);
void CheckUnits(const ConfigDataMgr& registry, TableReport& report);

// A number in its shortest form for messages: 2, 0.5, 1e+20.
inline std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the string is built from the start and end
    // pointers.
    return std::string(buffer, result.ptr);
}

// [1, 2, 3] for messages.
template <class T>
std::string ListText(const std::vector<T>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        // The branch must be chosen at compile time, since numbers cannot be joined to the quotes
        // and strings cannot be cast to double. An empty list gives "[]".
        if constexpr (std::is_arithmetic_v<T>) {
            text += NumberText(static_cast<double>(values[i]));
        } else {
            text += "\"" + values[i] + "\"";
        }
    }
    return text + "]";
}

// Takes the zero-based record index and leaves the conversion to TableReport.
inline std::string LineText(size_t recordIndex) {
    return "line " + std::to_string(TableReport::LineOfRecord(recordIndex));
}
