#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// Writes a player record given as JSON as the save file of `dataDir`, so that a run starts from it.
inline bool WriteSave(const std::string& json, const std::filesystem::path& dataDir, std::string& error) {
    PlayerData data;
    if (!PlayerDataJson::Read(json, data, error))
        return false;
    std::filesystem::create_directories(dataDir);
    return engine::WriteFileAtomically(dataDir / "gameData.data", PlayerDataNrbf::Serialize(data), {}, error);
}

}  // namespace rendertest
