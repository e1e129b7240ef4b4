#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "base/SceneSingleton.h"
#include "services/ResouceType.h"
#include "services/SceneObjectPool.h"
#include "services/Sprite.h"

namespace engine {
class Prefab;
}

// Loads object templates ("Prefabs/<kind>/<name>") and sprites ("Sprite/<kind>/<name>") from the
// packaged resources, keeps what it found for the rest of the run (a miss is tried again on the next
// request), makes scene objects from templates and keeps one pool of reusable copies per template name.
class ResMgr : public SceneSingleton<ResMgr> {
public:
    struct TemplateContainer {
        std::map<std::string, std::shared_ptr<engine::Prefab>, std::less<>> mGameObjs;
        std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> mSprites;
    };

    std::array<TemplateContainer, static_cast<size_t>(ResouceType::Count)> templatePool;
    std::map<std::string, std::unique_ptr<SceneObjectPool>, std::less<>> mDicTemplatePool;

    std::shared_ptr<engine::Prefab> GetResource(const std::string& templateName, ResouceType type);
    std::shared_ptr<const Sprite> GetSpriteResource(const std::string& spriteName, ResouceType type);

    // A new copy that belongs to no pool, at the parent's origin; nullptr (and a log line) when the
    // template is missing.
    engine::GameObject* GetResourceInstantiate(const std::string& templateName, engine::GameObject* parent,
                                               ResouceType type);
    // A copy from the template's pool; nullptr when the template is missing.
    engine::GameObject* GetInstantiateFromPool(const std::string& templateName, engine::GameObject* parent,
                                               ResouceType type);
    // The pool of the template's name is made on its first request, with that request's parent as
    // the place where its copies are created.
    engine::GameObject& GetTemplateInstantiate(const std::shared_ptr<engine::Prefab>& objTemplate,
                                               engine::GameObject* parent);
    // Back to the pool of the object's name; an object no pool knows stays as it is.
    void RecycleObj(engine::GameObject& obj);
};
