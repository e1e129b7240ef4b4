#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A loaded scene: a name and its root objects, which it owns.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the build list, or -1 for a scene made in code.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    const std::vector<std::shared_ptr<GameObject>>& rootObjects() const { return roots_; }
    // A root object by name, or an object by path from a root ("UIRoot/Canvas"); skips destroyed ones.
    GameObject* Find(std::string_view path, bool includeInactive = true) const;

private:
    friend class GameObject;
    friend class SceneRuntime;

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
