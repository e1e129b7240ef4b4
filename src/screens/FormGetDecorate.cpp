/*
 * Presents a newly gained decoration and publishes the message that plays its appearance in the
 * park. Showing another decoration, pressing the button and closing all go through PlayAppearance,
 * whose flag limits it to one message per decoration.
 */
#include "screens/FormGetDecorate.h"

#include <utility>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "services/GameMsg.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"

void FormGetDecorate::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickGet", [this] { OnClickGet(); });
}

void FormGetDecorate::OnShow() {
    // This must come before the fields below are overwritten, since the message carries the
    // previous park and decoration.
    if (!BeginOpening())
        PlayAppearance();  // another decoration while this one shows: the shown one appears now
    bAppeared = false;
    nCurParkID = Arg(0, 0);
    decorateType = Arg(1, eDecorateType::SpeedUpArea);
    if (imgIcon != nullptr)
        if (auto sprite = ToolsMgr::GetDecorateIcon(decorateType))
            imgIcon->SetSprite(sprite->path);
}

void FormGetDecorate::PlayAppearance() {
    // The button plays the appearance and then closes, which can reach this method again; the
    // exchanged flag stops the second message.
    if (std::exchange(bAppeared, true))
        return;
    MsgMgr::Ins().Publish(GameMsg::Park_PlayGetDecorateAnim, ParkDecorateData{nCurParkID, decorateType});
}

void FormGetDecorate::OnClickGet() {
    PlayAppearance();
    CloseSelf();
}

void FormGetDecorate::OnClose() {
    PlayAppearance();
    RewardForm::OnClose();
}

void FormGetDecorate::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormGetDecorate>(registry, "FormGetDecorate")
        .Reference("imgIcon", &FormGetDecorate::imgIcon);
}
