#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

class ComponentRegistry;
class Prefab;
struct TemplateAsset;

// The game's packaged, read-only assets, addressed by a path relative to the assets folder without
// the file extension ("Config/ParkConfig", "Prefabs/TemplateItem/ReachGold"). Everything found is
// cached for the engine's lifetime; a miss is not, so the next request looks again. Paths that
// would leave the assets folder (absolute, or with a ".." part) are refused as misses, with a
// logged error. Main thread only.
class ResourceStore {
public:
    ResourceStore(std::filesystem::path root, const ComponentRegistry& registry);
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // The text of the first of <path>.txt, <path>.json, <path>.csv that exists, without a leading
    // UTF-8 byte-order mark.
    std::optional<std::string> LoadText(std::string_view path);
    // An object template from <path>.json, e.g. LoadPrefab("Prefabs/TemplateItem/ReachGold"); the
    // same object on every request. Throws TemplateError when the file exists but is unusable.
    std::shared_ptr<Prefab> LoadPrefab(std::string_view path);
    // The scene file Scenes/<name>.json. Throws TemplateError when it exists but is unusable.
    std::shared_ptr<const TemplateAsset> LoadScene(std::string_view name);
    // The file of <path> with the first of `extensions` that exists (for sprites, sounds, fonts).
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;

    // An object of type T kept for the store's lifetime under `key` (one per type and key): assets
    // read from text that are shared by everyone (materials, animation clips) and settings the
    // whole engine shares. `make` runs on the first request; a null result is not kept, so the next
    // request makes it again.
    template <class T>
    std::shared_ptr<T> Cached(std::string_view key, const std::function<std::shared_ptr<T>()>& make) {
        auto id = std::make_pair(std::type_index(typeid(T)), std::string(key));
        if (auto it = cached_.find(id); it != cached_.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> made = make();
        if (made)
            cached_.emplace(std::move(id), std::const_pointer_cast<std::remove_const_t<T>>(made));
        return made;
    }

    // Whether a path may be used: relative, no ".." parts, no empty path.
    static bool IsSafePath(std::string_view path);

private:
    std::optional<std::string> ReadFile(const std::filesystem::path& file) const;

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> prefabs_;
    std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>> scenes_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cached_;
};

}  // namespace engine
