/*
 * Loads sprite descriptions: it finds the PNG, reads its size and the optional border beside it,
 * and shares the result through a cache keyed by file. The cache holds weak pointers, so a sprite
 * lives only as long as its users keep it. A failure is logged and returns nullptr, and the next
 * request tries again.
 */
#include "engine/ui/SpriteAsset.h"

#include <stb_image.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateParser.h"

namespace engine {

namespace {

// Loaded sprites by file, for as long as anyone holds them.
std::map<std::filesystem::path, std::weak_ptr<const SpriteAsset>>& Cache() {
    static std::map<std::filesystem::path, std::weak_ptr<const SpriteAsset>> cache;
    return cache;
}

// The slicing border from the JSON file beside the PNG: none when there is no file.
std::optional<glm::vec4> ReadBorder(const std::filesystem::path& png, std::string& error) {
    std::filesystem::path file = png;
    file.replace_extension(".json");
    std::ifstream in(file);
    if (!in)
        return glm::vec4(0.0f);
    // With exceptions off, malformed JSON comes back as a discarded value, which the check below
    // turns into an error.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    const auto border = json.is_object() ? json.find("border") : json.end();
    // The type tests come first, so the iterator is read only when it points at a real entry.
    if (json.is_discarded() || !json.is_object() || border == json.end() || !border->is_array() ||
        border->size() != 4) {
        error = file.string() + ": expected {\"border\": [left, bottom, right, top]}";
        return std::nullopt;
    }
    glm::vec4 out;
    for (int i = 0; i < 4; ++i) {
        const auto number = ParseFloat((*border)[i]);
        if (!number || *number < 0) {
            error = file.string() + ": the border holds non-negative numbers";
            return std::nullopt;
        }
        out[i] = *number;
    }
    return out;
}

}  // namespace

SpriteAsset::SpriteAsset(std::string path, std::filesystem::path file, glm::ivec2 size, glm::vec4 border)
    : path_(std::move(path)), file_(std::move(file)), size_(size), border_(border) {}

std::shared_ptr<const SpriteAsset> SpriteAsset::Load(ResourceStore& store, std::string_view path) {
    auto file = store.Locate(path, {".png"});
    if (!file) {
        Log::Error("no sprite " + std::string(path));
        return nullptr;
    }
    auto& cache = Cache();
    // A first request creates an empty entry here; lock() then gives null, as it does once the
    // last holder is gone, and loading goes on.
    if (auto cached = cache[*file].lock())
        return cached;
    int width = 0, height = 0, channels = 0;
    // Reads the size and channel count without decoding the pixels.
    if (!stbi_info(file->c_str(), &width, &height, &channels)) {
        Log::Error("cannot read the sprite " + file->string());
        return nullptr;
    }
    std::string error;
    auto border = ReadBorder(*file, error);
    if (!border) {
        Log::Error(error);
        return nullptr;
    }
    auto sprite = std::make_shared<const SpriteAsset>(std::string(path), *file, glm::ivec2(width, height), *border);
    cache[*file] = sprite;
    return sprite;
}

std::shared_ptr<const SpriteAsset> SpriteAsset::Load(std::string_view path) {
    return Load(Engine::Current().resources(), path);
}

}  // namespace engine
