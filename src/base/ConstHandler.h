#pragma once
#include <array>
#include <string_view>

#include "base/GameEnums.h"

// Constants shared across the game: every value of three enumerations in declaration order, and
// the format strings of the common labels.
struct ConstHandler {
    static constexpr std::array<eRedDotType, 4> ArrReddotType{
        eRedDotType::Park_HaveNewPark, eRedDotType::Station_Decorate_CanLvlup,
        eRedDotType::Station_Station_Canlvlup, eRedDotType::Signin_Canget};
    static constexpr std::array<eDecorateType, 5> ArrDecorateType{eDecorateType::SpeedUpArea,
                                                                  eDecorateType::Light, eDecorateType::Cup,
                                                                  eDecorateType::Ball, eDecorateType::Statue};
    static constexpr std::array<eParkBaseProp, 6> ArrParkBasePropType{
        eParkBaseProp::Speed,   eParkBaseProp::Income, eParkBaseProp::CarCount,
        eParkBaseProp::Station, eParkBaseProp::Queue,  eParkBaseProp::Customer};

    static constexpr std::string_view a = "/";         // separator of the station text
    static constexpr std::string_view b = "{0}/{1}";   // current/maximum
    static constexpr std::string_view c = "Lv {0}";    // level labels
    static constexpr std::string_view d = "x{0}";      // multiplier and count labels
    static constexpr std::string_view e = "{0:#.#}%";  // percentages
};
