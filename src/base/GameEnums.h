#pragma once
#include <cstdint>

// Enumerations shared by many features (economy, park, screens, red dots).

// Kinds of red-dot notifications.
enum class eRedDotType : int32_t {
    Park_HaveNewPark,
    Station_Decorate_CanLvlup,
    Station_Station_Canlvlup,
    Signin_Canget,
};

// Decorations of a park; the value is the key of a park's decoration levels in the save.
enum class eDecorateType : int32_t {
    SpeedUpArea,
    Light,
    Cup,
    Ball,
    Statue,
};

// The six properties of a park that gold levels up.
enum class eParkBaseProp : int32_t {
    Speed,
    Income,
    CarCount,
    Station,
    Queue,
    Customer,
};
