/*
 * Keeps the loaded scenes in load order and carries a load from its request to a later frame.
 * LoadScene checks the build list, Request reads the file and queues the parsed contents, and
 * CompletePendingLoads hands due entries to Complete, which builds the objects. Unloading has two
 * steps as well: UnloadScene destroys the roots and notes the scene in unloading_, and
 * RemoveEmptyUnloadedScenes frees it once no root is left. active_ and unloading_ hold plain
 * pointers to scenes that scenes_ owns, so a scene has to leave through RemoveScene, which clears
 * both.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRuntime.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/TemplateAsset.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateError.h"

namespace engine {
namespace {

// Tests an object before its children, so a parent wins over a matching descendant. An object that
// is skipped takes its whole subtree with it.
GameObject* FirstInTree(GameObject& object, const std::function<bool(GameObject&)>& visit,
                        bool includeInactive) {
    if (object.destroyed() || (!includeInactive && !object.activeInHierarchy()))
        return nullptr;
    if (visit(object))
        return &object;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (GameObject* found = FirstInTree(*object.GetChild(i), visit, includeInactive))
            return found;
    return nullptr;
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

std::optional<int> SceneManager::BuildIndexOf(std::string_view name) const {
    // With duplicate names in the list the first position is the one found.
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it == buildList_.end())
        return std::nullopt;
    return static_cast<int>(it - buildList_.begin());
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode, LoadedCallback onLoaded) {
    const std::optional<int> index = BuildIndexOf(name);
    if (!index) {
        return Fail("scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
    }
    return Request(std::string(name), *index, mode, std::move(onLoaded));
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode, LoadedCallback onLoaded) {
    // The size is cast to int so that the comparison stays signed. With three names 0 to 2 pass,
    // and an empty list refuses every index.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        return Fail("scene number " + std::to_string(buildIndex) + " cannot be loaded: the build list has " +
                    std::to_string(buildList_.size()));
    }
    return Request(buildList_[buildIndex], buildIndex, mode, std::move(onLoaded));
}

// Reads the file now, so that a missing or broken one is reported to the caller and not frames
// later. The queue entry shares ownership of the parsed contents, which keeps them alive until
// Complete.
bool SceneManager::Request(std::string name, int buildIndex, LoadSceneMode mode, LoadedCallback onLoaded) {
    std::shared_ptr<const TemplateAsset> contents;
    try {
        contents = engine_.resources().LoadScene(name);
    } catch (const TemplateError& e) {
        return Fail(std::string("scene '") + name + "' cannot be loaded: " + e.what());
    }
    if (!contents) {
        return Fail("scene '" + name + "' cannot be loaded: no file Scenes/" + name + ".json");
    }
    pending_.push_back({std::move(name), buildIndex, mode, std::move(contents), std::move(onLoaded),
                        engine_.time().frameCount()});
    return true;
}

bool SceneManager::Fail(std::string reason) {
    Log::Error(reason);
    // Keeps the first reason, since later failures are often consequences of it. The log call
    // comes before this because the move empties `reason`.
    if (loadFailure_.empty())
        loadFailure_ = std::move(reason);
    return false;
}

void SceneManager::CompletePendingLoads(uint64_t frame) {
    // Loads requested during this frame's earlier steps wait for the next one.
    std::vector<PendingLoad> due;
    // A stable partition keeps the order of the requests. In frame 5 an entry from frame 4 is due,
    // while one made in frame 5 stays queued.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [frame](const PendingLoad& load) {
        return load.requestedInFrame < frame;
    });
    std::move(pending_.begin(), split, std::back_inserter(due));
    // The due entries leave pending_ before the first Complete, because a callback may call
    // LoadScene and so push to pending_ while this loop runs.
    pending_.erase(pending_.begin(), split);
    for (PendingLoad& load : due)
        Complete(load);
}

void SceneManager::Complete(PendingLoad& load) {
    // Collected before the new scene is added, so that the new one is not among those torn down.
    std::vector<Scene*> old;
    if (load.mode == LoadSceneMode::Single)
        for (const auto& s : scenes_)
            old.push_back(s.get());
    scenes_.push_back(std::make_unique<Scene>(engine_, load.name, load.buildIndex));
    Scene& scene = *scenes_.back();
    if (load.mode == LoadSceneMode::Single || !active_)
        active_ = &scene;
    if (load.mode == LoadSceneMode::Single)
        engine_.time().MarkLevelLoaded();
    // The new scene is active while the old ones go, so that objects their callbacks make land in
    // it (a scene about to be freed must not take in live objects), newest scene first.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        // Held by value, so that the loop does not walk the scene's own list while Teardown takes
        // objects out of it.
        const auto roots = (*it)->rootObjects();
        for (const auto& root : roots)
            SceneRuntime::Teardown(*root);
        RemoveScene(**it);
    }
    // Built after the old scenes are gone, so in Single mode the new objects don't meet the old
    // ones.
    for (auto& root : TemplateBuilder::Build(load.contents, std::nullopt))
        SceneRuntime::AttachNew(std::move(root), nullptr, scene);
    if (load.onLoaded) {
        // A callback that throws a standard exception costs only a log entry: the scene stays
        // loaded, and the other loads due in this frame still complete.
        try {
            load.onLoaded(scene);
        } catch (const std::exception& e) {
            Log::Error("the completion of loading scene '" + load.name + "' failed: " + e.what());
        }
    }
}

Scene& SceneManager::CreateScene(std::string name) {
    // -1 marks a scene that has no place in the build list.
    scenes_.push_back(std::make_unique<Scene>(engine_, std::move(name), -1));
    if (!active_)
        active_ = scenes_.back().get();
    // The reference survives growth of scenes_, which moves the owning pointers and not the
    // scenes. It ends when RemoveScene frees the scene.
    return *scenes_.back();
}

void SceneManager::UnloadScene(Scene& scene) {
    // A second call for the same scene does nothing, so it can't be listed twice.
    if (std::find(unloading_.begin(), unloading_.end(), &scene) != unloading_.end())
        return;
    unloading_.push_back(&scene);
    const auto roots = scene.rootObjects();
    for (const auto& root : roots)
        Destroy(*root);
    // The earliest loaded scene that isn't being unloaded takes over. With A, B and C loaded, B
    // already unloading and A active, unloading A picks C. If none is left active_ stays null, and
    // activeScene makes a scene on demand.
    if (active_ == &scene) {
        active_ = nullptr;
        for (const auto& other : scenes_)
            if (std::find(unloading_.begin(), unloading_.end(), other.get()) == unloading_.end()) {
                active_ = other.get();
                break;
            }
    }
}

void SceneManager::RemoveEmptyUnloadedScenes() {
    for (size_t i = 0; i < unloading_.size();) {
        Scene* scene = unloading_[i];
        if (scene->rootObjects().empty()) {
            // RemoveScene erases this entry of unloading_, so the next one slides into position i
            // and i must not advance.
            RemoveScene(*scene);
        } else {
            ++i;
        }
    }
}

void SceneManager::RemoveScene(Scene& scene) {
    unloading_.erase(std::remove(unloading_.begin(), unloading_.end(), &scene), unloading_.end());
    if (active_ == &scene)
        active_ = nullptr;
    // Frees the scene, so this comes last and `scene` must not be used afterwards.
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
        scenes_.end());
}

void SceneManager::UnloadAll() {
    pending_.clear();
    // Tears down the newest scene first and looks at scenes_ afresh each round, so a scene created
    // during a teardown is removed too.
    while (!scenes_.empty()) {
        Scene& scene = *scenes_.back();
        const auto roots = scene.rootObjects();
        for (const auto& root : roots)
            SceneRuntime::Teardown(*root);
        RemoveScene(scene);
    }
}

Scene& SceneManager::activeScene() {
    if (!active_)
        active_ = &CreateScene("Untitled");
    return *active_;
}

void SceneManager::SetActiveScene(Scene& scene) {
    // Stored as a plain pointer, so the scene must be one this manager owns; otherwise nothing
    // would clear it when the scene dies.
    active_ = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    // With equal names the earliest loaded scene wins. Scenes waiting to be removed are still
    // searched.
    for (const auto& scene : scenes_)
        if (scene->name() == name)
            return scene.get();
    return nullptr;
}

GameObject* SceneManager::FirstObject(const std::function<bool(GameObject&)>& visit,
                                      bool includeInactive) const {
    for (const auto& scene : scenes_) {
        const auto roots = scene->rootObjects();
        for (const auto& root : roots)
            if (GameObject* found = FirstInTree(*root, visit, includeInactive))
                return found;
    }
    return nullptr;
}

namespace {

GameObject* FindByName(const SceneManager& scenes, const std::vector<std::unique_ptr<Scene>>& loaded,
                       std::string_view name, bool includeInactive) {
    // One leading slash is dropped before the kind of search is chosen: "/UIRoot" becomes a search
    // by name at any depth, while "/UIRoot/Canvas" still holds a slash and is looked up as a path
    // in each scene.
    if (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (name.find('/') != std::string_view::npos) {
        for (const auto& scene : loaded)
            if (GameObject* found = scene->Find(name, includeInactive))
                return found;
        return nullptr;
    }
    return scenes.FirstObject([name](GameObject& o) { return o.name() == name; }, includeInactive);
}

}  // namespace

GameObject* SceneManager::Find(std::string_view name) const {
    return FindByName(*this, scenes_, name, false);
}

GameObject* SceneManager::FindIncludingInactive(std::string_view name) const {
    return FindByName(*this, scenes_, name, true);
}

}  // namespace engine
