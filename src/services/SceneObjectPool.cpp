/*
 * Hands out copies of a template, taking the most recently recycled one first and instantiating
 * only when no idle copy is left. The stack and the root are weak references, so the pool keeps no
 * scene object alive and has to check each one before use.
 */
#include "services/SceneObjectPool.h"

#include <algorithm>
#include <utility>

#include "engine/resources/Prefab.h"

SceneObjectPool::SceneObjectPool(std::shared_ptr<engine::Prefab> inTemp, engine::GameObject* inRoot)
    : mTemp(std::move(inTemp)) {
    // Without a root mRoot stays empty, and CreateObj then passes nullptr as the parent.
    if (inRoot != nullptr)
        mRoot = inRoot->weak_from_this();
    mTemp->SetActive(false);
}

engine::GameObject& SceneObjectPool::GetPool(engine::GameObject* parent) {
    engine::GameObject* obj = nullptr;
    while (obj == nullptr && !m_ItemStack.empty()) {
        std::shared_ptr<engine::GameObject> idle = m_ItemStack.back().lock();
        m_ItemStack.pop_back();
        if (idle && !idle->destroyed())
            obj = idle.get();
    }
    if (obj == nullptr)
        obj = &CreateObj();
    obj->SetActive(true);
    // With no parent given, a reused copy stays under the parent it had when recycled.
    if (parent != nullptr)
        obj->SetParent(parent);
    return *obj;
}

engine::GameObject& SceneObjectPool::CreateObj() {
    // A root destroyed with its scene leaves new copies at the root of the active scene.
    std::shared_ptr<engine::GameObject> root = mRoot.lock();
    return mTemp->Instantiate(root && !root->destroyed() ? root.get() : nullptr);
}

void SceneObjectPool::Recycle(engine::GameObject& obj) {
    // A second entry for the same object would let GetPool hand it to two callers.
    if (obj.destroyed() || IsWaiting(obj))
        return;
    obj.SetActive(false);
    m_ItemStack.push_back(obj.weak_from_this());
}

bool SceneObjectPool::IsWaiting(const engine::GameObject& obj) const {
    return std::any_of(m_ItemStack.begin(), m_ItemStack.end(),
                       [&](const engine::GameObjectRef& idle) { return idle.lock().get() == &obj; });
}
