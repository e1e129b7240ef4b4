#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// Suffixes of large numbers: ID is the power of 1000 the unit stands for.
struct UnitConfigData {
    int32_t ID = 0;
    std::string unit;

    static auto Columns() {
        return std::tuple(Column("ID", &UnitConfigData::ID), Column("unit", &UnitConfigData::unit));
    }
};

class UnitConfigDatabase : public ConfigDatabase<UnitConfigData> {
public:
    UnitConfigDatabase() : ConfigDatabase(16, "Config/UnitConfig") {}
};
