#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Prefab;
}

// Reusable copies of one template. Idle copies are inactive and wait in a stack; a copy keeps its
// parent and transform while it waits.
class SceneObjectPool {
public:
    // Switches the template off, so that every copy is created inactive.
    SceneObjectPool(std::shared_ptr<engine::Prefab> inTemp, engine::GameObject* inRoot);

    // An idle copy that still exists (copies destroyed meanwhile are dropped), or a new one; it is
    // activated and, when parent is given, moved under parent.
    engine::GameObject& GetPool(engine::GameObject* parent);
    // A new inactive copy under the pool's root, named exactly as the template.
    engine::GameObject& CreateObj();
    // Deactivates the object and keeps it for reuse; an object already waiting is left alone.
    void Recycle(engine::GameObject& obj);

    size_t idleCount() const { return m_ItemStack.size(); }

private:
    bool IsWaiting(const engine::GameObject& obj) const;

    std::vector<engine::GameObjectRef> m_ItemStack;
    std::shared_ptr<engine::Prefab> mTemp;
    engine::GameObjectRef mRoot;
};
