#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to the object's rectangle: outside it nothing is drawn and no
// ray cast hits. Nested masks intersect.
class RectMask final : public Component {};

}  // namespace engine
