/*
 * Describes the Config/DrawCarConfig table as typed records, leaving loading, key checks and
 * lookup to the ConfigDatabase base.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per account-level band of the car draw.
struct DrawCarConfigData {
    int32_t ID = 0;
    std::vector<int32_t> LvlRange;
    int32_t dropGroupID = 0;
    double diamondCost = 0;

    // Columns are listed in table order and ID must come first, since the base takes the first one
    // as the int32_t lookup key.
    static auto Columns() {
        return std::tuple(Column("ID", &DrawCarConfigData::ID),
                          Column("LvlRange", &DrawCarConfigData::LvlRange),
                          Column("dropGroupID", &DrawCarConfigData::dropGroupID),
                          Column("diamondCost", &DrawCarConfigData::diamondCost));
    }
};

class DrawCarConfigDatabase : public ConfigDatabase<DrawCarConfigData> {
public:
    DrawCarConfigDatabase() : ConfigDatabase(5, "Config/DrawCarConfig") {}
};
