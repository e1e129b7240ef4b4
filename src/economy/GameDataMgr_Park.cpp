// The six park properties, their costs and maxima, level-ups, and park ownership.
#include <iterator>
#include <string>
#include <utility>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "economy/ParkPropField.h"
#include "economy/TableRows.h"
#include "engine/text/NetFormat.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace {

// Reads and changes the player's park records: property levels, what the next level costs, and
// which parks are unlocked or owned. Queries find the park in the player record, pick the level
// field with PropLvlField, and take costs from the config row for that level. A level-up checks
// gold and maximum, charges, raises the level, then reports and saves. Non-const access to a park
// calls ForgetSpeeds first, because the caller may change levels through what it gets.
double PropCost(const ParkLvlConfigData& row, eParkBaseProp propType) {
    switch (propType) {
        case eParkBaseProp::Speed:
            return row.speedLvlupCost;
        case eParkBaseProp::Income:
            return row.incomeLvlupCost;
        case eParkBaseProp::CarCount:
            return row.carcountLvlupCost;
        case eParkBaseProp::Station:
            return row.stationLvlupCost;
        case eParkBaseProp::Queue:
            return row.queueLvlupCost;
        case eParkBaseProp::Customer:
            return row.customerLvlupCost;
    }
    return 0.0;
}

SubEventId PropSubEvent(eParkBaseProp propType) {
    switch (propType) {
        case eParkBaseProp::Speed:
            return SubEventId::upgrade_park_speed;
        case eParkBaseProp::Income:
            return SubEventId::upgrade_park_income;
        case eParkBaseProp::CarCount:
            return SubEventId::upgrade_park_carcount;
        case eParkBaseProp::Station:
            return SubEventId::upgrade_park_station;
        case eParkBaseProp::Queue:
            return SubEventId::upgrade_park_queue;
        case eParkBaseProp::Customer:
            break;
    }
    // Customer, and a value outside the six, both end here.
    return SubEventId::upgrade_park_customer;
}

}  // namespace

int32_t GameDataMgr::GetParkPropLvl(int32_t nParkID, eParkBaseProp propType) const {
    const int32_t* level = PropLvlField(OwnedPark(nParkID), propType);
    return level != nullptr ? *level : 0;
}

double GameDataMgr::GetParkPropLvlupCost(int32_t nParkId, eParkBaseProp propType) const {
    const int32_t* level = PropLvlField(OwnedPark(nParkId), propType);
    if (level == nullptr)
        return 0.0;
    return PropCost(ParkLvlRow(nParkId, *level), propType);
}

// The maximum is one more than the park's rows with a positive cost, since each such row pays for
// one step: costs 100, 200, 0 give two steps and a maximum of 3. The count is kept per park and
// property, so later changes to the rows do not alter a stored result here.
int32_t GameDataMgr::ParkPropMaxLvl(int32_t nParkID, eParkBaseProp propType) const {
    const std::pair key{nParkID, propType};
    if (const auto known = propMaxLvls_.find(key); known != propMaxLvls_.end())
        return known->second;
    int32_t priced = 0;
    for (const ParkLvlConfigData& row : *Round().parkLvls)
        if (row.parkID == nParkID && PropCost(row, propType) > 0.0)
            ++priced;
    return propMaxLvls_.emplace(key, priced + 1).first->second;
}

bool GameDataMgr::IsParkPropLvlMax(int32_t nParkID, eParkBaseProp propType) const {
    const int32_t* level = PropLvlField(OwnedPark(nParkID), propType);
    // A property without a level field counts as being at its maximum, so it cannot be levelled
    // up.
    return level == nullptr || *level >= ParkPropMaxLvl(nParkID, propType);
}

eResultType GameDataMgr::IsParkPropCanLvlup(int32_t nParkID, eParkBaseProp propType, bool bShowTipsWhenFail) {
    eResultType result = eResultType::Success;
    // Testing the maximum first means no cost row is looked up for a finished property.
    if (IsParkPropLvlMax(nParkID, propType))
        result = eResultType::Fail_LvlMax;
    else if (Gold() < GetParkPropLvlupCost(nParkID, propType))
        result = eResultType::Fail_Lack_Gold;
    if (result != eResultType::Success && bShowTipsWhenFail)
        ToolsMgr::ShowResultTips(result);
    return result;
}

eResultType GameDataMgr::DoParkLvlup(int32_t nParkID, eParkBaseProp propType, bool bShowTipsWhenFail) {
    // Throws for a park that is not owned, before any gold is taken.
    ParkData& park = OwnedPark(nParkID);
    const double cost = GetParkPropLvlupCost(nParkID, propType);
    // The gold test comes first; at the last level the cost read is the last row's, normally 0.
    eResultType result = eResultType::Success;
    if (Gold() < cost)
        result = eResultType::Fail_Lack_Gold;
    else if (IsParkPropLvlMax(nParkID, propType))
        result = eResultType::Fail_LvlMax;
    if (result != eResultType::Success) {
        if (bShowTipsWhenFail)
            ToolsMgr::ShowResultTips(result);
        return result;
    }

    SetGold(Gold() - cost);
    // The pointer is not null here: a property without a field was already turned away as
    // Fail_LvlMax.
    int32_t& level = *PropLvlField(park, propType);
    level += 1;
    // OwnedPark did this before the level changed; repeating it drops anything worked out from the
    // old level since then.
    ForgetSpeeds();
    SDKMgr::Event(EventId_New::upgrade, PropSubEvent(propType),
                  engine::Format("nParkID_{0}_lvl_{1}", nParkID, level));
    SaveGameData(true);
    return eResultType::Success;
}

// Returns nullptr when the park is not owned. The pointer goes into the map's vector, so adding a
// park may invalidate it.
ParkData* GameDataMgr::GetParkData(int32_t nParkID) {
    ForgetSpeeds();
    return playerData_->dicOwnParkData.Find(nParkID);
}

const ParkData* GameDataMgr::GetParkData(int32_t nParkID) const {
    return playerData_->dicOwnParkData.Find(nParkID);
}

ParkData& GameDataMgr::AddParkData(int32_t nParkID) {
    ForgetSpeeds();
    auto& parks = playerData_->dicOwnParkData;
    // Add leaves an existing entry alone, so an owned park keeps its levels.
    parks.Add(nParkID, ParkData(nParkID));
    playerData_->UnlockParkIDs.Add(nParkID);
    return parks.At(nParkID);
}

bool GameDataMgr::IsParkUnlock(int32_t nParkID) const {
    return playerData_->UnlockParkIDs.Contains(nParkID);
}

bool GameDataMgr::IsParkNew(int32_t nID) const {
    return playerData_->UnlockParkIDs.Contains(nID) && !playerData_->dicOwnParkData.ContainsKey(nID);
}

void GameDataMgr::DoGetNewPark(int32_t nParkID) {
    if (IsParkNew(nParkID))
        AddParkData(nParkID);
}

// Newest means added last, not the highest id: parks added as 1, 3, 2 give park 2.
const ParkData& GameDataMgr::GetNewestParkData() const {
    const auto& parks = playerData_->dicOwnParkData;
    if (parks.Empty())
        throw MissingTableRow("the player owns no park");
    return std::prev(parks.end())->second;
}

void GameDataMgr::ShowParkUnlockForm() {
    if (playerData_->bParkUnlockShowed)
        return;
    FormMgr::Ins().pushPopForm("FormMapUnlock", {});
    playerData_->bParkUnlockShowed = true;
}

const ParkData& GameDataMgr::OwnedPark(int32_t nParkID) const {
    if (const ParkData* park = GetParkData(nParkID))
        return *park;
    throw MissingTableRow("park " + std::to_string(nParkID) + " is not owned");
}

ParkData& GameDataMgr::OwnedPark(int32_t nParkID) {
    ForgetSpeeds();
    // as_const selects the const overload; without it this method would call itself endlessly.
    return const_cast<ParkData&>(std::as_const(*this).OwnedPark(nParkID));
}
