#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"

namespace rendertest {

// The player record of a prepared save as JSON text (tests/fixtures/render/saves/<name>.json).
inline std::string PreparedSaveJson(const std::filesystem::path& sourceDir, const std::string& name) {
    std::ifstream in(sourceDir / "tests" / "fixtures" / "render" / "saves" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The park6-max record with `park` as the newest park at road level `road`: the first park grown as
// the record has it (its car count opened every function), the later ones at their start (the ones
// before the newest at road level 1), as JSON text.
inline std::string RecordWithNewestPark(const std::filesystem::path& sourceDir, int park, int road = 1) {
    auto record = nlohmann::json::parse(PreparedSaveJson(sourceDir, "park6-max"));
    auto parks = nlohmann::json::object();
    auto unlocked = nlohmann::json::array();
    for (int id = 1; id <= park; ++id) {
        auto data = record["dicOwnParkData"][id == 1 ? "1" : "2"];
        data["nId"] = id;
        data["nRoadLvl"] = id == park ? road : 1;
        parks[std::to_string(id)] = data;
        unlocked.push_back(id);
    }
    record["dicOwnParkData"] = parks;
    record["UnlockParkIDs"] = unlocked;
    return record.dump();
}

// Writes a player record given as JSON as the save file of `dataDir`, so that a run starts from it.
inline bool WriteSave(const std::string& json, const std::filesystem::path& dataDir, std::string& error) {
    PlayerData data;
    if (!PlayerDataJson::Read(json, data, error))
        return false;
    std::filesystem::create_directories(dataDir);
    return engine::WriteFileAtomically(dataDir / "gameData.data", PlayerDataNrbf::Serialize(data), {}, error);
}

}  // namespace rendertest
