#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "config/ConfigDatabase.h"

// One row per sound; the clip is loaded from "Sound/" followed by SoundName.
struct SoundConfigData {
    int32_t ID = 0;
    std::string SoundName;
    float volume = 0;
    std::string remark;

    static auto Columns() {
        return std::tuple(
            Column("ID", &SoundConfigData::ID), Column("SoundName", &SoundConfigData::SoundName),
            Column("volume", &SoundConfigData::volume), Column("remark", &SoundConfigData::remark));
    }
};

class SoundConfigDatabase : public ConfigDatabase<SoundConfigData> {
public:
    SoundConfigDatabase() : ConfigDatabase(14, "Config/SoundConfig") {}
};
