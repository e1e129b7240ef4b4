#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the screens' component types (one per form) under their class names.
void RegisterScreenComponents(engine::ComponentRegistry& registry);
