/*
 * Checks two functions of the park model against hand-worked parks: the upgrade worth buying next
 * and the rounds paid per second. An offer pairs a property with a change and a price; the changes
 * are applied to copies of the case's park, and the resulting options go to BestUpgrade together
 * with the untouched park. The rate cases pin the arithmetic on which the expected choices rest.
 * Both suites take their test names from the case descriptions, so descriptions within a suite
 * must stay distinct after punctuation turns into underscores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sim/ParkThroughput.h"
#include "support/TestNames.h"

namespace {

using Change = std::function<void(ParkSituation&)>;

struct Offer {
    eParkBaseProp prop;
    Change change;
    double cost;
};

struct ChoiceCase {
    std::string description;
    ParkSituation park;
    // The order matters to the two cases where nothing adds gold: the cheapest offer stands last
    // in one and in the middle in the other, so choosing by position would fail.
    std::vector<Offer> offers;
    eParkBaseProp expected;
};

// What one more level of each upgrade does to a park.
const Change kFasterCars = [](ParkSituation& p) { p.loopSeconds *= 0.9; };
const Change kMorePay = [](ParkSituation& p) { p.goldPerRound *= 1.02; };
// Helps only while the station has a place for the car: 3 cars with 6 places and a 10 s loop go
// from 0.3 to 0.4 rounds a second.
const Change kOneMoreCar = [](ParkSituation& p) { ++p.cars; };
const Change kOneMoreStationPlace = [](ParkSituation& p) { ++p.stationPlaces; };
const Change kOneMoreQueuePlace = [](ParkSituation& p) { ++p.queuePlaces; };
// A shorter interval means more passengers: 3.0 s becomes 2.91 s, about 3% more arrivals.
const Change kMorePassengers = [](ParkSituation& p) { p.customerInterval *= 0.97; };

std::vector<Offer> AllAtOnePrice() {
    return {{eParkBaseProp::Speed, kFasterCars, 100.0},          {eParkBaseProp::Income, kMorePay, 100.0},
            {eParkBaseProp::CarCount, kOneMoreCar, 100.0},       {eParkBaseProp::Station, kOneMoreStationPlace, 100.0},
            {eParkBaseProp::Queue, kOneMoreQueuePlace, 100.0},   {eParkBaseProp::Customer, kMorePassengers, 100.0}};
}

std::vector<UpgradeOption> OptionsFor(const ParkSituation& park, const std::vector<Offer>& offers) {
    std::vector<UpgradeOption> options;
    for (const Offer& offer : offers) {
        // A fresh copy for each offer keeps the upgrades from adding up; each option shows the
        // park with just its own change.
        ParkSituation after = park;
        offer.change(after);
        options.push_back({offer.prop, after, offer.cost});
    }
    return options;
}

class BestUpgradeTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BestUpgradeTest, BuysWhatRaisesTheRoundsPaid) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(BestUpgrade(c.park, OptionsFor(c.park, c.offers)), c.expected);
}

// cars, station places, queue places, passenger interval, loop seconds, gold a round
INSTANTIATE_TEST_SUITE_P(
    ParkSituations, BestUpgradeTest,
    testing::Values(
        ChoiceCase{"cars wait at a half empty station: more passengers", {6, 6, 20, 3.0, 8.0, 10.0}, AllAtOnePrice(),
                   eParkBaseProp::Customer},
        ChoiceCase{"a short queue turns passengers away while the cars drive: a cheap queue place",
                   {8, 8, 2, 1.0, 20.0, 10.0},
                   {{eParkBaseProp::Speed, kFasterCars, 100.0},
                    {eParkBaseProp::Income, kMorePay, 100.0},
                    {eParkBaseProp::CarCount, kOneMoreCar, 100.0},
                    {eParkBaseProp::Queue, kOneMoreQueuePlace, 20.0},
                    {eParkBaseProp::Customer, kMorePassengers, 100.0}},
                   eParkBaseProp::Queue},
        ChoiceCase{"the station sends fewer cars than the fleet: a station place",
                   {6, 3, 20, 0.5, 10.0, 10.0},
                   AllAtOnePrice(),
                   eParkBaseProp::Station},
        ChoiceCase{"passengers to spare and room in the station: a car", {3, 6, 20, 0.5, 10.0, 10.0}, AllAtOnePrice(),
                   eParkBaseProp::CarCount},
        ChoiceCase{"passengers to spare, every car rides: faster cars", {6, 6, 20, 0.2, 10.0, 10.0},
                   {{eParkBaseProp::Speed, kFasterCars, 100.0},
                    {eParkBaseProp::Income, kMorePay, 100.0},
                    {eParkBaseProp::Customer, kMorePassengers, 100.0}},
                   eParkBaseProp::Speed},
        ChoiceCase{"a better upgrade at ten times the price loses to more pay", {6, 6, 20, 0.2, 10.0, 10.0},
                   {{eParkBaseProp::Speed, kFasterCars, 1000.0}, {eParkBaseProp::Income, kMorePay, 100.0}},
                   eParkBaseProp::Income},
        ChoiceCase{"nothing adds gold: the cheapest", {6, 3, 20, 3.0, 8.0, 10.0},
                   {{eParkBaseProp::CarCount, kOneMoreCar, 300.0}, {eParkBaseProp::Speed, kFasterCars, 200.0}},
                   eParkBaseProp::Speed},
        ChoiceCase{"nothing adds gold: the cheapest, wherever it is offered", {6, 3, 20, 3.0, 8.0, 10.0},
                   {{eParkBaseProp::CarCount, kOneMoreCar, 300.0},
                    {eParkBaseProp::Speed, kFasterCars, 200.0},
                    {eParkBaseProp::Queue, kOneMoreQueuePlace, 250.0}},
                   eParkBaseProp::Speed}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return TestNameOf(info.param.description); });

struct RateCase {
    std::string description;
    ParkSituation park;
    double roundsPerSecond;
};

class RoundsPerSecondTest : public testing::TestWithParam<RateCase> {};

TEST_P(RoundsPerSecondTest, IsTheSlowerOfTheCarsAndThePassengers) {
    // The tolerance is needed because a rate such as 4/11 has no exact binary form.
    EXPECT_NEAR(RoundsPerSecond(GetParam().park), GetParam().roundsPerSecond, 1e-9);
}

// Four cars on an 8 s loop give 4 / 8 = 0.5, while a passenger every 5 s allows 1 / 5 = 0.2. With
// one queue place and an arrival each second, three of the four riders come after the loop: 4 / (8
// + 3).
INSTANTIATE_TEST_SUITE_P(
    ParkSituations, RoundsPerSecondTest,
    testing::Values(RateCase{"the cars set the pace", {4, 4, 20, 0.5, 8.0, 1.0}, 0.5},
                    RateCase{"the passengers set the pace", {4, 4, 20, 5.0, 8.0, 1.0}, 0.2},
                    RateCase{"a full queue makes riders wait after the loop", {4, 4, 1, 1.0, 8.0, 1.0}, 4.0 / 11.0},
                    RateCase{"the station caps the riders", {6, 2, 20, 0.5, 8.0, 1.0}, 0.25},
                    RateCase{"no station place sends nobody", {6, 0, 20, 0.5, 8.0, 1.0}, 0.0}),
    [](const testing::TestParamInfo<RateCase>& info) { return TestNameOf(info.param.description); });

}  // namespace
