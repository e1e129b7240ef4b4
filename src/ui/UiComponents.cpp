#include "ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"
#include "ui/RedDotItem.h"

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<FormMgr>("FormMgr");
    FormTipMsg::Register(registry);
    RedDotItem::Register(registry);
}
