#pragma once
#include <memory>

namespace engine {

class GameObject;
class Component;

// A weak link from a callback to the scene object (or component) it belongs to. A bound lifetime
// is over as soon as its object is destroyed (destroyed() turns true at once, before the object is
// removed at the end of the frame) or gone; an unbound one never ends.
class Lifetime {
public:
    Lifetime() = default;
    static Lifetime Of(GameObject& object);
    static Lifetime Of(Component& component);

    bool Over() const;
    // For routines: the component may run only while it is enabled and active in the hierarchy.
    bool Suspended() const;

private:
    enum class Kind { None, Object, Component };
    Kind kind_ = Kind::None;
    std::weak_ptr<GameObject> object_;
    std::weak_ptr<Component> component_;
    // Raw views of the weak targets, read only while the weak pointer has not expired: expired()
    // is a plain load, cheaper than lock() in per-frame loops over many callbacks.
    GameObject* objectView_ = nullptr;
    Component* componentView_ = nullptr;
};

}  // namespace engine
