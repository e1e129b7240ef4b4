#include "sim/ParkThroughput.h"

#include <algorithm>

double RoundsPerSecond(const ParkSituation& park) {
    const int riders = std::max(0, std::min(park.cars, park.stationPlaces));
    if (riders == 0 || park.loopSeconds <= 0.0)
        return 0.0;
    const double interval = std::max(park.customerInterval, 1e-6);
    // The station stays closed while the cars set off, so arrivals wait in the queue (the rest
    // are turned away); the rest of the next round's riders come after the cars are back.
    const double waiting = std::min(park.loopSeconds / interval, static_cast<double>(std::max(0, park.queuePlaces)));
    const double cycle = park.loopSeconds + std::max(0.0, riders - waiting) * interval;
    return riders / cycle;
}

double GoldPerSecond(const ParkSituation& park) {
    return RoundsPerSecond(park) * park.goldPerRound;
}

std::optional<eParkBaseProp> BestUpgrade(const ParkSituation& now, const std::vector<UpgradeOption>& options) {
    const double earned = GoldPerSecond(now);
    std::optional<eParkBaseProp> best;
    double bestValue = 0.0;
    const UpgradeOption* cheapest = nullptr;
    for (const UpgradeOption& option : options) {
        const double value = (GoldPerSecond(option.after) - earned) / std::max(option.cost, 1.0);
        if (value > bestValue) {
            bestValue = value;
            best = option.prop;
        }
        if (cheapest == nullptr || option.cost < cheapest->cost)
            cheapest = &option;
    }
    if (!best && cheapest != nullptr)
        best = cheapest->prop;
    return best;
}
