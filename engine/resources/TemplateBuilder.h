#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/TemplateAsset.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// Makes live objects from parsed files and copies of live objects. The trees it returns are not yet
// in any scene (no lifecycle callbacks have run); SceneRuntime::AttachNew puts them in.
class TemplateBuilder {
public:
    // One tree per root of the asset, every component created and configured and every reference
    // resolved. `rootActive` overrides the active flag of the roots.
    static std::vector<std::shared_ptr<GameObject>> Build(const std::shared_ptr<const TemplateAsset>& asset,
                                                          std::optional<bool> rootActive);
    // A copy of a live object and its children (destroyed ones left out). Components are made by
    // their registered types; members bound as fields keep their current values, references into
    // the copied tree point into the copy. A component of a type that was never registered cannot
    // be copied: it is left out with a logged error.
    static std::shared_ptr<GameObject> Copy(const GameObject& original, const ComponentRegistry& registry);

private:
    struct BuildState;
    struct CopyState;
    static std::shared_ptr<GameObject> BuildNode(const TemplateNode& node, BuildState& state);
    static std::shared_ptr<GameObject> CopyNode(const GameObject& from, CopyState& state);
    static void AddChild(GameObject& parent, std::shared_ptr<GameObject> child);
};

}  // namespace engine
