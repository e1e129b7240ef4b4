/*
 * Reads the build switches from JSON text into one process-wide object. Load resets that object,
 * fetches the asset's text and gives it to FromJson, which finds the member for each key through
 * FieldByName. The result is copied out only once the whole text is accepted, so a bad key late in
 * the file cannot leave some switches changed.
 */
#include "base/GameSetting.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace {

constexpr std::string_view kAssetPath = "Settings/GameSetting";

// The pointer aims into `setting` and is valid only as long as that object. A new switch needs a
// branch here, or files that name it are refused.
bool* FieldByName(GameSetting& setting, std::string_view name) {
    if (name == "bShowGuide")
        return &setting.bShowGuide;
    if (name == "bUseLocalTime")
        return &setting.bUseLocalTime;
    if (name == "bGMTest")
        return &setting.bGMTest;
    if (name == "bClearDataWhenStart")
        return &setting.bClearDataWhenStart;
    if (name == "bUnlokAllCar")
        return &setting.bUnlokAllCar;
    if (name == "bOversea")
        return &setting.bOversea;
    return nullptr;
}

}  // namespace

bool GameSetting::FromJson(std::string_view text, GameSetting& out, std::string& error) {
    // The final false turns exceptions off: a syntax error gives a discarded value, which the next
    // test catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    GameSetting parsed;
    for (const auto& [name, value] : json.items()) {
        bool* field = FieldByName(parsed, name);
        if (field == nullptr) {
            error = "unknown switch \"" + name + "\"";
            return false;
        }
        if (!value.is_boolean()) {
            error = "switch \"" + name + "\" is not true or false";
            return false;
        }
        *field = value.get<bool>();
    }
    out = parsed;
    return true;
}

GameSetting& GameSetting::Current() {
    static GameSetting current;
    return current;
}

bool GameSetting::Load() {
    // Reset before anything can fail, so a second Load does not keep switches from the first.
    Current() = GameSetting{};
    auto text = engine::Engine::Current().resources().LoadText(kAssetPath);
    if (!text) {
        engine::Log::Error(std::string(kAssetPath) + ": build switches not found; using the defaults");
        return false;
    }
    std::string error;
    if (!FromJson(*text, Current(), error)) {
        engine::Log::Error(std::string(kAssetPath) + ": " + error + "; using the defaults");
        return false;
    }
    return true;
}
