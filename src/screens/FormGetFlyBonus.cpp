/*
 * Fills the card from its two arguments and pays its gold by a single path. OnShow takes the kind
 * and the amount, OnReset draws them and picks which of the two buttons shows, and both buttons
 * end in PayAndClose, where Grant decides whether the gold is paid. The advertised button goes
 * through a reward video first, unless the card is already granted or the ex mode is on.
 */
#include "screens/FormGetFlyBonus.h"

#include "economy/GameDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

bool FormGetFlyBonus::IsAdBonus(eFlyBonusType type) {
    return type == eFlyBonusType::Gold_Ad_Small || type == eFlyBonusType::Gold_Ad_Large;
}

void FormGetFlyBonus::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickGet", [this] { OnClickGet(); });
    RegisterHandler("OnClickGetAd", [this] { OnClickGetAd(); });
}

void FormGetFlyBonus::OnShow() {
    if (!BeginOpening())
        return;  // the card on screen keeps its bonus
    curBonusType = Arg(0, eFlyBonusType::Gold_Small);
    dbGold = Arg(1, 0.0);
}

void FormGetFlyBonus::OnReset() {
    const bool bAd = IsAdBonus(curBonusType);
    UIExtend::SetActive(goNormalBtn, !bAd);
    UIExtend::SetActive(goAdBtn, bAd);
    UIExtend::SetText(txtCount, "x" + ToolsMgr::CountToKorM(dbGold));
    if (imgIcon != nullptr) {
        imgIcon->SetSprite(std::string("Sprite/Icon/") + FlyBonusTypeName(curBonusType));
        imgIcon->SetNativeSize();
    }
}

void FormGetFlyBonus::PayAndClose() {
    // The card closes even when Grant refuses, so a repeated press pays nothing but still
    // dismisses it.
    if (Grant())
        PayGold(dbGold);
    CloseSelf();
}

void FormGetFlyBonus::OnClickGet() {
    PayAndClose();
}

void FormGetFlyBonus::OnClickGetAd() {
    // A card already granted has nothing left to earn, so the press closes it without another
    // video.
    if (IsGranted() || GameDataMgr::Ins().IsInExMode()) {
        PayAndClose();
        return;
    }
    ShowRewardVideo([this] { PayAndClose(); }, SubEventId_AD::flybonus, FlyBonusTypeName(curBonusType));
}

void FormGetFlyBonus::OnClickClose() {
    RewardForm::OnClickClose();
    ToolsMgr::RandomShowInterstitial("ad_interstital_close_getflybonus");
}

void FormGetFlyBonus::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormGetFlyBonus>(registry, "FormGetFlyBonus")
        .Reference("txtCount", &FormGetFlyBonus::txtCount)
        .Reference("imgIcon", &FormGetFlyBonus::imgIcon)
        .Reference("goNormalBtn", &FormGetFlyBonus::goNormalBtn)
        .Reference("goAdBtn", &FormGetFlyBonus::goAdBtn);
}
