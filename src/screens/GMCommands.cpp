/*
 * Edits the player record through GameDataMgr. The level, currency and decoration commands finish
 * by publishing Update_Main, while opening a park hands over to GameMgr instead.
 */
#include "screens/GMCommands.h"

#include "base/ConstHandler.h"
#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "screens/ScreenPark.h"
#include "services/MsgMgr.h"

namespace GMCommands {
namespace {

constexpr int32_t kFullAccountLvl = 500;
// Above the largest signed 64-bit integer (about 9.22e18), so it has to stay a floating-point
// value.
constexpr double kGold = 1e19;
constexpr double kDiamonds = 1e10;
constexpr int kDecorateSteps = 10;

// The level is stored before the checks run, and the message goes out last, when the unlocks are
// done.
void SetAccountLvl(int32_t nLvl) {
    GameDataMgr& data = GameDataMgr::Ins();
    data.SetAccountLvl(nLvl);
    data.CheckParkUnlock();
    data.CheckCarUnlock();
    data.CheckParkRoadLvlup();
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

}  // namespace

void AccountLvlup() {
    SetAccountLvl(GameDataMgr::Ins().AccountLvl() + 1);
}

void FullLvl() {
    SetAccountLvl(kFullAccountLvl);
}

void AddGold() {
    GameDataMgr& data = GameDataMgr::Ins();
    data.SetGold(data.Gold() + kGold);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

void AddDiamond() {
    GameDataMgr& data = GameDataMgr::Ins();
    data.SetDiamond(data.Diamond() + kDiamonds);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

// Does nothing without a park on screen. The steps are added one at a time, but the messages go
// out once, after both loops.
void UnlockDecorate() {
    const ScreenPark* park = ScreenPark::Current();
    if (park == nullptr)
        return;
    const int32_t nParkID = park->ParkID();
    GameDataMgr& data = GameDataMgr::Ins();
    for (eDecorateType type : ConstHandler::ArrDecorateType)
        for (int i = 0; i < kDecorateSteps; ++i)
            data.DoAddParkDecorateLvl(nParkID, type);
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Decorate, nParkID);
    MsgMgr::Ins().Publish(GameMsg::Update_Main);
}

void OpenPark(int32_t nParkID, int32_t nRoadLvl) {
    GameDataMgr& data = GameDataMgr::Ins();
    // A record is added only when none is found, so the progress of an owned park is kept.
    if (data.GetParkData(nParkID) == nullptr)
        data.AddParkData(nParkID);
    GameMgr::Ins().LoadPark(nParkID, nRoadLvl);
}

}  // namespace GMCommands
