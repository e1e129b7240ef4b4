/*
 * Answers whether a red dot shows by reading the player record through GameDataMgr on each call,
 * keeping no result. The checks test for a record before touching any data, and the two station
 * checks then take their park from CurrentParkID. All pairs each check with its red-dot type for
 * callers that go through them as a table.
 */
#include "ui/RedDotChecks.h"

#include <algorithm>
#include <utility>

#include "base/ConstHandler.h"
#include "economy/GameDataMgr.h"

namespace {

// Empty until SetCurrentParkProvider is called, which makes CurrentParkID fall back to the record.
std::function<int32_t()>& CurrentParkProvider() {
    static std::function<int32_t()> provider;
    return provider;
}

bool HasRecord() {
    return GameDataMgr::Ins().HasPlayerData();
}

}  // namespace

const std::vector<MarkedRedDotCheck>& RedDotChecks::All() {
    static const std::vector<MarkedRedDotCheck> checks{
        {{eRedDotType::Park_HaveNewPark}, &RedDotChecks::Park_HaveNewPark},
        {{eRedDotType::Station_Decorate_CanLvlup}, &RedDotChecks::Station_Decorate_CanLvlup},
        {{eRedDotType::Station_Station_Canlvlup}, &RedDotChecks::Station_Station_Canlvlup},
        {{eRedDotType::Signin_Canget}, &RedDotChecks::Signin_Canget},
    };
    return checks;
}

bool RedDotChecks::Park_HaveNewPark(int32_t nTarget) {
    if (!HasRecord())
        return false;
    GameDataMgr& data = GameDataMgr::Ins();
    if (nTarget != kAnyTarget)
        return data.IsParkNew(nTarget);
    const auto& unlocked = data.UnlockParkIDs();
    return std::any_of(unlocked.begin(), unlocked.end(), [&](int32_t id) { return data.IsParkNew(id); });
}

bool RedDotChecks::Station_Decorate_CanLvlup(int32_t nTarget) {
    if (!HasRecord())
        return false;
    GameDataMgr& data = GameDataMgr::Ins();
    const int32_t park = CurrentParkID();
    if (nTarget != kAnyTarget)
        return data.IsParkDecorateCanLvlup(park, static_cast<eDecorateType>(nTarget));
    const auto& types = ConstHandler::ArrDecorateType;
    return std::any_of(types.begin(), types.end(),
                       [&](eDecorateType type) { return data.IsParkDecorateCanLvlup(park, type); });
}

// A specific target gets false, as this dot has no targets of its own.
bool RedDotChecks::Station_Station_Canlvlup(int32_t nTarget) {
    if (nTarget != kAnyTarget || !HasRecord())
        return false;
    GameDataMgr& data = GameDataMgr::Ins();
    const int32_t park = CurrentParkID();
    for (eParkBaseProp prop : {eParkBaseProp::Station, eParkBaseProp::Queue, eParkBaseProp::Customer}) {
        // Only Success lights the dot; the first property that reaches it ends the search.
        if (data.IsParkPropCanLvlup(park, prop, false) == eResultType::Success)
            return true;
    }
    return false;
}

bool RedDotChecks::Signin_Canget(int32_t nTarget) {
    if (nTarget != kAnyTarget || !HasRecord())
        return false;
    GameDataMgr& data = GameDataMgr::Ins();
    const int32_t day = data.SigninTotalDays();
    // Day 0 means nothing is counted yet and gives false; day 3 gives true until its reward is
    // taken.
    return day >= 1 && !data.IsSigninRewardGetted(day);
}

// Without a provider this reads the player record unchecked, so callers test HasRecord first.
int32_t RedDotChecks::CurrentParkID() {
    if (const auto& provider = CurrentParkProvider())
        return provider();
    return GameDataMgr::Ins().GetNewestParkData().nId;
}

void RedDotChecks::SetCurrentParkProvider(std::function<int32_t()> provider) {
    CurrentParkProvider() = std::move(provider);
}
