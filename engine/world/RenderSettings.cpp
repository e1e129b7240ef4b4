/*
 * Gets the settings through the engine's resource store, with default values when created; callers
 * receive a reference, not ownership.
 */
#include "engine/world/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

namespace engine {

RenderSettings& RenderSettings::Of(Engine& engine) {
    return *engine.resources().Cached<RenderSettings>("", [] { return std::make_shared<RenderSettings>(); });
}

RenderSettings& RenderSettings::Current() {
    return Of(Engine::Current());
}

}  // namespace engine
