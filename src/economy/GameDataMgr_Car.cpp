// The car collection, the free-draw wait and the car draw.
#include <limits>
#include <string>

#include "economy/GameDataMgr.h"
#include "economy/TableRows.h"
#include "services/MsgMgr.h"
#include "services/TimeHandler.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

// Car 2 is the first car a player draws: its screen opens a little after it arrives.
constexpr int32_t kNewCarScreenCarID = 2;
// The delay is in seconds and runs through ToolsMgr::Timer, so GetCar returns before the screen
// opens.
constexpr float kNewCarScreenDelaySec = 3.0f;

}  // namespace

// Owning a car also marks it unlocked, so the draw sees it in UnlockCarIDs and skips it as owned.
// The returned reference points into the record's own dictionary, not at a copy.
CarData& GameDataMgr::AddCarData(int32_t nCarID) {
    auto& cars = playerData_->dicOwnCarData;
    cars.Add(nCarID, CarData(nCarID));
    playerData_->UnlockCarIDs.Add(nCarID);
    return cars.At(nCarID);
}

// A car the player does not own is ignored. The level stops at the largest int32_t, because one
// more step would overflow.
void GameDataMgr::DoCarLvlup(int32_t nID) {
    CarData* car = playerData_->dicOwnCarData.Find(nID);
    if (car != nullptr && car->nLvl < std::numeric_limits<int32_t>::max())
        car->nLvl += 1;
}

// The first copy adds the car and announces it; a later copy only raises its level by one and
// publishes nothing. Getting car 6 twice in a row therefore leaves it owned and one level above
// its starting level.
void GameDataMgr::GetCar(int32_t carId) {
    if (playerData_->dicOwnCarData.ContainsKey(carId)) {
        DoCarLvlup(carId);
        return;
    }
    AddCarData(carId);
    MsgMgr::Ins().Publish(GameMsg::Park_ReplaceOldCarWithNewCar, carId);
    if (carId == kNewCarScreenCarID)
        ToolsMgr::Timer(kNewCarScreenDelaySec, [] { FormMgr::Ins().pushPopForm("FormNewCar", {}); });
}

// With bRefresh a full new wait starts from now. Without it the ready time moves earlier: with a
// reduction of 10 minutes, 12:30 becomes 12:20. It may land in the past, which CanDrawFreeNow
// simply reads as ready.
void GameDataMgr::ChangeDrawCarFreeTime(bool bRefresh) {
    const GlobalConfigData& global = Global();
    engine::DateTime& dtDrawCarFree = playerData_->dtDrawCarFree;
    if (bRefresh)
        dtDrawCarFree = TimeHandler::Now().AddMinutes(global.garageDrawCarMin);
    else
        dtDrawCarFree = dtDrawCarFree.AddMinutes(-global.garageAdReduceMin);
}

bool GameDataMgr::CanDrawFreeNow() const {
    return TimeHandler::Now() >= playerData_->dtDrawCarFree;
}

void GameDataMgr::ReachDrawCarFreeTime() {
    playerData_->dtDrawCarFree = TimeHandler::Now();
}

// Both ends of a range count, so {5, 9} fits levels 5 and 9 but not 10. A row without exactly two
// bounds is passed over, and a level that fits no row uses the last one.
const DrawCarConfigData& GameDataMgr::GetDrawCarConfig() const {
    const int32_t level = playerData_->nAccountLvl;
    const auto& rows = Config().getAllDrawCarConfigData();
    const DrawCarConfigData* row = FindFirstRow(rows, [&](const DrawCarConfigData& r) {
        return r.LvlRange.size() == 2 && r.LvlRange[0] <= level && level <= r.LvlRange[1];
    });
    return row != nullptr ? *row : RequireLastRow(rows, "DrawCarConfig");
}

int32_t GameDataMgr::GetDrawCarID(const DrawCarConfigData& row) {
    // Every car the account level has unlocked comes first, in unlock order.
    for (int32_t carId : playerData_->UnlockCarIDs)
        if (!playerData_->dicOwnCarData.ContainsKey(carId))
            return carId;
    // Reached only when the player owns all unlocked cars. The drop may then be a car already
    // owned, which GetCar turns into a level. Only the first drop counts.
    const auto drops = getDropItemListByID(row.dropGroupID, 1.0);
    if (!drops || drops->empty())
        throw MissingTableRow("drop group " + std::to_string(row.dropGroupID) +
                              " of the car draw gives no car");
    return drops->front().ItemID;
}

// Checks neither the price nor the wait; DrawCarFree and DrawCarWithDiamond do that before
// calling. The car is picked before GetCar runs, because the pick skips owned cars, and a missing
// drop throws before anything is charged.
int32_t GameDataMgr::DrawCar(bool bDiamondCost) {
    const DrawCarConfigData& row = GetDrawCarConfig();
    const int32_t carId = GetDrawCarID(row);
    GetCar(carId);
    if (bDiamondCost) {
        SetDiamond(Diamond() - row.diamondCost);
        SDKMgr::Event(EventId_New::cost, SubEventId::Cost_DrawCar, "Cost_DrawCar");
    } else {
        ChangeDrawCarFreeTime(true);
    }
    MsgMgr::Ins().Publish(GameMsg::Garage_ShowUnlockCarAnim, carId);
    SDKMgr::Event(EventId_New::upgrade, SubEventId::upgrade_garage_drawcar, "CarID_" + std::to_string(carId));
    return carId;
}

std::optional<int32_t> GameDataMgr::DrawCarFree() {
    if (playerData_->nGarageAdFreeRemainTimes <= 0 || !CanDrawFreeNow())
        return std::nullopt;
    const int32_t carId = DrawCar(false);
    // Taken only after DrawCar has returned, so a draw that throws does not use up a try.
    playerData_->nGarageAdFreeRemainTimes -= 1;
    return carId;
}

std::optional<int32_t> GameDataMgr::DrawCarWithDiamond() {
    // Item 2 is diamonds. The price comes from the same row DrawCar charges, since the account
    // level does not change in between.
    if (!IsItemEnough(2, GetDrawCarConfig().diamondCost, true))
        return std::nullopt;
    return DrawCar(true);
}
