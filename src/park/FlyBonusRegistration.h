#pragma once

namespace engine {
class ComponentRegistry;
}

// The fly bonus is an interface element: its registration sees the interface's types, which the
// world's types (the rest of the park) cannot be included beside.
void RegisterFlyBonus(engine::ComponentRegistry& registry);
