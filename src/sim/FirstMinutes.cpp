#include "sim/FirstMinutes.h"

#include <algorithm>

#include "core/GameMgr.h"
#include "economy/GameDataMgr.h"
#include "park/Park.h"

namespace {

constexpr eParkBaseProp kUpgrades[] = {eParkBaseProp::Speed, eParkBaseProp::Income, eParkBaseProp::CarCount};

// The cheapest upgrade of the main screen's three that the park still offers.
std::optional<double> CheapestUpgrade(int32_t park) {
    std::optional<double> cheapest;
    for (eParkBaseProp prop : kUpgrades) {
        const double cost = GameDataMgr::Ins().GetParkPropLvlupCost(park, prop);
        if (cost > 0.0)
            cheapest = std::min(cheapest.value_or(cost), cost);
    }
    return cheapest;
}

}  // namespace

void FirstMinutes::Step(double now) {
    const Park* park = GameMgr::Ins().CurPark;
    if (park == nullptr || !GameDataMgr::Ins().HasPlayerData())
        return;
    if (!parkShown_)
        parkShown_ = now;
    if (!firstRound_ && park->nRoundsPaid > 0)
        firstRound_ = now - *parkShown_;
    if (!firstUpgrade_) {
        const std::optional<double> cost = CheapestUpgrade(park->ParkID());
        if (cost && park->dbGoldEarned >= *cost)
            firstUpgrade_ = now - *parkShown_;
    }
}
