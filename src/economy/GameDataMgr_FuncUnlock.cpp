// Function unlocks: the record's set, the registered buttons and the unlock schedule.
#include <algorithm>
#include <array>

#include "economy/GameDataMgr.h"

namespace {

struct FuncAtLvl {
    int32_t nCarcountLvl;
    eFuncUnlock func;
};

// Functions opened by park 1's car-count level (each level includes the ones below it).
constexpr std::array<FuncAtLvl, 8> kParkOneSchedule{{
    {2, eFuncUnlock::AllPropLvlupBtn},
    {3, eFuncUnlock::StationBtn},
    {4, eFuncUnlock::GarageBtn},
    {5, eFuncUnlock::EventBtn},
    {6, eFuncUnlock::MapBtn},
    {7, eFuncUnlock::Goldx2Btn},
    {7, eFuncUnlock::TurnTableBtn},
    {8, eFuncUnlock::RoadBroken},
}};

// Functions opened when a car-count level-up of any park reaches exactly the level; the manager and
// the ex mode open only this way.
constexpr std::array<FuncAtLvl, 10> kCarCountLvlupSchedule{{
    {2, eFuncUnlock::AllPropLvlupBtn},
    {3, eFuncUnlock::StationBtn},
    {4, eFuncUnlock::GarageBtn},
    {5, eFuncUnlock::EventBtn},
    {6, eFuncUnlock::MapBtn},
    {7, eFuncUnlock::Goldx2Btn},
    {7, eFuncUnlock::TurnTableBtn},
    {8, eFuncUnlock::RoadBroken},
    {9, eFuncUnlock::Manager},
    {9, eFuncUnlock::ExMode},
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
    for (const FuncAtLvl& step : kParkOneSchedule)
        if (firstPark->nCarcountLvl >= step.nCarcountLvl)
            UnlockFunc(step.func);
}

void GameDataMgr::UnlockFuncsOfCarCountLvl(int32_t nCarcountLvl) {
    for (const FuncAtLvl& step : kCarCountLvlupSchedule)
        if (nCarcountLvl == step.nCarcountLvl)
            UnlockFunc(step.func);
    if (nCarcountLvl == kGarageCarcountLvl)
        ReachDrawCarFreeTime();
}
