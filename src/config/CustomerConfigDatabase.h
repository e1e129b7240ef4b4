/*
 * Binds each row of Config/CustomerConfig to a typed record; loading, key checks and lookup come
 * from the ConfigDatabase base.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per passenger look.
struct CustomerConfigData {
    int32_t ID = 0;
    std::string name;
    std::string templateName;
    float baseSpeed = 0;

    // Cells fill fields by position, so this order follows the table's columns, with ID first as
    // the key.
    static auto Columns() {
        return std::tuple(Column("ID", &CustomerConfigData::ID), Column("name", &CustomerConfigData::name),
                          Column("templateName", &CustomerConfigData::templateName),
                          Column("baseSpeed", &CustomerConfigData::baseSpeed));
    }
};

class CustomerConfigDatabase : public ConfigDatabase<CustomerConfigData> {
public:
    CustomerConfigDatabase() : ConfigDatabase(3, "Config/CustomerConfig") {}
};
