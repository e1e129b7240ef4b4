#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every component type of the game under its class name, so that scene and template files
// can name them.
void RegisterGameComponents(engine::ComponentRegistry& registry);
