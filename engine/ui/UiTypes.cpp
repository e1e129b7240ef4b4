#include "engine/ui/UiTypes.h"

#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterUiTypes(ComponentRegistry& /*registry*/) {}

}  // namespace engine
