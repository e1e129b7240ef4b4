/*
 * Reads the scene list and checks it before anyone sees it. Load fetches the text and hands it to
 * Parse; if either step fails it logs the reason and returns a built-in list, so index 0 is the
 * main scene in every case.
 */
#include "core/SceneList.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/AppStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

bool SceneList::Parse(std::string_view text, std::vector<std::string>& out, std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested on
    // the next line.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = "not a JSON array of scene names";
        return false;
    }
    // Names are gathered in a local list so that `out` stays untouched when a later entry is
    // refused.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& entry : json) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            error = "every entry must be a scene name";
            return false;
        }
        if (!seen.insert(entry.get<std::string>()).second) {
            error = "scene \"" + entry.get<std::string>() + "\" is listed twice";
            return false;
        }
        names.push_back(entry.get<std::string>());
    }
    // The empty test must come first, since front() needs an element; an empty array therefore
    // gets this message too.
    if (names.empty() || names.front() != kMainScene) {
        error = "the main scene \"" + std::string(kMainScene) + "\" must come first";
        return false;
    }
    out = std::move(names);
    return true;
}

std::vector<std::string> SceneList::Load() {
    const std::vector<std::string> fallback{std::string(kMainScene), AppStart::kLogoScene};
    auto text = engine::Engine::Current().resources().LoadText(kAssetPath);
    if (!text) {
        engine::Log::Error(std::string(kAssetPath) +
                           ": scene list not found; using the main and logo scenes");
        return fallback;
    }
    std::vector<std::string> names;
    std::string error;
    if (!Parse(*text, names, error)) {
        engine::Log::Error(std::string(kAssetPath) + ": " + error + "; using the main and logo scenes");
        return fallback;
    }
    return names;
}
