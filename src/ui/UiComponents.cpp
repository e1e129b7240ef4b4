/*
 * Fills the given component registry with the interface's types, handing it to the static Register
 * of each one except FormMgr, which is registered here directly.
 */
#include "ui/UiComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/FormMgr.h"
#include "ui/FormTipMsg.h"
#include "ui/FuncUnlockAttachBtn.h"
#include "ui/RedDotItem.h"
#include "ui/guide/FormGuide.h"
#include "ui/guide/GuideTargetBtn.h"
#include "ui/lists/UIGridFancy.h"
#include "ui/lists/UIItemGrid.h"
#include "ui/lists/UIItemSlot.h"
#include "ui/widgets/CdProgress.h"
#include "ui/widgets/FingerMoveTouch.h"
#include "ui/widgets/FontGradient.h"
#include "ui/widgets/LongPressDrag.h"
#include "ui/widgets/MyToggle.h"
#include "ui/widgets/PagePoints.h"
#include "ui/widgets/SimpleProgress.h"
#include "ui/widgets/TypewriterEffect.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/ShowWith.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TabGroup.h"
#include "ui/widgets/ValueBar.h"

void RegisterUiComponents(engine::ComponentRegistry& registry) {
    // Registered by name alone, with no field or reference chained on, so this entry gives a
    // template nothing to set.
    registry.Register<FormMgr>("FormMgr");
    FormTipMsg::Register(registry);
    FormGuide::Register(registry);
    GuideTargetBtn::Register(registry);
    FuncUnlockAttachBtn::Register(registry);
    CdProgress::Register(registry);
    FingerMoveTouch::Register(registry);
    FontGradient::Register(registry);
    LongPressDrag::Register(registry);
    MyToggle::Register(registry);
    PagePoints::Register(registry);
    SimpleProgress::Register(registry);
    TypewriterEffect::Register(registry);
    LocalizedText::Register(registry);
    // Like FormGuide and GuideTargetBtn above, this type binds its template fields in its own
    // Register, so a new field is added there and not here.
    RedDotItem::Register(registry);
    UIGridFancy::Register(registry);
    UIItemGrid::Register(registry);
    UIItemSlot::Register(registry);
    ShowWith::Register(registry);
    Tab::Register(registry);
    TabGroup::Register(registry);
    ValueBar::Register(registry);
}
