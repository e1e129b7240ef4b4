/*
 * Reads the offline gold when the form opens, then pays it at rate 1 or kTriple through Collect,
 * where Grant decides whether the payment goes ahead.
 */
#include "screens/FormOfflineReward.h"

#include "economy/GameDataMgr.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

void FormOfflineReward::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickGet", [this] { OnClickGet(); });
    RegisterHandler("OnClickGetx3", [this] { OnClickGetx3(); });
}

void FormOfflineReward::OnShow() {
    // When BeginOpening returns false, the amount read earlier stays.
    if (BeginOpening())
        dbGetGold = GameDataMgr::Ins().GetOfflineRewardGold();
}

void FormOfflineReward::OnReset() {
    // The label shows the tripled sum: 500 gold is presented as 1500.
    UIExtend::SetText(txtDesc, "x" + ToolsMgr::CountToKorM(dbGetGold * kTriple));
}

// A refused grant skips both payment and stamp, but the card still closes.
void FormOfflineReward::Collect(double dbRate) {
    if (Grant()) {
        PayGold(dbGetGold * dbRate);
        GameDataMgr::Ins().SetDtOffline(TimeHandler::Now());
    }
    CloseSelf();
}

void FormOfflineReward::OnClickGet() {
    Collect(1.0);
}

void FormOfflineReward::OnClickGetx3() {
    // Once granted, no advertisement is started for a reward that could not be paid again.
    if (IsGranted()) {
        CloseSelf();
        return;
    }
    ShowRewardVideo([this] { Collect(kTriple); }, SubEventId_AD::offlinerewardx3);
}

void FormOfflineReward::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormOfflineReward>(registry, "FormOfflineReward")
        .Reference("txtDesc", &FormOfflineReward::txtDesc);
}
