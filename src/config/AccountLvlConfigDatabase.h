/*
 * Ties the column names of the account level table to the members of its record, and gives the
 * table its number and resource path.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per account level: the experience the next level costs.
struct AccountLvlConfigData {
    int32_t ID = 0;
    int32_t lvl = 0;
    double lvlupCostExp = 0;

    // Each name is paired with the member of matching type that holds its cell.
    static auto Columns() {
        return std::tuple(Column("ID", &AccountLvlConfigData::ID), Column("lvl", &AccountLvlConfigData::lvl),
                          Column("lvlupCostExp", &AccountLvlConfigData::lvlupCostExp));
    }
};

class AccountLvlConfigDatabase : public ConfigDatabase<AccountLvlConfigData> {
public:
    AccountLvlConfigDatabase() : ConfigDatabase(1, "Config/AccountLvlConfig") {}
};
