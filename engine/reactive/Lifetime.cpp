/*
 * Binds a callback to a scene object or component and answers whether it has ended or should wait.
 * Weak pointers tell whether the target still exists, and the raw views give access to its state.
 */
#include "engine/reactive/Lifetime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Lifetime Lifetime::Of(GameObject& object) {
    Lifetime lifetime;
    lifetime.kind_ = Kind::Object;
    lifetime.object_ = object.weak_from_this();
    lifetime.objectView_ = &object;
    return lifetime;
}

Lifetime Lifetime::Of(Component& component) {
    Lifetime lifetime;
    lifetime.kind_ = Kind::Component;
    lifetime.component_ = component.weak_from_this();
    lifetime.componentView_ = &component;
    lifetime.object_ = component.gameObject().weak_from_this();
    lifetime.objectView_ = &component.gameObject();
    return lifetime;
}

bool Lifetime::Over() const {
    switch (kind_) {
        case Kind::None:
            return false;
        case Kind::Object:
            return object_.expired() || objectView_->destroyed();
        case Kind::Component:
            // The order matters: each view is read only after its weak pointer proves the target
            // exists. A component's lifetime also ends with its object.
            return component_.expired() || componentView_->destroyed() || object_.expired() ||
                   objectView_->destroyed();
    }
    return false;
}

bool Lifetime::Suspended() const {
    // Over() goes first because it guards the read through componentView_.
    return kind_ == Kind::Component && !Over() && !componentView_->isActiveAndEnabled();
}

}  // namespace engine
