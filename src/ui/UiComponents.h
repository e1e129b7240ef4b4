#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the interface's component types (forms, lists, widgets, red dots) under their class names.
void RegisterUiComponents(engine::ComponentRegistry& registry);
