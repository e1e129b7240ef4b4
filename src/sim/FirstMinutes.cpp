#include "sim/FirstMinutes.h"

#include <algorithm>
#include <vector>

#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "park/Park.h"

namespace {

// The cheapest upgrade whose button the main screen shows: the car count always, the speed and the
// income once the second car has opened them.
std::optional<double> CheapestOfferedUpgrade(int32_t park) {
    GameDataMgr& data = GameDataMgr::Ins();
    std::vector<eParkBaseProp> offered{eParkBaseProp::CarCount};
    if (data.IsFuncUnlock(eFuncUnlock::AllPropLvlupBtn))
        offered.insert(offered.end(), {eParkBaseProp::Speed, eParkBaseProp::Income});
    std::optional<double> cheapest;
    for (eParkBaseProp prop : offered) {
        const double cost = data.GetParkPropLvlupCost(park, prop);
        if (cost > 0.0)
            cheapest = std::min(cheapest.value_or(cost), cost);
    }
    return cheapest;
}

}  // namespace

void FirstMinutes::Step(double now) {
    // The record is read once the main scene is there: asking for the world controller before would
    // make one on an object of its own.
    if (!GameDataMgr::Ins().HasPlayerData())
        return;
    const Park* park = GameMgr::Ins().CurPark;
    if (park == nullptr)
        return;
    if (!parkShown_)
        parkShown_ = now;
    if (!firstRound_ && park->nRoundsPaid > 0)
        firstRound_ = now - *parkShown_;
    if (!firstUpgrade_) {
        const std::optional<double> cost = CheapestOfferedUpgrade(park->ParkID());
        if (cost && park->dbGoldEarned >= *cost)
            firstUpgrade_ = now - *parkShown_;
    }
}

bool FirstMinutes::Done(double now) const {
    if (firstRound_ && firstUpgrade_)
        return true;
    return parkShown_ && now - *parkShown_ >= kLongestWait;
}
