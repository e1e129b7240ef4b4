/*
 * Builds the tree of scene objects, rearranges it and looks things up in it. The list an object
 * sits in, its parent's children_ or its scene's roots_, owns it, while parent_ and scene_ are
 * plain back pointers that have to change together with that list. Create, SetActive, SetParent
 * and Attach finish in SceneRuntime, which updates the cached hierarchy flag and runs component
 * callbacks, so component code may run before they return. Destroy only hands the object or
 * component to the engine's schedule.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {
GameObject::GameObject(std::string name, bool rectTransform)
    : name_(std::move(name)),
      transform_(rectTransform ? std::make_unique<RectTransform>(*this)
                               : std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent, bool rectTransform) {
    auto object = std::make_shared<GameObject>(std::move(name), rectTransform);
    // Taken before the move below empties `object`; from then on the list it was added to keeps it
    // alive.
    GameObject& ref = *object;
    // A parent that is in no scene counts as no parent: the new object becomes a root of the
    // active scene.
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : Engine::Current().scenes().activeScene();
    SceneRuntime::AttachNew(std::move(object), parent && parent->scene_ ? parent : nullptr, scene);
    return ref;
}

RectTransform* GameObject::rectTransform() const {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Set before the refresh, which computes the hierarchy flag from it. Under an inactive parent
    // that flag stays false, so no callbacks run until the parent is shown.
    activeSelf_ = active;
    SceneRuntime::RefreshActivation(*this);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || tornDown_ || !scene_)
        return;
    // IsChildOf is true for the object itself, so this also refuses making an object its own
    // parent. A cycle would make the walks up parent_, such as path(), endless.
    if (parent && (parent->IsChildOf(*this) || !parent->scene_)) {
        Log::Error("cannot move '" + path() + "' under '" + parent->path() + "'");
        return;
    }
    // Read before the move, because the world values depend on the old parent chain.
    const glm::vec3 worldPosition = transform_->position();
    const glm::quat worldRotation = transform_->rotation();
    const glm::vec3 worldScale = transform_->lossyScale();

    Scene& scene = parent ? *parent->scene_ : *scene_;
    // Detaching finds the old list through parent_, so it must run before parent_ changes; `self`
    // keeps the object alive between the two lists.
    std::shared_ptr<GameObject> self = SceneRuntime::DetachFromOwner(*this);
    parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(self));
    transform_->OnParentChanged();
    if (&scene != scene_)
        SceneRuntime::SetScene(*this, &scene);

    if (worldPositionStays) {
        transform_->SetPosition(worldPosition);
        transform_->SetRotation(worldRotation);
        // The parent's scale is divided out axis by axis: world scale 6 under a parent scale of 2
        // gives local scale 3. An axis where the parent's scale is 0 takes the world value as it
        // is.
        const glm::vec3 parentScale = parent ? parent->transform().lossyScale() : glm::vec3(1.0f);
        transform_->SetLocalScale(
            glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Joining a destroyed parent makes the whole moved subtree destroyed, before the refresh could
    // activate any of its components.
    if (parent && parent->destroyed_ && !destroyed_)
        SceneRuntime::MarkDestroyed(*this);
    SceneRuntime::RefreshActivation(*this);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent_ && !scene_)
        return 0;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_)
        return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    // `to` is the index after the move, counted with the object already taken out: moving A to 2
    // in A, B, C, D leaves B, C, D and then gives B, C, A, D.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to)
        return;
    std::shared_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    // Far beyond any real list, so the clamp turns it into the last index.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// A child's own name may hold a slash (a form instance is named "Form/FormMain"): at each step the
// longest child name that the rest of the path starts with, up to a slash or the end, wins.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        // Leading, doubled and trailing slashes are skipped, and an empty path gives this object
        // itself.
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const GameObject* next = nullptr;
        size_t used = 0;
        for (const auto& child : current->children_) {
            const std::string& name = child->name_;
            const bool whole =
                path.size() == name.size() || (path.size() > name.size() && path[name.size()] == '/');
            // With children "Form" and "Form/FormMain", the path "Form/FormMain/Text" takes the
            // second and uses 13 characters, leaving "/Text". Among equal names the first sibling
            // wins, since a later one must be longer; an empty name never matches.
            if (!child->destroyed_ && name.size() > used && whole && path.substr(0, name.size()) == name) {
                next = child.get();
                used = name.size();
            }
        }
        // There is no going back to a shorter name: if the longest match leads nowhere, the search
        // fails.
        if (!next)
            return nullptr;
        path.remove_prefix(used);
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* p = parent_; p; p = p->parent_)
        out = p->name_ + "/" + out;
    return out;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    if (!component)
        return;
    if (component->owner_ && component->owner_ != this)
        throw std::logic_error("a component belongs to one object only ('" + name_ + "')");
    // Owner and list entry are in place before activation, which checks the owner, and so that
    // Awake can already find the component on its object.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    SceneRuntime::ActivateComponent(ref);
}

void Destroy(GameObject& object) {
    if (object.destroyed())
        return;
    // Without a scene and without a current engine there is nothing to schedule with, and the call
    // does nothing.
    if (Engine* engine = SceneRuntime::EngineOf(object))
        engine->ScheduleDestroy(object);
}

void Destroy(Component& component) {
    if (component.destroyed() || !component.owner_)
        return;
    if (Engine* engine = SceneRuntime::EngineOf(*component.owner_))
        engine->ScheduleDestroy(component);
}

}  // namespace engine
