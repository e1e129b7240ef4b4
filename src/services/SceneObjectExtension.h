#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Helpers for scene objects.
class SceneObjectExtension {
public:
    // The object's component of type T, added first when it has none.
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& obj) {
        if (T* existing = obj.GetComponent<T>())
            return *existing;
        return obj.AddComponent<T>();
    }

    // Destroys every child, from the last to the first (they go at the end of the frame).
    static void ClearChildren(engine::Transform& transParent);
    // Local position to (0, 0, 0).
    static void ResetLocalPos(engine::Transform& transTarget);
};
