/*
 * Builds a resource path from kind and name, loads the template or sprite behind it once, and
 * makes scene objects from templates. Both calls that take a template name and give back an object
 * go through GetResource, so they share its cache. Pooled copies are tied to their pool by name
 * alone: the pool is stored under the template's name and RecycleObj searches by the object's
 * name, so renaming a pooled copy cuts it off from its pool.
 */
#include "services/ResMgr.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceStore.h"

namespace {

std::string PathOf(std::string_view folder, ResouceType type, const std::string& name) {
    return std::string(folder) + "/" + std::string(ResouceTypeName(type)) + "/" + name;
}

// Count is one past the last container, so at() throws std::out_of_range for it instead of reading
// beyond the array.
ResMgr::TemplateContainer& ContainerOf(ResMgr& mgr, ResouceType type) {
    return mgr.templatePool.at(static_cast<size_t>(type));
}

}  // namespace

std::shared_ptr<engine::Prefab> ResMgr::GetResource(const std::string& templateName, ResouceType type) {
    auto& cache = ContainerOf(*this, type).mGameObjs;
    if (auto it = cache.find(templateName); it != cache.end())
        return it->second;
    std::shared_ptr<engine::Prefab> loaded;
    // A load that throws is logged and then counts as a miss, so callers only have to check for
    // nullptr.
    try {
        loaded = engine::Engine::Current().resources().LoadPrefab(PathOf("Prefabs", type, templateName));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    // A cached nullptr would be found by the lookup above and block every later attempt.
    if (loaded)
        cache.emplace(templateName, loaded);
    return loaded;
}

std::shared_ptr<const Sprite> ResMgr::GetSpriteResource(const std::string& spriteName, ResouceType type) {
    auto& cache = ContainerOf(*this, type).mSprites;
    if (auto it = cache.find(spriteName); it != cache.end())
        return it->second;
    std::string path = PathOf("Sprite", type, spriteName);
    auto file = engine::Engine::Current().resources().Locate(path, {".png"});
    if (!file)
        return nullptr;
    // path is moved away here, so Locate has to come first.
    auto sprite = std::make_shared<const Sprite>(Sprite{std::move(path), *file});
    cache.emplace(spriteName, sprite);
    return sprite;
}

engine::GameObject* ResMgr::GetResourceInstantiate(const std::string& templateName,
                                                   engine::GameObject* parent, ResouceType type) {
    auto objTemplate = GetResource(templateName, type);
    if (!objTemplate) {
        engine::Log::Info("没有找到资源：" + templateName);
        return nullptr;
    }
    engine::GameObject& copy = objTemplate->Instantiate(parent);
    // Replaces the local position and rotation the copy came with; its scale is not touched. The
    // quaternion is given as w, x, y, z, so this is no rotation.
    copy.transform().SetLocalPosition(glm::vec3(0.0f));
    copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &copy;
}

engine::GameObject* ResMgr::GetInstantiateFromPool(const std::string& templateName,
                                                   engine::GameObject* parent, ResouceType type) {
    auto objTemplate = GetResource(templateName, type);
    return objTemplate ? &GetTemplateInstantiate(objTemplate, parent) : nullptr;
}

engine::GameObject& ResMgr::GetTemplateInstantiate(const std::shared_ptr<engine::Prefab>& objTemplate,
                                                   engine::GameObject* parent) {
    // The parent reaches the constructor only when the pool is new; later it only decides where
    // GetPool moves the copy.
    auto it = mDicTemplatePool.find(objTemplate->name());
    if (it == mDicTemplatePool.end())
        it = mDicTemplatePool
                 .emplace(objTemplate->name(), std::make_unique<SceneObjectPool>(objTemplate, parent))
                 .first;
    return it->second->GetPool(parent);
}

void ResMgr::RecycleObj(engine::GameObject& obj) {
    if (auto it = mDicTemplatePool.find(obj.name()); it != mDicTemplatePool.end())
        it->second->Recycle(obj);
}
