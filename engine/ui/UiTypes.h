#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface toolkit's component types (canvas, images, labels, buttons, lists) under their type names. Every registry starts with them.
void RegisterUiTypes(ComponentRegistry& registry);

}  // namespace engine
