/*
 * Describes the Config/ParkConfig table as typed records; the ConfigDatabase base loads it, finds
 * a park by ID and keeps the rows in table order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per park; table order is the order of the park list; sceneName[k - 1] is the scene of road level k.
struct ParkConfigData {
    // The lookup key, independent of the row's position: moving a row changes its place in
    // FindAll() but not what GetDataByKey returns.
    int32_t ID = 0;
    std::string name;
    int32_t unlockAccountLvl = 0;
    std::vector<int32_t> roadLvlUpAccountLvl;
    std::string iconName;
    // Road level 3 reads sceneName[2], so the list needs an entry for each level in use. Load does
    // not compare its length with roadLvlUpAccountLvl.
    std::vector<std::string> sceneName;
    float baseBornCustomerInterval = 0;
    int32_t baseStationCustomerMaxCount = 0;
    int32_t baseQueueCustomerMaxCount = 0;

    static auto Columns() {
        return std::tuple(Column("ID", &ParkConfigData::ID), Column("name", &ParkConfigData::name),
                          Column("unlockAccountLvl", &ParkConfigData::unlockAccountLvl),
                          Column("roadLvlUpAccountLvl", &ParkConfigData::roadLvlUpAccountLvl),
                          Column("iconName", &ParkConfigData::iconName),
                          Column("sceneName", &ParkConfigData::sceneName),
                          Column("baseBornCustomerInterval", &ParkConfigData::baseBornCustomerInterval),
                          Column("baseStationCustomerMaxCount", &ParkConfigData::baseStationCustomerMaxCount),
                          Column("baseQueueCustomerMaxCount", &ParkConfigData::baseQueueCustomerMaxCount));
    }
};

class ParkConfigDatabase : public ConfigDatabase<ParkConfigData> {
public:
    ParkConfigDatabase() : ConfigDatabase(11, "Config/ParkConfig") {}
};
