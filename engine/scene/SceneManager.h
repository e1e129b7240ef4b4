#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Engine;
class GameObject;
struct TemplateAsset;

enum class LoadSceneMode { Single, Additive };

// The loaded scenes, the build list and scene loading. A scene file is assets/Scenes/<name>.json
// (read through the resource store). A load is checked and parsed when it is requested; the scene's
// objects are created, and the callback called, at the start of a later frame (never inside the
// call), before that frame's Start calls. Single unloads every other scene first and makes the new
// scene the active one; Additive keeps the others and only makes the new scene active when there
// was none.
class SceneManager {
public:
    using LoadedCallback = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scenes the game may load by name or index; index 0 is the main scene.
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }

    // False (and a logged error) when the scene is not in the build list or its file is missing or
    // broken; the callback is then never called.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single,
                   LoadedCallback onLoaded = {});
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single, LoadedCallback onLoaded = {});
    // True while a requested load has not completed.
    bool loading() const { return !pending_.empty(); }
    // Why the first load that failed did (naming the scene and its file); empty while none has.
    const std::string& loadFailure() const { return loadFailure_; }

    // An empty scene made in code (tests and tools build their objects into it); loaded at once.
    // It becomes the active scene when there is none.
    Scene& CreateScene(std::string name);
    // Destroys a scene's objects like Destroy does (they stop at once, OnDisable and OnDestroy run
    // at the end of the frame) and removes the scene then. The next loaded scene becomes active.
    void UnloadScene(Scene& scene);

    // The scene that GameObject::Create and Instantiate without a parent put objects into; a scene
    // named "Untitled" is made when none is loaded.
    Scene& activeScene();
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    size_t sceneCount() const { return scenes_.size(); }
    Scene& GetSceneAt(size_t index) const { return *scenes_.at(index); }

    // The first object with this name (or path from a root, "UIRoot/Canvas") across the loaded
    // scenes, in load order; Find skips inactive objects, FindIncludingInactive does not.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    // Visits the objects of the loaded scenes depth first in hierarchy order (skipping destroyed
    // ones, and inactive ones unless includeInactive) until `visit` returns true; returns that object.
    GameObject* FirstObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;

    // Frame loop: completes the loads requested before the current frame.
    void CompletePendingLoads(uint64_t frame);
    // End of frame: removes the unloaded scenes whose objects are gone.
    void RemoveEmptyUnloadedScenes();
    // Engine shutdown: destroys every scene now.
    void UnloadAll();

private:
    struct PendingLoad {
        std::string name;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<const TemplateAsset> contents;
        LoadedCallback onLoaded;
        uint64_t requestedInFrame;
    };

    std::optional<int> BuildIndexOf(std::string_view name) const;
    bool Request(std::string name, int buildIndex, LoadSceneMode mode, LoadedCallback onLoaded);
    void Complete(PendingLoad& load);
    void RemoveScene(Scene& scene);

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> pending_;
    std::string loadFailure_;
    bool Fail(std::string reason);
    std::vector<Scene*> unloading_;
};

// The first live component of type T in the loaded scenes (active objects and enabled components
// unless includeInactive), in hierarchy order.
template <class T>
T* FindObjectOfType(SceneManager& scenes, bool includeInactive = false);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindObjectOfType(SceneManager& scenes, bool includeInactive) {
    T* found = nullptr;
    scenes.FirstObject(
        [&](GameObject& object) {
            for (const auto& c : object.components()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && !c->destroyed() && (includeInactive || c->enabled())) {
                    found = t;
                    return true;
                }
            }
            return false;
        },
        includeInactive);
    return found;
}

}  // namespace engine
