#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the park's component types (paths, movers, park, cars, customers, robber, fly bonus) under their class names.
void RegisterParkComponents(engine::ComponentRegistry& registry);
