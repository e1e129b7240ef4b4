#include "ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"
#include "ui/FuncUnlockAttachBtn.h"
#include "ui/RedDotItem.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/ShowWith.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TabGroup.h"
#include "ui/widgets/ValueBar.h"

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    registry.Register<FormMgr>("FormMgr");
    FormTipMsg::Register(registry);
    FuncUnlockAttachBtn::Register(registry);
    LocalizedText::Register(registry);
    RedDotItem::Register(registry);
    ShowWith::Register(registry);
    Tab::Register(registry);
    TabGroup::Register(registry);
    ValueBar::Register(registry);
}
