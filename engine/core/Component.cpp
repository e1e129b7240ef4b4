/*
 * Passes enable and disable requests on to SceneRuntime, and answers state queries from the
 * component's own flags, its owner and the current engine's registry.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRuntime.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the runtime is called, so code running during activation already sees the new
    // value.
    enabled_ = enabled;
    if (enabled)
        SceneRuntime::ActivateComponent(*this);
    else
        SceneRuntime::DeactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabledCalled_ && !destroyed_ && owner_ && !owner_->destroyed();
}

std::string_view Component::typeName() const {
    if (!Engine::HasCurrent())
        return {};
    return Engine::Current().registry().NameOf(typeid(*this));
}

}  // namespace engine
