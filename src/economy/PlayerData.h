#pragma once
#include <cstdint>
#include <type_traits>

#include "economy/OrderedMap.h"
#include "economy/OrderedSet.h"
#include "engine/time/DateTime.h"

// The record format version this build writes and accepts.
struct DataVersion {
    static constexpr int32_t VERSION_CURRENT = 102;
};

// One owned park. Made with its park id: every property at level 1, road level 1.
class ParkData {
public:
    explicit ParkData(int32_t id = 0) : nId(id) {}

    int32_t nId = 0;
    int32_t nSpeedLvl = 1;
    int32_t nIncomeLvl = 1;
    int32_t nCarcountLvl = 1;
    int32_t nStationLvl = 1;
    int32_t nQueueLvl = 1;
    int32_t nCustomerLvl = 1;
    int32_t SpeedUpAreaLvl = 0;  // stays 0: the speed-up area's level lives in dicDecorateLvl
    int32_t nRoadLvl = 1;
    OrderedMap<int32_t, int32_t> dicDecorateLvl;  // decoration type -> level

    bool operator==(const ParkData&) const = default;
};

// One owned car, made at level 1.
class CarData {
public:
    explicit CarData(int32_t id = 0) : nId(id) {}

    int32_t nId = 0;
    int32_t nLvl = 1;

    bool operator==(const CarData&) const = default;
};

// The persisted player record. A default-made record is the bare record (version 0, language
// 10, the three switches on, account level 1, everything else zero, empty or the earliest
// date-time); a new player's record is built from it by the player-data manager.
class PlayerData {
public:
    int32_t nVersion = 0;
    int64_t lSaveVersion = 0;
    int32_t currentLanguage = 10;
    bool bIsGameBGMOpen = true;
    bool bIsGameSoundOpen = true;
    bool bIsVibrateOpen = true;
    double dbDiamond = 0;
    double dbGold = 0;
    double dbExp = 0;
    int32_t nAccountLvl = 1;
    OrderedMap<int32_t, bool> mDicGuideData;
    OrderedMap<int32_t, ParkData> dicOwnParkData;
    OrderedMap<int32_t, CarData> dicOwnCarData;
    OrderedSet<int32_t> UnlockParkIDs;
    OrderedSet<int32_t> UnlockCarIDs;
    engine::DateTime dtDrawCarFree;
    engine::DateTime dtOfflineTime;
    int32_t nAdGoldx2LookTimes = 0;
    OrderedSet<int32_t> unlockFuncs;
    bool bParkUnlockShowed = false;
    bool bFirstFlyBonus = false;
    engine::DateTime dateTimeLastSignin;
    int32_t nGarageAdFreeRemainTimes = 0;
    int32_t nTurnTableAdFreeRemainTimes = 0;
    bool bFirstManagerBuyed = false;
    bool bFirstExModeBuyed = false;
    bool bFirstTurnTableBuyed = false;
    bool bFirstEventBtnBuyed = false;
    int32_t nLookedAdCount = 0;
    bool bGetAdTaskReward1 = false;
    bool bGetAdTaskReward2 = false;
    int32_t nSigninTotalDays = 0;
    OrderedSet<int32_t> nSigninRewardGettedDays;

    // Field by field; dates must agree in ticks and kind, doubles bit for bit (so NaN equals the
    // same NaN and 0.0 differs from -0.0).
    bool operator==(const PlayerData& other) const;
};

// Calls visit(name, field) for every persisted field in declaration order; the save file and the
// JSON form both use these names. Record may be const.
template <class Record, class Visitor>
requires std::is_same_v<std::remove_const_t<Record>, ParkData>
void VisitFields(Record& p, Visitor&& visit) {
    visit("nId", p.nId);
    visit("nSpeedLvl", p.nSpeedLvl);
    visit("nIncomeLvl", p.nIncomeLvl);
    visit("nCarcountLvl", p.nCarcountLvl);
    visit("nStationLvl", p.nStationLvl);
    visit("nQueueLvl", p.nQueueLvl);
    visit("nCustomerLvl", p.nCustomerLvl);
    visit("SpeedUpAreaLvl", p.SpeedUpAreaLvl);
    visit("nRoadLvl", p.nRoadLvl);
    visit("dicDecorateLvl", p.dicDecorateLvl);
}

template <class Record, class Visitor>
requires std::is_same_v<std::remove_const_t<Record>, CarData>
void VisitFields(Record& c, Visitor&& visit) {
    visit("nId", c.nId);
    visit("nLvl", c.nLvl);
}

template <class Record, class Visitor>
requires std::is_same_v<std::remove_const_t<Record>, PlayerData>
void VisitFields(Record& p, Visitor&& visit) {
    visit("nVersion", p.nVersion);
    visit("lSaveVersion", p.lSaveVersion);
    visit("currentLanguage", p.currentLanguage);
    visit("bIsGameBGMOpen", p.bIsGameBGMOpen);
    visit("bIsGameSoundOpen", p.bIsGameSoundOpen);
    visit("bIsVibrateOpen", p.bIsVibrateOpen);
    visit("dbDiamond", p.dbDiamond);
    visit("dbGold", p.dbGold);
    visit("dbExp", p.dbExp);
    visit("nAccountLvl", p.nAccountLvl);
    visit("mDicGuideData", p.mDicGuideData);
    visit("dicOwnParkData", p.dicOwnParkData);
    visit("dicOwnCarData", p.dicOwnCarData);
    visit("UnlockParkIDs", p.UnlockParkIDs);
    visit("UnlockCarIDs", p.UnlockCarIDs);
    visit("dtDrawCarFree", p.dtDrawCarFree);
    visit("dtOfflineTime", p.dtOfflineTime);
    visit("nAdGoldx2LookTimes", p.nAdGoldx2LookTimes);
    visit("unlockFuncs", p.unlockFuncs);
    visit("bParkUnlockShowed", p.bParkUnlockShowed);
    visit("bFirstFlyBonus", p.bFirstFlyBonus);
    visit("dateTimeLastSignin", p.dateTimeLastSignin);
    visit("nGarageAdFreeRemainTimes", p.nGarageAdFreeRemainTimes);
    visit("nTurnTableAdFreeRemainTimes", p.nTurnTableAdFreeRemainTimes);
    visit("bFirstManagerBuyed", p.bFirstManagerBuyed);
    visit("bFirstExModeBuyed", p.bFirstExModeBuyed);
    visit("bFirstTurnTableBuyed", p.bFirstTurnTableBuyed);
    visit("bFirstEventBtnBuyed", p.bFirstEventBtnBuyed);
    visit("nLookedAdCount", p.nLookedAdCount);
    visit("bGetAdTaskReward1", p.bGetAdTaskReward1);
    visit("bGetAdTaskReward2", p.bGetAdTaskReward2);
    visit("nSigninTotalDays", p.nSigninTotalDays);
    visit("nSigninRewardGettedDays", p.nSigninRewardGettedDays);
}
