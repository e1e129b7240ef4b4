#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ResourceStore;

// A sprite: its PNG file, its size in pixels (read from the file's header) and its slicing border
// (left, bottom, right, top in pixels) from an optional JSON file beside it, {"border": [l, b, r, t]}.
class SpriteAsset {
public:
    // The sprite at a resource path ("Sprite/Icon/icon_gold" -> Sprite/Icon/icon_gold.png), the
    // same object for every request to the same store; nullptr (with a logged error) when the PNG
    // is missing or unreadable, or the border file is malformed.
    static std::shared_ptr<const SpriteAsset> Load(ResourceStore& store, std::string_view path);
    // The same through the current engine's resource store.
    static std::shared_ptr<const SpriteAsset> Load(std::string_view path);

    SpriteAsset(std::string path, std::filesystem::path file, glm::ivec2 size, glm::vec4 border);

    const std::string& path() const { return path_; }  // resource path, without extension
    const std::filesystem::path& file() const { return file_; }
    glm::ivec2 size() const { return size_; }
    glm::vec4 border() const { return border_; }  // left, bottom, right, top
    bool hasBorder() const { return border_ != glm::vec4(0.0f); }

private:
    std::string path_;
    std::filesystem::path file_;
    glm::ivec2 size_;
    glm::vec4 border_;
};

}  // namespace engine
