/*
 * Describes the Config/GuideConfig table as typed records, one per step, with loading and lookup
 * by ID left to the ConfigDatabase base.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per tutorial step.
struct GuideConfigData {
    int32_t ID = 0;
    int32_t nextGuideID = 0;
    int32_t needMask = 0;
    int32_t leftRightMask = 0;
    int32_t needTxt = 0;
    // Load checks that the elements are numbers, not how many there are, so code that indexes this
    // or the other position lists has to check the size first.
    std::vector<float> txtPos;
    // Text is stored unchanged, spaces included, whereas number and array cells are trimmed before
    // parsing.
    std::string strIndex;
    int32_t anyClick2Continue = 0;
    std::vector<std::string> guideObjPath;
    std::vector<float> guideObjPos;
    std::vector<float> moveFingerPos;
    float timerToNext = 0;
    int32_t cantClickToNext = 0;
    std::string marks;
    std::string eventName;

    static auto Columns() {
        return std::tuple(
            Column("ID", &GuideConfigData::ID), Column("nextGuideID", &GuideConfigData::nextGuideID),
            Column("needMask", &GuideConfigData::needMask),
            Column("leftRightMask", &GuideConfigData::leftRightMask),
            Column("needTxt", &GuideConfigData::needTxt), Column("txtPos", &GuideConfigData::txtPos),
            Column("strIndex", &GuideConfigData::strIndex),
            Column("anyClick2Continue", &GuideConfigData::anyClick2Continue),
            Column("guideObjPath", &GuideConfigData::guideObjPath),
            Column("guideObjPos", &GuideConfigData::guideObjPos),
            Column("moveFingerPos", &GuideConfigData::moveFingerPos),
            Column("timerToNext", &GuideConfigData::timerToNext),
            Column("cantClickToNext", &GuideConfigData::cantClickToNext),
            Column("marks", &GuideConfigData::marks), Column("eventName", &GuideConfigData::eventName));
    }
};

class GuideConfigDatabase : public ConfigDatabase<GuideConfigData> {
public:
    GuideConfigDatabase() : ConfigDatabase(9, "Config/GuideConfig") {}
};
