#include "engine/world/WorldTypes.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterWorldTypes(ComponentRegistry& /*registry*/) {}

}  // namespace engine
