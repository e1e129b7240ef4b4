/*
 * Looks objects up in a scene by name or slash-separated path: the first part is matched against
 * the scene's own roots and the remainder is handed to the matching root.
 */
#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Roots may share a name, so a miss below one of them moves on to the next.
    for (const auto& root : roots_) {
        if (root->destroyed() || root->name() != rootName)
            continue;
        GameObject* found = rest.empty() ? root.get() : root->Find(rest);
        if (found && (includeInactive || found->activeInHierarchy()))
            return found;
    }
    return nullptr;
}

}  // namespace engine
