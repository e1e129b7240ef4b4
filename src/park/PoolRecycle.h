#pragma once

namespace engine {
class Component;
}

// Puts the component's object back into its pool after `seconds` of game time (unless it is gone).
void RecycleToPoolAfter(engine::Component& owner, float seconds);
