#pragma once
#include "base/GameEnums.h"

// The level field of a park property (ParkData or const ParkData); nullptr for a value outside the six.
template <class Park>
auto* PropLvlField(Park& park, eParkBaseProp propType) {
    switch (propType) {
        case eParkBaseProp::Speed:
            return &park.nSpeedLvl;
        case eParkBaseProp::Income:
            return &park.nIncomeLvl;
        case eParkBaseProp::CarCount:
            return &park.nCarcountLvl;
        case eParkBaseProp::Station:
            return &park.nStationLvl;
        case eParkBaseProp::Queue:
            return &park.nQueueLvl;
        case eParkBaseProp::Customer:
            return &park.nCustomerLvl;
    }
    return static_cast<decltype(&park.nSpeedLvl)>(nullptr);
}
