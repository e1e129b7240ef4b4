/*
 * Reads materials from JSON and shares them through the resource store. Parse is strict and throws
 * on the first problem; Load turns a missing file or a throw into a logged error and a null
 * result, so callers must check for null.
 */
#include "engine/world/Material.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateParser.h"

namespace engine {

Material Material::Parse(std::string_view text, std::string name) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so is refused by the check below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object())
        throw std::invalid_argument("expected a JSON object");
    Material out;
    out.name = std::move(name);
    for (const auto& [key, value] : j.items()) {
        if (key == "color") {
            auto colour = ParseColour(value);
            if (!colour)
                throw std::invalid_argument("\"color\": expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
            out.color = *colour;
        } else if (key == "lit" || key == "transparent") {
            if (!value.is_boolean())
                throw std::invalid_argument("\"" + key + "\": expected true or false");
            (key == "lit" ? out.lit : out.transparent) = value.get<bool>();
        } else {
            // A misspelt key fails the whole material instead of quietly leaving a default in
            // place.
            throw std::invalid_argument("unknown key \"" + key + "\"");
        }
    }
    return out;
}

std::shared_ptr<Material> Material::Load(ResourceStore& store, std::string_view path) {
    return store.Cached<Material>(path, [&store, path]() -> std::shared_ptr<Material> {
        auto text = store.LoadText(path);
        if (!text) {
            Log::Error("material \"" + std::string(path) + "\" not found");
            return nullptr;
        }
        try {
            // The path doubles as the material's name.
            return std::make_shared<Material>(Parse(*text, std::string(path)));
        } catch (const std::exception& e) {
            Log::Error("material \"" + std::string(path) + "\": " + e.what());
            return nullptr;
        }
    });
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    return Load(Engine::Current().resources(), path);
}

}  // namespace engine
