/*
 * Ties the column names of the car table to the members of its record, and gives the table its
 * number and resource path.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per car model; table order is the garage's order.
struct CarConfigData {
    int32_t ID = 0;
    std::string name;
    std::string templateName;
    float baseSpeed = 0;
    float baseGoldRate = 0;
    float unlockAccountLvl = 0;

    // A renamed column must be changed here as well; the member's own name plays no part in the
    // pairing.
    static auto Columns() {
        return std::tuple(Column("ID", &CarConfigData::ID), Column("name", &CarConfigData::name),
                          Column("templateName", &CarConfigData::templateName),
                          Column("baseSpeed", &CarConfigData::baseSpeed),
                          Column("baseGoldRate", &CarConfigData::baseGoldRate),
                          Column("unlockAccountLvl", &CarConfigData::unlockAccountLvl));
    }
};

class CarConfigDatabase : public ConfigDatabase<CarConfigData> {
public:
    // The number must differ between tables, because ConfigDataMgr replaces an entry registered
    // under the same id.
    CarConfigDatabase() : ConfigDatabase(2, "Config/CarConfig") {}
};
