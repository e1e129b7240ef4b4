#pragma once
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>

#include "base/GameEnums.h"
#include "engine/core/GameObject.h"

// Ids of the messages on the game's bus. Each id always travels with the same payload type
// (none, or one of the payload types below).
enum class GameMsg : int32_t {
    Update_Main = 0,                    // none: the main screen redraws
    Update_Main_Gold = 1,               // none
    Update_Main_Diamond = 2,            // none: the diamond count changed
    Update_Garage = 3,                  // none: the garage screen and scene redraw
    Update_Station = 4,                 // none
    Main_FlyCustomerItem = 5,           // FlyCustomerItemData
    Main_FlyDecorateItem = 6,           // FlyDecorateItemData
    Main_ShowGetGoldEff = 7,            // none
    Main_ShowGetDiamondEff = 8,         // none
    Main_ShowRobberBtn = 9,             // none
    Garage_ShowUnlockCarAnim = 10,      // int32_t car id
    Park_InitCompleted = 11,            // none
    Park_Lvluped_CarCount = 12,         // int32_t park id
    Park_Lvluped_Customer = 13,         // int32_t park id
    Park_Lvluped_Road = 14,             // int32_t park id
    Park_Lvluped_Decorate = 15,         // int32_t park id
    Park_PlayGetDecorateAnim = 16,      // ParkDecorateData
    Park_ReplaceOldCarWithNewCar = 17,  // int32_t car id
    Park_ShowRobberGuide = 18,          // none
};

// (park id, decoration type)
using ParkDecorateData = std::pair<int32_t, eDecorateType>;
// (park id, the car the passenger icon flies to, continuation to call exactly once when it is over)
using FlyCustomerItemData = std::tuple<int32_t, engine::GameObjectRef, std::function<void()>>;
// (decoration type, the decoration the icon flies to, continuation to call exactly once when it is over)
using FlyDecorateItemData = std::tuple<eDecorateType, engine::GameObjectRef, std::function<void()>>;

// A message on the bus: Msg<> carries only its id, Msg<T> also a payload. The message type decides
// who hears it: a Msg<T> reaches only subscriptions made for the same T.
template <class T = void>
struct Msg {
    GameMsg gameEvent;
    T data;
};

template <>
struct Msg<void> {
    GameMsg gameEvent;
};
