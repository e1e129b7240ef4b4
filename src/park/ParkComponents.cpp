#include "park/ParkComponents.h"

#include "engine/resources/ComponentRegistry.h"

void RegisterParkComponents(engine::ComponentRegistry& /*registry*/) {}
