#pragma once
#include <cstdint>

// Result codes of the economy's operations. A failure code selects the tip that explains it.
enum class eResultType : int32_t {
    Fail = 0,
    Success = 1,
    Fail_Lack_Gold = 2,
    Fail_Lack_Diamond = 3,
    Fail_Lack_Item = 4,
    Fail_LvlMax = 5,
};

// Kinds of reward (drop groups, the get-item pop-up, the lucky wheel).
enum class eItemType : int32_t {
    Gold = 0,
    Diamond = 1,
    BonusSpeed = 2,  // one speed-boost duration, whatever the count
    BonusGold = 3,   // one gold-boost duration, whatever the count
    BonusExp = 4,    // one experience-boost duration, whatever the count
    Car = 5,         // ItemID is a car id
    Road = 6,        // a new road; shown only
};

// The timed event buttons of the main screen; selects the event-button row.
enum class eEventBtnType : int32_t {
    None = 0,
    Speedx2 = 1,
    Expx2 = 2,
};

// Features that open as park 1's car count rises; kept in the record once unlocked.
enum class eFuncUnlock : int32_t {
    AllPropLvlupBtn = 0,
    StationBtn = 1,
    GarageBtn = 3,
    EventBtn = 4,
    MapBtn = 5,
    Goldx2Btn = 6,
    TurnTableBtn = 7,
    RoadBroken = 8,
    Manager = 9,
    ExMode = 10,
};
