/*
 * Runs a prize wheel that is paid for with a limited daily allowance or with diamonds. Either
 * route ends in BeginTurn, after which Update speeds the wheel up until a timer of random length
 * clears bSpeedUp, then slows it to a stop. The prize is not drawn beforehand: StopAndReward reads
 * it from the angle at which the wheel rests. While bIsTurning is set, new spins and closing are
 * refused.
 */
#include "screens/FormTurnTable.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/text/NetFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/SDKMgr.h"
#include "screens/FormGetItem.h"
#include "services/ToolsMgr.h"
#include "ui/FormFields.h"
#include "ui/UIExtend.h"

namespace {

constexpr int32_t kDiamondItemID = 2;
constexpr double kGoldPerCarCountLvl = 5000.0;

int32_t FreeTimesPerDay() {
    const GlobalConfigData* global = ConfigDataMgr::GlobalData();
    return global != nullptr ? global->turnTableFreeTimes : 0;
}

}  // namespace

// An index outside the table falls back to the first row, and an empty table gives zero gold. Gold
// grows with the newest park: car-count level 3, an income of 200 a second and a rate of 60 give 3
// * 5000 + 200 * 60 = 27000. Cars and roads yield a count of 0.
std::pair<eItemType, double> FormTurnTable::GetRewardInfoByIndex(int nIndex) {
    const auto& rows = ConfigDataMgr::Ins().getAllTurnTableConfigData();
    if (rows.empty())
        return {eItemType::Gold, 0.0};
    const auto& row = nIndex >= 0 && static_cast<size_t>(nIndex) < rows.size() ? rows[nIndex] : rows.front();
    const auto type = static_cast<eItemType>(row.rewardType);
    switch (type) {
        case eItemType::Gold: {
            const GameDataMgr& data = GameDataMgr::Ins();
            const ParkData& newest = data.GetNewestParkData();
            const GlobalConfigData* global = ConfigDataMgr::GlobalData();
            const double rate = global != nullptr ? static_cast<double>(global->turnTableGoldRate) : 0.0;
            return {type,
                    newest.nCarcountLvl * kGoldPerCarCountLvl + data.GetParkIncomePerSec(newest.nId) * rate};
        }
        case eItemType::Diamond:
        case eItemType::BonusSpeed:
        case eItemType::BonusGold:
        case eItemType::BonusExp:
            return {type, static_cast<double>(row.rewardCount)};
        case eItemType::Car:
        case eItemType::Road:
            break;
    }
    return {type, 0.0};
}

int FormTurnTable::SectorUnderPointer(float upX, float upY) {
    // Rounding can push the ratio just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(upY / std::hypot(upX, upY), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // Half a sector is added so that each sector is centred on its direction. With six sectors of
    // 60 degrees, an angle of 100 gives floor(130 / 60) = 2. As acos cannot tell left from right,
    // a positive upX mirrors that to 6 - 2 = 4; sectors 0 and 3 lie on the axis and need no
    // mirroring.
    int index = std::min(static_cast<int>(std::floor((angle + kSectorDegrees / 2.0f) / kSectorDegrees)), 3);
    if ((index == 1 || index == 2) && upX > 0.0f)
        index = kSectorCount - index;
    return index;
}

void FormTurnTable::Awake() {
    RewardForm::Awake();
    RegisterHandler("OnClickAd", [this] { OnClickAd(); });
    RegisterHandler("OnClickDiamond", [this] { OnClickDiamond(); });
}

void FormTurnTable::OnShow() {
    BeginOpening();
}

void FormTurnTable::OnReset() {
    for (int k = 0; k < kSectorCount; ++k) {
        const auto [type, count] = GetRewardInfoByIndex(k);
        if (static_cast<size_t>(k) < imgIcons.size() && imgIcons[k] != nullptr)
            if (auto* icon = imgIcons[k]->GetComponent<engine::Image>())
                icon->SetSprite("Sprite/Icon/" + FormGetItem::IconName(type));
        if (static_cast<size_t>(k) < txtCounts.size() && txtCounts[k] != nullptr)
            UIExtend::SetText(txtCounts[k]->GetComponent<engine::Label>(),
                              "x" + ToolsMgr::CountToKorM(count));
    }
    const GameDataMgr& data = GameDataMgr::Ins();
    // The icon appears only after the first allowance spin, and OnClickAd reads its state to
    // decide whether a video is due.
    UIExtend::SetActive(goAdIcon, data.bFirstTurnTableBuyed());
    const int32_t nRemain = data.TurnTableAdFreeRemainTimes();
    UIExtend::SetText(txtRemainTimes, engine::Format("({0}/{1})", nRemain, FreeTimesPerDay()));
    UIExtend::SetActive(goAd_CanClick, nRemain > 0);
    UIExtend::SetActive(goAd_CantClick, nRemain <= 0);
    UIExtend::SetText(txtDiamondCount, std::to_string(nCostDiamond));
}

void FormTurnTable::OnClickAd() {
    if (bIsTurning || GameDataMgr::Ins().TurnTableAdFreeRemainTimes() <= 0)
        return;
    if (goAdIcon != nullptr && goAdIcon->activeSelf())
        ShowRewardVideo([this] { SpinByAd(); }, SubEventId_AD::turntable);
    else
        SpinByAd();
}

void FormTurnTable::SpinByAd() {
    GameDataMgr& data = GameDataMgr::Ins();
    // Checked again because a spin may have started, or the allowance run out, while the video
    // played.
    if (bIsTurning || data.TurnTableAdFreeRemainTimes() <= 0)
        return;
    BeginTurn();
    data.SetTurnTableAdFreeRemainTimes(data.TurnTableAdFreeRemainTimes() - 1);
    data.SetbFirstTurnTableBuyed(true);
    Dirty(true);
}

void FormTurnTable::OnClickDiamond() {
    if (bIsTurning)
        return;
    GameDataMgr& data = GameDataMgr::Ins();
    if (!data.IsItemEnough(kDiamondItemID, nCostDiamond, true))
        return;
    data.SetDiamond(data.Diamond() - nCostDiamond);
    SDKMgr::Event(EventId_New::cost, SubEventId::Cost_TurnTable, "Cost_TurnTable");
    BeginTurn();
}

void FormTurnTable::OnClickClose() {
    if (!bIsTurning)
        RewardForm::OnClickClose();
}

void FormTurnTable::BeginTurn() {
    fCurTurnSpeed = 0.0f;
    bIsTurning = true;
    bSpeedUp = true;
    // This random length is what varies the resting angle, and with it the prize.
    const float fSpeedUpSec = engine::Engine::Current().random().Range(fTimeTurnMin, fTimeTurnMax);
    ToolsMgr::Timer(
        fSpeedUpSec, [this] { bSpeedUp = false; }, this);
}

void FormTurnTable::Update() {
    if (!bIsTurning)
        return;
    const float target = bSpeedUp ? fMaxTurnSpeed : 0.0f;
    // Each update closes a fixed share of the gap to the target: with a share of 0.1 and a top
    // speed of 500, the speed goes 0, 50, 95. It nears zero without reaching it, hence the
    // kStopSpeed threshold.
    fCurTurnSpeed += (target - fCurTurnSpeed) * (bSpeedUp ? kSpeedUpFactor : kSlowDownFactor);
    if (transTable != nullptr) {
        const float degrees = -engine::Engine::Current().time().smoothDeltaTime() * fCurTurnSpeed;
        engine::Transform& wheel = transTable->transform();
        wheel.SetLocalRotation(wheel.localRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    // The bSpeedUp test keeps the wheel from stopping at its start, when the speed is also near
    // zero.
    if (fCurTurnSpeed < kStopSpeed && !bSpeedUp)
        StopAndReward();
}

void FormTurnTable::StopAndReward() {
    bIsTurning = false;
    // Without a wheel object the upright vector selects sector 0.
    const glm::vec3 up = transTable != nullptr ? transTable->transform().up() : glm::vec3(0, 1, 0);
    const auto [type, count] = GetRewardInfoByIndex(SectorUnderPointer(up.x, up.y));
    ToolsMgr::ShowGetItemForm(type, count, false, false);
}

void FormTurnTable::Register(engine::ComponentRegistry& registry) {
    RegisterForm<FormTurnTable>(registry, "FormTurnTable")
        .Reference("transTable", &FormTurnTable::transTable)
        .References("imgIcons", &FormTurnTable::imgIcons)
        .References("txtCounts", &FormTurnTable::txtCounts)
        .Reference("goAdIcon", &FormTurnTable::goAdIcon)
        .Reference("goAd_CanClick", &FormTurnTable::goAd_CanClick)
        .Reference("goAd_CantClick", &FormTurnTable::goAd_CantClick)
        .Reference("txtRemainTimes", &FormTurnTable::txtRemainTimes)
        .Reference("txtDiamondCount", &FormTurnTable::txtDiamondCount);
}
