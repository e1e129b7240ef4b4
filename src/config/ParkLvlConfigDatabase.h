/*
 * Describes the Config/ParkLvlConfig table as typed records. The key is a plain row ID, so finding
 * a level of a park means filtering on two other columns.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per park and level: the six upgrade costs from this level (0 or less: no further level) and the
// income.
struct ParkLvlConfigData {
    // GetDataByKey matches only this column; to get the row for a park and level, use FindAll with
    // a filter on parkID and lvl.
    int32_t ID = 0;
    int32_t parkID = 0;
    int32_t lvl = 0;
    // An empty cost cell loads as 0, which here means that there is no further level, not that the
    // upgrade is free.
    double speedLvlupCost = 0;
    double incomeLvlupCost = 0;
    double carcountLvlupCost = 0;
    double stationLvlupCost = 0;
    double queueLvlupCost = 0;
    double customerLvlupCost = 0;
    double carBaseIncome = 0;

    static auto Columns() {
        return std::tuple(Column("ID", &ParkLvlConfigData::ID), Column("parkID", &ParkLvlConfigData::parkID),
                          Column("lvl", &ParkLvlConfigData::lvl),
                          Column("speedLvlupCost", &ParkLvlConfigData::speedLvlupCost),
                          Column("incomeLvlupCost", &ParkLvlConfigData::incomeLvlupCost),
                          Column("carcountLvlupCost", &ParkLvlConfigData::carcountLvlupCost),
                          Column("stationLvlupCost", &ParkLvlConfigData::stationLvlupCost),
                          Column("queueLvlupCost", &ParkLvlConfigData::queueLvlupCost),
                          Column("customerLvlupCost", &ParkLvlConfigData::customerLvlupCost),
                          Column("carBaseIncome", &ParkLvlConfigData::carBaseIncome));
    }
};

class ParkLvlConfigDatabase : public ConfigDatabase<ParkLvlConfigData> {
public:
    ParkLvlConfigDatabase() : ConfigDatabase(12, "Config/ParkLvlConfig") {}
};
