#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per park and decoration type; param[k - 1] is the rate at level k, lvlupAccountLvl[k] the account
// level from level k to k + 1.
struct DecorateConfigData {
    int32_t ID = 0;
    int32_t ParkID = 0;
    int32_t type = 0;
    std::string name;
    std::vector<float> param;
    std::vector<int32_t> lvlupAccountLvl;

    static auto Columns() {
        return std::tuple(
            Column("ID", &DecorateConfigData::ID), Column("ParkID", &DecorateConfigData::ParkID),
            Column("type", &DecorateConfigData::type), Column("name", &DecorateConfigData::name),
            Column("param", &DecorateConfigData::param),
            Column("lvlupAccountLvl", &DecorateConfigData::lvlupAccountLvl));
    }
};

class DecorateConfigDatabase : public ConfigDatabase<DecorateConfigData> {
public:
    DecorateConfigDatabase() : ConfigDatabase(4, "Config/DecorateConfig") {}
};
