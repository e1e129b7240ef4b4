/*
 * Describes the Config/EventBtnConfig table as typed records; the ConfigDatabase base loads it and
 * finds rows by ID.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per kind of timed event button; the rows carry the IDs 1, 2, ... in table order.
struct EventBtnConfigData {
    // Load refuses a repeated ID but does not check that the IDs run 1, 2, ... without gaps, so
    // edits to the table have to keep that sequence.
    int32_t ID = 0;
    int32_t EventType = 0;
    int32_t btnShowSec = 0;
    std::string btnIconRes;
    int32_t EffSec = 0;
    int32_t weight = 0;

    static auto Columns() {
        return std::tuple(
            Column("ID", &EventBtnConfigData::ID), Column("EventType", &EventBtnConfigData::EventType),
            Column("btnShowSec", &EventBtnConfigData::btnShowSec),
            Column("btnIconRes", &EventBtnConfigData::btnIconRes),
            Column("EffSec", &EventBtnConfigData::EffSec), Column("weight", &EventBtnConfigData::weight));
    }
};

class EventBtnConfigDatabase : public ConfigDatabase<EventBtnConfigData> {
public:
    EventBtnConfigDatabase() : ConfigDatabase(7, "Config/EventBtnConfig") {}
};
