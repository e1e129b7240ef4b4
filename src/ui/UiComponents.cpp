#include "ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/RedDotItem.h"

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    RedDotItem::Register(registry);
}
