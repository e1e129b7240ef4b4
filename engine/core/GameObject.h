#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, an active flag, a transform, ordered children and components.
// Owned by its parent (or by its scene when it is a root); everyone else holds a GameObjectRef.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Use Create / Instantiate; the constructor is public only for make_shared.
    GameObject(std::string name, bool rectTransform);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new object at the root of the active scene (or under `parent`), active, created at once.
    static GameObject& Create(std::string name, GameObject* parent = nullptr, bool rectTransform = false);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() const { return *transform_; }
    // The RectTransform of a UI object, or nullptr for a 3D object.
    class RectTransform* rectTransform() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the scene root), keeping its local transform
    // unless worldPositionStays.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // In sibling order; a destroyed child stays listed until the end of the frame.
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    // Moves this object to the end of its parent's children: drawn above its siblings and first in ray casts.
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);  // clamped to the valid range
    int siblingIndex() const;
    bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself too
    // A descendant by path of names separated by '/', e.g. "Top/Gold/Text"; nullptr if none.
    // Inactive children are found; destroyed ones are not.
    GameObject* Find(std::string_view path) const;
    // The path of names from the scene root down to this object, e.g. "UIRoot/Canvas/Top".
    std::string path() const;

    Scene* scene() const { return scene_; }
    // Destroyed objects stop updating at once and are removed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                out.push_back(t);
        return out;
    }
    // Searches this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Searches this object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Adds an already-made component (the registry uses this after configuring it). On an object
    // that is active in a loaded scene, Awake and OnEnable run before this returns.
    void Attach(std::shared_ptr<Component> component);

private:
    friend class Engine;
    friend class SceneRuntime;
    friend class Scene;
    friend class Component;
    friend class TemplateBuilder;

    std::string name_;
    std::unique_ptr<Transform> transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // kept up to date by SceneRuntime
    bool destroyed_ = false;
    bool tornDown_ = false;  // OnDisable/OnDestroy ran and the object left its tree
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// A weak handle to a scene object.
using GameObjectRef = std::weak_ptr<GameObject>;

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

// Copies an object and its children under `parent` (nullptr: the root of the active scene); the
// copy keeps the original's name and is created active or inactive as the original is, and its
// components are awoken and enabled before the call returns when the copy is active in the
// hierarchy. Components are copied through the component registry (see ComponentRegistry).
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (auto* t = GetComponent<T>())
        return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy())
        return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
            out.push_back(t);
    for (const auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace engine
