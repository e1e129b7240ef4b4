/*
 * Creates live objects from a template asset or by copying an existing object. Both paths build a
 * detached tree first, then PlaceNew attaches it to a scene.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRuntime.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

GameObject& PlaceNew(std::shared_ptr<GameObject> object, GameObject* parent, Engine& engine) {
    GameObject& ref = *object;
    // A parent that is in no scene is ignored, and the object goes into the active scene without a
    // parent.
    const bool parentLive = parent && parent->scene();
    Scene& scene = parentLive ? *parent->scene() : engine.scenes().activeScene();
    SceneRuntime::AttachNew(std::move(object), parentLive ? parent : nullptr, scene);
    return ref;
}

}  // namespace

Prefab::Prefab(std::shared_ptr<const TemplateAsset> asset)
    : asset_(std::move(asset)), active_(root().active) {}

GameObject& Prefab::Instantiate(GameObject* parent) const {
    auto roots = TemplateBuilder::Build(asset_, active_);
    return PlaceNew(std::move(roots.front()), parent, Engine::Current());
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    // An original outside any scene has no engine to offer, so the current one is used.
    Engine& engine = original.scene() ? original.scene()->engine() : Engine::Current();
    return PlaceNew(TemplateBuilder::Copy(original, engine.registry()), parent, engine);
}

}  // namespace engine
