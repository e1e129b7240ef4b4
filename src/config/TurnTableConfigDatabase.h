/*
 * Ties the lucky wheel's table to its resource path and describes its rows as three integers.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per lucky-wheel sector, in wheel order.
struct TurnTableConfigData {
    int32_t ID = 0;
    int32_t rewardType = 0;
    int32_t rewardCount = 0;

    // Pairs each header name with the member it belongs to. The order matters, because header
    // cells are compared with columns by position.
    static auto Columns() {
        return std::tuple(Column("ID", &TurnTableConfigData::ID),
                          Column("rewardType", &TurnTableConfigData::rewardType),
                          Column("rewardCount", &TurnTableConfigData::rewardCount));
    }
};

class TurnTableConfigDatabase : public ConfigDatabase<TurnTableConfigData> {
public:
    TurnTableConfigDatabase() : ConfigDatabase(15, "Config/TurnTableConfig") {}
};
