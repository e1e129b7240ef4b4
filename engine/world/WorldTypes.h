#pragma once

namespace engine {

class ComponentRegistry;

// Registers the 3D world's component types (cameras, lights, mesh renderers, animation) under their type names. Every registry starts with them.
void RegisterWorldTypes(ComponentRegistry& registry);

}  // namespace engine
