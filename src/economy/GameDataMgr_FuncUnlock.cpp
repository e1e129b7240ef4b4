// Function unlocks: the record's set, the registered buttons and the unlock schedule.
#include <algorithm>
#include <array>

#include "economy/GameDataMgr.h"

namespace {

struct FuncAtLvl {
    int32_t nCarcountLvl;
    eFuncUnlock func;
    // Also opened by park 1's car-count level (CheckFuncUnlock); the manager and the ex mode open
    // only when a car-count level-up reaches their level.
    bool byParkOneLvl;
};

// Each function and the car-count level that opens it.
constexpr std::array<FuncAtLvl, 10> kFuncSchedule{{
    {2, eFuncUnlock::AllPropLvlupBtn, true},
    {3, eFuncUnlock::StationBtn, true},
    {4, eFuncUnlock::GarageBtn, true},
    {5, eFuncUnlock::EventBtn, true},
    {6, eFuncUnlock::MapBtn, true},
    {7, eFuncUnlock::Goldx2Btn, true},
    {7, eFuncUnlock::TurnTableBtn, true},
    {8, eFuncUnlock::RoadBroken, true},
    {9, eFuncUnlock::Manager, false},
    {9, eFuncUnlock::ExMode, false},
}};

// The level at which the garage opens: its first free draw is ready at once.
constexpr int32_t kGarageCarcountLvl = 4;

}  // namespace

bool GameDataMgr::IsFuncUnlock(eFuncUnlock funcUnlock) const {
    return playerData_->unlockFuncs.Contains(static_cast<int32_t>(funcUnlock));
}

void GameDataMgr::UnlockFunc(eFuncUnlock funcUnlock) {
    playerData_->unlockFuncs.Add(static_cast<int32_t>(funcUnlock));
}

void GameDataMgr::RegistFuncUnlockBtn(IFuncUnlockBtn* target) {
    allFuncUnlockBtns.push_back(target);
}

void GameDataMgr::UnregistFuncUnlockBtn(IFuncUnlockBtn* target) {
    std::erase(allFuncUnlockBtns, target);
}

void GameDataMgr::RefreshFunUnlockBtns() {
    // A copy: a refresh may register or unregister buttons.
    const std::vector<IFuncUnlockBtn*> buttons = allFuncUnlockBtns;
    for (IFuncUnlockBtn* button : buttons)
        if (std::find(allFuncUnlockBtns.begin(), allFuncUnlockBtns.end(), button) != allFuncUnlockBtns.end())
            button->Refresh();
}

void GameDataMgr::CheckFuncUnlock() {
    const ParkData* firstPark = GetParkData(1);
    if (firstPark == nullptr)
        return;
    // Each level includes the functions of the levels below it.
    for (const FuncAtLvl& step : kFuncSchedule)
        if (step.byParkOneLvl && firstPark->nCarcountLvl >= step.nCarcountLvl)
            UnlockFunc(step.func);
}

void GameDataMgr::UnlockFuncsOfCarCountLvl(int32_t nCarcountLvl) {
    for (const FuncAtLvl& step : kFuncSchedule)
        if (nCarcountLvl == step.nCarcountLvl)
            UnlockFunc(step.func);
    if (nCarcountLvl == kGarageCarcountLvl)
        ReachDrawCarFreeTime();
}
