/*
 * Takes objects and components through their life: joining a scene, being shown or hidden, and
 * being torn down. A change of activation first updates the flags of the affected subtree and then
 * runs the callbacks, while teardown marks the subtree destroyed, runs OnDisable and OnDestroy,
 * and finally unlinks the root. Callbacks may re-enter this code, so flags are set before the
 * callback they guard and lists are walked as snapshots. The activation stacks are shared and have
 * no lock, so activation must stay on one thread at a time.
 */
#include "engine/core/SceneRuntime.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Kept from one activation to the next, so that showing or hiding an object allocates nothing once
// the game has warmed up. Each is used as a stack: a callback that activates more objects works
// above its caller's entries and takes its own away before it returns; entries are read by index,
// since that may move them. Never destroyed: an object may still be hidden while statics go.
std::vector<std::shared_ptr<GameObject>>& ChangedObjects() {
    static auto* changed = new std::vector<std::shared_ptr<GameObject>>;
    return *changed;
}
std::vector<std::shared_ptr<Component>>& CalledComponents() {
    static auto* called = new std::vector<std::shared_ptr<Component>>;
    return *called;
}

// Gives up the entries above `size` when the caller's work is done, also when a callback throws.
template <class T>
class StackTop {
public:
    // Remembers the height at construction, so it must be made before the caller pushes its first
    // entry.
    explicit StackTop(std::vector<T>& stack) : stack_(stack), size_(stack.size()) {}
    // Erasing keeps the vector's capacity, which the next activation reuses.
    ~StackTop() { stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(size_), stack_.end()); }
    StackTop(const StackTop&) = delete;
    StackTop& operator=(const StackTop&) = delete;
    size_t size() const { return size_; }

private:
    std::vector<T>& stack_;
    size_t size_;
};

}  // namespace

Engine* SceneRuntime::EngineOf(const GameObject& object) {
    // The object's own scene decides; only an object outside any scene falls back to the current
    // engine, and the result is null when there is none.
    if (object.scene_)
        return &object.scene_->engine();
    return Engine::HasCurrent() ? &Engine::Current() : nullptr;
}

void SceneRuntime::ReportFailure(const Component* component, const char* what, const char* message) {
    std::string where = component && component->owner_ ? component->owner_->path() : std::string("?");
    Log::Error(std::string(what) + " of a component on '" + where + "' failed: " + message);
}

void SceneRuntime::Call(Component& component, void (Component::*callback)(), const char* what) {
    // An exception ends here, so one failing component does not stop the others from being called.
    // Flags set before the call stay set: a component whose Awake threw still counts as awoken and
    // goes on to OnEnable.
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        ReportFailure(&component, what, e.what());
    } catch (...) {
        ReportFailure(&component, what, "unknown exception");
    }
}

void SceneRuntime::SetScene(GameObject& root, Scene* scene) {
    root.scene_ = scene;
    for (const auto& child : root.children_)
        SetScene(*child, scene);
}

std::shared_ptr<GameObject> SceneRuntime::DetachFromOwner(GameObject& object) {
    std::vector<std::shared_ptr<GameObject>>* siblings = nullptr;
    // A child has both a parent and a scene, so the parent is tried first; roots_ lists only
    // objects without a parent.
    if (object.parent_)
        siblings = &object.parent_->children_;
    else if (object.scene_)
        siblings = &object.scene_->roots_;
    // May be the only owner left once the list entry is gone, so a caller that still needs the
    // object must hold the result. It stays null when no list held the object.
    std::shared_ptr<GameObject> self;
    if (siblings) {
        auto it = std::find_if(siblings->begin(), siblings->end(),
                               [&](const auto& candidate) { return candidate.get() == &object; });
        if (it != siblings->end()) {
            self = std::move(*it);
            siblings->erase(it);
        }
    }
    object.parent_ = nullptr;
    object.transform().OnParentChanged();
    return self;
}

void SceneRuntime::AttachNew(std::shared_ptr<GameObject> object, GameObject* parent, Scene& scene) {
    GameObject& ref = *object;
    // Scene, parent and list entry are all set before the refresh at the end, which reads the
    // first two to decide whether the object is active.
    SetScene(ref, parent ? parent->scene_ : &scene);
    ref.parent_ = parent;
    ref.transform().OnParentChanged();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        scene.roots_.push_back(std::move(object));
    if (parent && parent->destroyed_)
        MarkDestroyed(ref);
    RefreshActivation(ref);
}

void SceneRuntime::CollectChanged(GameObject& object, std::vector<std::shared_ptr<GameObject>>& changed) {
    // For a root, being in a scene takes the place of an active parent.
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : object.scene_ != nullptr;
    const bool active = parentActive && object.activeSelf_ && object.scene_ != nullptr;
    if (active == object.activeInHierarchy_)
        return;  // then the subtree below is up to date too
    // Set before the children are visited, since each child reads its parent's flag. A child that
    // is switched off itself was inactive already, so hiding its parent does not add it or
    // anything below it.
    object.activeInHierarchy_ = active;
    // The shared pointer keeps the object alive even if an earlier callback removes it from the
    // tree.
    changed.push_back(object.shared_from_this());
    for (const auto& child : object.children_)
        CollectChanged(*child, changed);
}

void SceneRuntime::RefreshActivation(GameObject& root) {
    // Flags first, so that callbacks see the whole subtree in its new state.
    auto& changed = ChangedObjects();
    const StackTop top(changed);
    CollectChanged(root, changed);
    // Fixed before any callback runs: nested refreshes push above this index and clear their
    // entries before they return.
    const size_t end = changed.size();
    for (size_t i = top.size(); i < end; ++i)
        RunActivationCallbacks(*changed[i]);
}

// Walks a copy of the components: callbacks may add or remove some.
void SceneRuntime::RunActivationCallbacks(GameObject& object) {
    auto& components = CalledComponents();
    const StackTop top(components);
    components.insert(components.end(), object.components_.begin(), object.components_.end());
    const size_t end = components.size();
    for (size_t i = top.size(); i < end; ++i) {
        Component& component = *components[i];  // held by its entry, wherever that moves
        if (component.owner_ != &object)
            continue;
        // The flag is read again for each component, not taken from the time of collecting: if an
        // earlier callback has hidden the object again, the remaining components are deactivated
        // instead of activated.
        if (object.activeInHierarchy_)
            ActivateComponent(component);
        else
            DeactivateComponent(component);
    }
}

void SceneRuntime::ActivateComponent(Component& c) {
    // Checked once before Awake and again after it, because Awake may hide or destroy the object
    // or the component.
    auto eligible = [&c] {
        return c.owner_ && c.owner_->activeInHierarchy_ && !c.owner_->destroyed_ && !c.destroyed_;
    };
    if (!eligible())
        return;
    if (!c.awoken_) {
        // Set first, so that an activation started from inside Awake does not run it a second
        // time. Awake does not depend on enabled_, which only holds back OnEnable.
        c.awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    if (!c.enabled_ || c.enabledCalled_ || !eligible())
        return;
    // Set before OnEnable, so that hiding the object from inside OnEnable finds the flag and runs
    // the matching OnDisable.
    c.enabledCalled_ = true;
    EngineOf(*c.owner_)->RegisterEnabled(c);
    Call(c, &Component::OnEnable, "OnEnable");
}

void SceneRuntime::DeactivateComponent(Component& c) {
    // OnDisable is paired with OnEnable: a component that was never enabled, or is already
    // deactivated, gets no call.
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    if (Engine* engine = EngineOf(*c.owner_))
        engine->UnregisterEnabled(c);
    Call(c, &Component::OnDisable, "OnDisable");
}

void SceneRuntime::MarkDestroyed(GameObject& root) {
    root.destroyed_ = true;
    Engine* engine = EngineOf(root);
    // Unregisters the components without running callbacks. enabledCalled_ is left set, so that
    // the later teardown still runs OnDisable. Components that were never registered are passed to
    // the engine too.
    for (const auto& component : root.components_)
        if (engine)
            engine->UnregisterEnabled(*component);
    for (const auto& child : root.children_)
        MarkDestroyed(*child);
}

void SceneRuntime::CollectLive(GameObject& object, std::vector<std::shared_ptr<GameObject>>& out) {
    // The children are visited even below a torn-down object, since a callback may have put a new
    // one there.
    if (!object.tornDown_)
        out.push_back(object.shared_from_this());
    for (const auto& child : object.children_)
        CollectLive(*child, out);
}

void SceneRuntime::Teardown(GameObject& root) {
    if (root.tornDown_)
        return;
    // Holds the root to the end of this function, as the pointer returned by DetachFromOwner below
    // is dropped.
    std::shared_ptr<GameObject> keep = root.shared_from_this();
    MarkDestroyed(root);
    // Callbacks may add children to a dying object; keep going until the whole subtree is done.
    for (std::vector<std::shared_ptr<GameObject>> objects; CollectLive(root, objects), !objects.empty();
         objects.clear()) {
        // Within a pass, all OnDisable calls come before the first OnDestroy, so no component is
        // destroyed while another still waits to be disabled. The component lists are copied
        // because callbacks may change them.
        for (const auto& object : objects) {
            const auto components = object->components_;
            for (const auto& component : components)
                DeactivateComponent(*component);
        }
        for (const auto& object : objects) {
            const auto components = object->components_;
            for (const auto& component : components) {
                if (component->destroyCalled_)
                    continue;
                component->destroyCalled_ = true;
                component->destroyed_ = true;
                // A component whose object was never active has not been awoken and gets no
                // OnDestroy either.
                if (component->awoken_)
                    Call(*component, &Component::OnDestroy, "OnDestroy");
            }
        }
        for (const auto& object : objects) {
            // Set only after the callbacks. It takes the object out of the next CollectLive, so a
            // further pass handles only objects added meanwhile, and the loop ends when there are
            // none.
            object->tornDown_ = true;
            object->destroyed_ = true;
            object->activeInHierarchy_ = false;
        }
    }
    // Needs parent_ or scene_ to find the owning list, so the scene is cleared after it. The
    // descendants stay linked below the root and go when it is released.
    DetachFromOwner(root);
    SetScene(root, nullptr);
}

void SceneRuntime::TeardownComponent(Component& c) {
    if (c.destroyCalled_)
        return;  // its object went first
    DeactivateComponent(c);
    c.destroyCalled_ = true;
    c.destroyed_ = true;
    if (c.awoken_)
        Call(c, &Component::OnDestroy, "OnDestroy");
    // Must stay the last step: the list may hold the last reference, so `c` may be gone after the
    // erase. The comparison uses only its address.
    if (GameObject* owner = c.owner_) {
        auto& list = owner->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
                   list.end());
    }
}

}  // namespace engine
