// Gold, diamonds, experience and the account level with its consequences.
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "base/GameSetting.h"
#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"
#include "services/MsgMgr.h"
#include "services/ToolsMgr.h"
#include "ui/RedDotMgr.h"

namespace {

// The largest double, NaN and negative amounts are stored as 0.
double GuardAmount(double value) {
    // NaN compares false with any number, so the first two tests let it through and it needs its
    // own.
    if (value == DBL_MAX || value < 0.0 || std::isnan(value))
        return 0.0;
    return value;
}

}  // namespace

// Takes the new total, not a change. Subscribers are notified even when the stored amount stays
// the same.
void GameDataMgr::SetGold(double value) {
    playerData_->dbGold = GuardAmount(value);
    OnGetGold_.OnNext();
}

// Takes the new total as well, so callers work it out first, as DrawCar does with Diamond() minus
// the cost. A result below zero is stored as 0, so the price has to be checked beforehand.
void GameDataMgr::SetDiamond(double value) {
    playerData_->dbDiamond = GuardAmount(value);
    MsgMgr::Ins().Publish(GameMsg::Update_Main_Diamond);
}

// Id 1 is gold and 2 is diamonds. For another id the held amount stays 0, so only a count of zero
// or less is enough. Holding exactly dbCount passes.
bool GameDataMgr::IsItemEnough(int32_t nID, double dbCount, bool bShowNotEnoughTips) {
    double held = 0.0;
    eResultType failure = eResultType::Fail_Lack_Item;
    if (nID == 1) {
        held = playerData_->dbGold;
        failure = eResultType::Fail_Lack_Gold;
    } else if (nID == 2) {
        held = playerData_->dbDiamond;
        failure = eResultType::Fail_Lack_Diamond;
    }
    const bool enough = dbCount <= held;
    if (!enough && bShowNotEnoughTips)
        ToolsMgr::ShowResultTips(failure);
    return enough;
}

double GameDataMgr::AccountLvlupExpCost() const {
    const ConfigDataMgr& config = Config();
    if (const AccountLvlConfigData* row = config.getAccountLvlConfigData(playerData_->nAccountLvl))
        return row->lvlupCostExp;
    // Beyond the table every further level costs what the last row says.
    return RequireLastRow(config.getAllAccountLvlConfigData(), "AccountLvlConfig").lvlupCostExp;
}

// The limit on the level keeps the increment in DoAccountLvlup from overflowing.
bool GameDataMgr::IsCanAccountLvlup() const {
    return playerData_->nAccountLvl < std::numeric_limits<int32_t>::max() &&
           playerData_->dbExp >= AccountLvlupExpCost();
}

bool GameDataMgr::DoAccountLvlup() {
    if (!IsCanAccountLvlup())
        return false;
    // Experience goes back to 0 instead of dropping by the cost: 130 held against a cost of 100
    // leaves 0, not 30. One call therefore gives one level at most.
    playerData_->dbExp = 0.0;
    playerData_->nAccountLvl += 1;

    // The gift is paid by the get-item pop-up when the player collects it (once, or three times).
    const ParkData& newest = GetNewestParkData();
    // Car-count level 5, an income of 20 per second and a rate of 60 give 5 * 1200 + 20 * 60 =
    // 7200 gold.
    const double gift = static_cast<double>(newest.nCarcountLvl) * 1200.0 +
                        GetParkIncomePerSec(newest.nId) * static_cast<double>(Global().lvlupGetGoldRate);
    ToolsMgr::ShowGetItemForm(eItemType::Gold, gift, true, false);

    // These three compare their tables with nAccountLvl, so they must run after it has been
    // raised.
    CheckParkUnlock();
    CheckCarUnlock();
    CheckParkRoadLvlup();

    const int32_t level = playerData_->nAccountLvl;
    SDKMgr::Event(EventId_New::upgrade, SubEventId::upgrade_accountlvl, "lvl_" + std::to_string(level));
    SDKMgr::Event_OnUpdatePlayerLevel(level);
    return true;
}

// Goes through the whole table, so a jump over several account levels still opens the parks in
// between. The red dot is notified even when no park was added.
void GameDataMgr::CheckParkUnlock() {
    for (const ParkConfigData& park : Config().getAllParkConfigData()) {
        if (!playerData_->UnlockParkIDs.Contains(park.ID) &&
            playerData_->nAccountLvl >= park.unlockAccountLvl)
            playerData_->UnlockParkIDs.Add(park.ID);
    }
    RedDotMgr::Ins().Notify({eRedDotType::Park_HaveNewPark});
}

// Unlocking a car does not give it to the player; it only lets GetDrawCarID pick it. With
// bUnlokAllCar set, the cars of the table are added as owned too.
void GameDataMgr::CheckCarUnlock() {
    const auto& cars = Config().getAllCarConfigData();
    if (GameSetting::Current().bUnlokAllCar) {
        for (const CarConfigData& car : cars)
            AddCarData(car.ID);
    }
    for (const CarConfigData& car : cars) {
        if (car.unlockAccountLvl <= static_cast<float>(playerData_->nAccountLvl))
            playerData_->UnlockCarIDs.Add(car.ID);
    }
}

void GameDataMgr::CheckParkRoadLvlup() {
    const ConfigDataMgr& config = Config();
    for (auto& [nParkID, park] : playerData_->dicOwnParkData) {
        const ParkConfigData* row = config.getParkConfigData(nParkID);
        if (row == nullptr)
            throw MissingTableRow("ParkConfig has no row for owned park " + std::to_string(nParkID));
        const std::vector<int32_t>& thresholds = row->roadLvlUpAccountLvl;
        // thresholds[k] is the account level for the step from road level k to k + 1, so the scan
        // starts at the current road level. With {1, 10, 20}, road level 1 and account level 25,
        // this call gives road level 2 and the next call 3. The max keeps a negative level from
        // becoming a huge index.
        for (size_t k = static_cast<size_t>(std::max(park.nRoadLvl, 0)); k < thresholds.size(); ++k) {
            if (playerData_->nAccountLvl < thresholds[k])
                continue;
            park.nRoadLvl += 1;
            MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Road, nParkID);
            // Analytics levels: park 1 at road level 1 is level 1, three road levels per park.
            const int32_t level = nParkID * 3 + park.nRoadLvl - 3;
            // Park 2 reaching road level 2 gives 2 * 3 + 2 - 3 = 5, so level 4 ends and level 5
            // starts.
            SDKMgr::Event_LevelEnd(level - 1, true);
            SDKMgr::Event_LevelStart(level);
            return;  // at most one road level per call, over all parks
        }
    }
}
