/*
 * Describes the Config/DropGroupConfig table, where the key names a single drop and a group is the
 * set of rows sharing a second column.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per possible drop; rows with the same dropGroupID form a group, in table order.
struct DropGroupConfigData {
    int32_t dropIndex = 0;
    // Not the key: GetDataByKey matches dropIndex and returns one row. Collect a group with
    // FindAll and a filter on this field, which keeps the row order.
    int32_t dropGroupID = 0;
    int32_t dropType = 0;
    // 64-bit elements make this a long[] column, unlike dropCount, which is int[].
    std::vector<int64_t> drops;
    int32_t weight = 0;
    std::vector<int32_t> dropCount;
    int32_t allowRepeat = 0;
    std::string beizhu;

    static auto Columns() {
        return std::tuple(Column("dropIndex", &DropGroupConfigData::dropIndex),
                          Column("dropGroupID", &DropGroupConfigData::dropGroupID),
                          Column("dropType", &DropGroupConfigData::dropType),
                          Column("drops", &DropGroupConfigData::drops),
                          Column("weight", &DropGroupConfigData::weight),
                          Column("dropCount", &DropGroupConfigData::dropCount),
                          Column("allowRepeat", &DropGroupConfigData::allowRepeat),
                          Column("beizhu", &DropGroupConfigData::beizhu));
    }
};

class DropGroupConfigDatabase : public ConfigDatabase<DropGroupConfigData> {
public:
    DropGroupConfigDatabase() : ConfigDatabase(6, "Config/DropGroupConfig") {}
};
