#pragma once
#include <optional>
#include <vector>

#include "base/GameEnums.h"

// What a park earns, seen as an attentive player sees it: a round sends as many cars as the station
// holds passengers, the cars come back after a loop, and meanwhile new passengers arrive one an
// interval, kept only while the queue has room.
struct ParkSituation {
    int cars = 1;
    int stationPlaces = 1;
    int queuePlaces = 1;
    double customerInterval = 1.0;  // seconds between two new passengers
    double loopSeconds = 1.0;       // a whole round, the spaced departures included
    double goldPerRound = 1.0;      // what one car pays for a round
};

// Car rounds a second: limited by the cars' loop time and by the passengers' supply.
double RoundsPerSecond(const ParkSituation& park);
double GoldPerSecond(const ParkSituation& park);

// One upgrade on offer: the park as it would be with it, and its price.
struct UpgradeOption {
    eParkBaseProp prop;
    ParkSituation after;
    double cost = 0.0;
};

// The option that adds the most gold a second for its price; when none adds any, the cheapest.
std::optional<eParkBaseProp> BestUpgrade(const ParkSituation& now, const std::vector<UpgradeOption>& options);
