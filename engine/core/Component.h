#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;
struct ComponentOrigin;
class Transform;
void Destroy(Component& component);

// Base of every behaviour attached to a scene object. Lifecycle, in order:
// Awake (created, when its object is first active in the hierarchy) -> OnEnable -> Start (once,
// before the first Update) -> Update / LateUpdate every frame while enabled and active ->
// OnDisable -> OnDestroy (at the end of the frame in which it or its object was destroyed).
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // enabled, and the object is active in the hierarchy, and not destroyed
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Registered type name (empty for types that were never registered with the current engine).
    virtual std::string_view typeName() const;

protected:
    friend class GameObject;
    friend class Engine;
    friend class SceneRuntime;
    friend void Destroy(Component& component);
    friend class TemplateBuilder;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without an Update or LateUpdate of its own is called once, found out by these,
    // and left out of that pass from the next frame on.
    virtual void Update() { NoteIdle(noUpdate_); }
    virtual void LateUpdate() { NoteIdle(noLateUpdate_); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    static void NoteIdle(bool& flag) {
        flag = true;
        ++idleFound_;
    }
    static inline uint64_t idleFound_ = 0;  // how many components were found idle, by any engine

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool destroyCalled_ = false;  // OnDestroy ran
    int loopIndex_ = -1;          // slot in the engine's list of updating components
    int pendingIndex_ = -1;       // slot in the engine's list of components waiting for their first frame
    int updateIndex_ = -1;        // slots in the engine's Update and LateUpdate passes
    int lateUpdateIndex_ = -1;
    bool noUpdate_ = false;  // has no Update (LateUpdate) of its own
    bool noLateUpdate_ = false;
    std::shared_ptr<const ComponentOrigin> origin_;  // the file it was made from, if any
};

// A weak handle to a component: reports whether it still exists.
template <class T>
using ComponentRef = std::weak_ptr<T>;

// The weak handle of a component (every component is owned by its object through a shared_ptr).
template <class T>
ComponentRef<T> RefTo(T& component) {
    return std::static_pointer_cast<T>(component.shared_from_this());
}

}  // namespace engine
