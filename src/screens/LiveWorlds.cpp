/*
 * Searches the scenes for the GameMgr and remembers it through a weak pointer, which does not keep
 * it alive: once it has expired or been destroyed, the next call searches again.
 */
#include "screens/LiveWorlds.h"

#include <memory>

#include "core/GameMgr.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

GameMgr* LiveWorlds() {
    static std::weak_ptr<engine::Component> cached;
    if (auto live = cached.lock(); live && !live->destroyed())
        return static_cast<GameMgr*>(live.get());
    if (!engine::Engine::HasCurrent())
        return nullptr;
    GameMgr* found = engine::FindObjectOfType<GameMgr>(engine::Engine::Current().scenes(), true);
    if (found != nullptr)
        cached = found->weak_from_this();
    return found;
}
