/*
 * Holds the game-wide settings as one typed record, loaded through the same ConfigDatabase path as
 * the multi-row tables. The record opts out of the key check, because its first column is a
 * setting and not an identifier. After a successful Load, FindAll() has at least one element, and
 * its front is the settings row.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// The game-wide settings; the table has exactly one row.
struct GlobalConfigData {
    // The base tests only whether this name exists, not its value, so setting it to false would
    // still skip the distinct-key check. The check for an empty table runs before that and still
    // applies.
    static constexpr bool kKeyless = true;  // the single row of game-wide settings
    // As the first column this sits where other tables have their key, so GetDataByKey would
    // compare its argument with this setting.
    int32_t goldx2Sec = 0;
    int32_t adCommonCD = 0;
    // The field type decides the column type: this one is float[], while flyBonusIntervalSec is
    // int[]. Changing a field's type also changes the type its header is checked against.
    std::vector<float> eventBtnIntervalSec;
    float eventBtnProb = 0;
    std::vector<int32_t> flyBonusIntervalSec;
    float flyBonusProb = 0;
    int32_t carBaseGetExp = 0;
    float flyBonusGoldRate = 0;
    float turnTableGoldRate = 0;
    float lvlupGetGoldRate = 0;
    std::vector<std::string> defaultCarTemplate;
    float offlineRewardMaxMin = 0;
    float roadBrokenIntervalSec = 0;
    float roadBrokenTimeSec = 0;
    int32_t garageDrawCarMin = 0;
    int32_t garageAdReduceMin = 0;
    int32_t turnTableFreeTimes = 0;
    int32_t garageFreeTimes = 0;
    int32_t managerCostDiamond = 0;
    int32_t managerAddMin = 0;
    int32_t exmodeCostDiamond = 0;
    int32_t exmodeAddMin = 0;
    std::vector<int32_t> adTaskInfo;
    std::vector<int32_t> signinRewardCount;

    static auto Columns() {
        return std::tuple(Column("goldx2Sec", &GlobalConfigData::goldx2Sec),
                          Column("adCommonCD", &GlobalConfigData::adCommonCD),
                          Column("eventBtnIntervalSec", &GlobalConfigData::eventBtnIntervalSec),
                          Column("eventBtnProb", &GlobalConfigData::eventBtnProb),
                          Column("flyBonusIntervalSec", &GlobalConfigData::flyBonusIntervalSec),
                          Column("flyBonusProb", &GlobalConfigData::flyBonusProb),
                          Column("carBaseGetExp", &GlobalConfigData::carBaseGetExp),
                          Column("flyBonusGoldRate", &GlobalConfigData::flyBonusGoldRate),
                          Column("turnTableGoldRate", &GlobalConfigData::turnTableGoldRate),
                          Column("lvlupGetGoldRate", &GlobalConfigData::lvlupGetGoldRate),
                          Column("defaultCarTemplate", &GlobalConfigData::defaultCarTemplate),
                          Column("offlineRewardMaxMin", &GlobalConfigData::offlineRewardMaxMin),
                          Column("roadBrokenIntervalSec", &GlobalConfigData::roadBrokenIntervalSec),
                          Column("roadBrokenTimeSec", &GlobalConfigData::roadBrokenTimeSec),
                          Column("garageDrawCarMin", &GlobalConfigData::garageDrawCarMin),
                          Column("garageAdReduceMin", &GlobalConfigData::garageAdReduceMin),
                          Column("turnTableFreeTimes", &GlobalConfigData::turnTableFreeTimes),
                          Column("garageFreeTimes", &GlobalConfigData::garageFreeTimes),
                          Column("managerCostDiamond", &GlobalConfigData::managerCostDiamond),
                          Column("managerAddMin", &GlobalConfigData::managerAddMin),
                          Column("exmodeCostDiamond", &GlobalConfigData::exmodeCostDiamond),
                          Column("exmodeAddMin", &GlobalConfigData::exmodeAddMin),
                          Column("adTaskInfo", &GlobalConfigData::adTaskInfo),
                          Column("signinRewardCount", &GlobalConfigData::signinRewardCount));
    }
};

class GlobalConfigDatabase : public ConfigDatabase<GlobalConfigData> {
public:
    GlobalConfigDatabase() : ConfigDatabase(8, "Config/GlobalConfig") {}
};
