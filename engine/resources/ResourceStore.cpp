/*
 * Turns extensionless asset paths into files under the root folder, reads them whole and keeps the
 * results in one map per kind of asset. Each load looks in its map first, then goes through Locate
 * and ReadFile, and stores its result as the last step. A missing file or a parse exception
 * therefore leaves no entry behind. Templates and scenes share ParseTemplate and differ in its
 * last argument.
 */
#include "engine/resources/ResourceStore.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TemplateParser.h"

namespace engine {

ResourceStore::ResourceStore(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {}

ResourceStore::~ResourceStore() = default;

bool ResourceStore::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    while (!path.empty()) {
        // Both kinds of slash separate parts, so "a\..\b" is caught like "a/../b". Only a whole
        // part equal to ".." counts: "a..b" passes.
        const size_t slash = path.find_first_of("/\\");
        if (path.substr(0, slash) == "..")
            return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

std::optional<std::filesystem::path> ResourceStore::Locate(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    for (std::string_view extension : extensions) {
        std::filesystem::path file = root_ / (std::string(path) + std::string(extension));
        // With an error_code a file system error does not throw; it counts as "not there" and the
        // next extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::ReadFile(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    // An empty file sets the fail bit of `out`, which nobody tests, so it gives an empty string
    // and not nullopt.
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) {
    if (auto it = texts_.find(path); it != texts_.end())
        return it->second;
    auto file = Locate(path, {".txt", ".json", ".csv"});
    if (!file)
        return std::nullopt;
    auto text = ReadFile(*file);
    if (!text)
        return std::nullopt;
    // rfind from position 0 can match only at the start, so the text is not searched further.
    if (text->rfind("\xEF\xBB\xBF", 0) == 0)
        text->erase(0, 3);
    texts_.emplace(std::string(path), *text);
    return text;
}

std::shared_ptr<Prefab> ResourceStore::LoadPrefab(std::string_view path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end())
        return it->second;
    auto file = Locate(path, {".json"});
    if (!file)
        return nullptr;
    auto text = ReadFile(*file);
    if (!text)
        return nullptr;
    auto prefab =
        std::make_shared<Prefab>(ParseTemplate(*text, std::string(path) + ".json", registry_, false));
    prefabs_.emplace(std::string(path), prefab);
    return prefab;
}

std::shared_ptr<const TemplateAsset> ResourceStore::LoadScene(std::string_view name) {
    if (auto it = scenes_.find(name); it != scenes_.end())
        return it->second;
    const std::string path = "Scenes/" + std::string(name);
    auto file = Locate(path, {".json"});
    if (!file)
        return nullptr;
    auto text = ReadFile(*file);
    if (!text)
        return nullptr;
    std::shared_ptr<const TemplateAsset> asset = ParseTemplate(*text, path + ".json", registry_, true);
    scenes_.emplace(std::string(name), asset);
    return asset;
}

}  // namespace engine
