#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "economy/PlayerDataJson.h"
#include "economy/PlayerDataNrbf.h"
#include "engine/storage/AtomicFile.h"

namespace rendertest {

// Writes a player record kept as JSON (tests/fixtures/render/saves/<name>.json) as the save file
// of `dataDir`, so that a run starts from it. Returns the failure, empty on success.
inline std::string WritePreparedSave(const std::filesystem::path& sourceDir, const std::string& name,
                                     const std::filesystem::path& dataDir) {
    const auto json = sourceDir / "tests" / "fixtures" / "render" / "saves" / (name + ".json");
    std::ifstream in(json);
    std::stringstream text;
    text << in.rdbuf();
    PlayerData data;
    std::string error;
    if (!in || !PlayerDataJson::Read(text.str(), data, error))
        return json.string() + ": " + (error.empty() ? "unreadable" : error);
    std::filesystem::create_directories(dataDir);
    if (!engine::WriteFileAtomically(dataDir / "gameData.data", PlayerDataNrbf::Serialize(data), {}, error))
        return error;
    return "";
}

}  // namespace rendertest
