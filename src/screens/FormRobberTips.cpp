/*
 * Publishes Park_ShowRobberGuide after the base close has run, and drops clicks that arrive while
 * the closing tween plays or the form is hidden.
 */
#include "screens/FormRobberTips.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/MsgMgr.h"
#include "ui/FormFields.h"

void FormRobberTips::OnClickClose() {
    if (tweenClose.playing() || !IsShow())
        return;  // already closing: the robber comes once
    Form::OnClickClose();
    MsgMgr::Ins().Publish(GameMsg::Park_ShowRobberGuide);
}

void FormRobberTips::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormRobberTips>(registry, "FormRobberTips");
}
