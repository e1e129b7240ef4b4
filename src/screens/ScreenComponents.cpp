#include "screens/ScreenComponents.h"

#include "engine/resources/ComponentRegistry.h"

void RegisterScreenComponents(engine::ComponentRegistry& /*registry*/) {}
