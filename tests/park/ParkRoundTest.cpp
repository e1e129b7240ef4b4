/*
 * Checks a park's round from end to end: customers queue, enter the station, ride a car round the
 * loop, and the car pays and parks. The park's state gates this cycle, because while a round is
 * leaving nobody may enter the station, and the way in opens again once the cars are far enough
 * along. Tests set levels before loading the park or change them and publish the upgrade message,
 * then step time until the wanted state comes. Alongside the cycle they check capacities,
 * intervals, the spacing of departures, the layout of the spots and the light.
 */
#include <algorithm>

#include "ParkTestSupport.h"
#include "park/BasePath.h"
#include "park/Car.h"
#include "park/Customer.h"
#include "park/PathMover.h"
#include "services/MsgMgr.h"

namespace parktest {
namespace {

using ParkRoundTest = ParkTest;

TEST_F(ParkRoundTest, PassengersFillTheStationAndACarPaysItsRound) {
    Park& p = LoadPark();
    ASSERT_EQ(p.listCar.size(), 1u);
    const double gold = data().Gold();
    ASSERT_TRUE(RunUntil([&] { return data().Gold() > gold; }));
    EXPECT_GT(data().Exp(), 0.0);
    // The gold arrives before the car is parked, so this waits for the rest of the cycle: the car
    // idle on its spot and no customer left riding.
    EXPECT_TRUE(RunUntil([&] { return p.listCar[0]->curState == eCarState::Idle && p.queCustomer_InDrive.empty(); }));
    EXPECT_EQ(p.listCar[0]->nCurIdlePointIndex, 0);
}

// Each level above the first adds one place. Level 4 gives 3 + 3 = 6 in the station and 5 + 3 = 8
// in the queue.
TEST_F(ParkRoundTest, StationAndQueueCapacityFollowTheirLevels) {
    Park& p = LoadPark();
    struct Case {
        int32_t lvl;
        int32_t station;
        int32_t queue;
    };
    // Park 1: station 3 and queue 5 at level 1.
    for (const Case& c : {Case{1, 3, 5}, Case{4, 6, 8}}) {
        parkData().nStationLvl = c.lvl;
        parkData().nQueueLvl = c.lvl;
        EXPECT_EQ(p.MaxCustomerCount_Station(), c.station) << c.lvl;
        EXPECT_EQ(p.MaxCustomerCount_Queue(), c.queue) << c.lvl;
    }
}

TEST_F(ParkRoundTest, CustomerIntervalShrinksThreePercentALevelDownToItsFloor) {
    Park& p = LoadPark();
    // Edits a copy and hands it back, so the expected seconds rest on a base of 2 and not on the
    // shipped table.
    ParkConfigData config = p.config();
    config.baseBornCustomerInterval = 2.0f;
    p.SetConfig(config);
    struct Case {
        int32_t lvl;
        float seconds;
    };
    // Level 11 takes off ten steps of 3 %: 2 x 0.7 = 1.4. At level 40 the reduction would be 117 %
    // and the interval negative, so the floor of 0.1 applies.
    for (const Case& c : {Case{1, 2.0f}, Case{11, 1.4f}, Case{40, 0.1f}}) {
        parkData().nCustomerLvl = c.lvl;
        EXPECT_NEAR(p.IntervalSecCreateCustomer(), c.seconds, 1e-5f) << c.lvl;
    }
}

TEST_F(ParkRoundTest, CustomersAppearAtTheIntervalUntilTheQueueIsFull) {
    Park& p = LoadPark();
    // With a round held in its leaving phase nobody enters the station, so the queue can only
    // grow.
    HoldRoundLeaving(p);
    const float interval = p.IntervalSecCreateCustomer();
    const size_t before = p.queCustomer_InQueue.size();
    // Just over two intervals, so exactly two customers are added wherever the rounding of the
    // frames falls.
    Seconds(interval * 2.0f + 0.05f);
    EXPECT_EQ(p.queCustomer_InQueue.size(), before + 2);
    Seconds(60.0f);
    EXPECT_EQ(static_cast<int32_t>(p.queCustomer_InQueue.size()), p.MaxCustomerCount_Queue());
}

// Compares each customer with the one directly ahead once the queue has settled. The 0.3 leaves
// room for where a customer comes to a halt.
TEST_F(ParkRoundTest, QueuedPassengersKeepTheirDistance) {
    Park& p = LoadPark();
    HoldRoundLeaving(p);
    Seconds(30.0f);
    ASSERT_GE(p.queCustomer_InQueue.size(), 3u);
    for (size_t k = 1; k < p.queCustomer_InQueue.size(); ++k) {
        const float gap = glm::distance(p.queCustomer_InQueue[k]->transform().position(),
                                        p.queCustomer_InQueue[k - 1]->transform().position());
        EXPECT_GE(gap, Customer::kQueueSpacing - 0.3f) << k;
        EXPECT_FALSE(p.queCustomer_InQueue[k]->IsMoving()) << k;
    }
}

// Three cars meet five places, so three customers ride. The other two stay, and nobody joins them
// while the round leaves.
TEST_F(ParkRoundTest, ARoundSendsOneCarPerParkedCarAndTheRestWait) {
    parkData().nCarcountLvl = 3;
    parkData().nStationLvl = 3;  // 5 places
    Park& p = LoadPark();
    ASSERT_TRUE(RunUntil([&] { return p.curState == eParkState::InRound_StopEnterStation; }));
    EXPECT_EQ(p.listCar_InRound.size(), 3u);
    Seconds(3.0f);
    EXPECT_EQ(p.queCustomer_InDrive.size(), 3u);
    EXPECT_EQ(p.CurCustomerCount_Station(), 2);
}

// Park 1 has 3 places at station level 1; with four cars parked, the station is the limit.
TEST_F(ParkRoundTest, TheStationHoldsExactlyItsPlacesAndTheFourthPassengerWaits) {
    parkData().nCarcountLvl = 4;
    Park& p = LoadPark();
    // Keeps the highest count seen over three rounds. Checking for exactly 3 catches a station
    // that overfills as well as one that leaves before it is full.
    int32_t most = 0;
    int rounds = 0;
    bool inRound = false;
    size_t waitingAtARoundStart = 0;
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, p.CurCustomerCount_Station());
        const bool leaving = p.curState == eParkState::InRound_StopEnterStation;
        // Counts only the step into the leaving phase. The flag holds the previous check's state,
        // so a phase lasting many frames counts as one round.
        if (leaving && !inRound) {
            ++rounds;
            waitingAtARoundStart = std::max(waitingAtARoundStart, p.queCustomer_InQueue.size());
        }
        inRound = leaving;
        return rounds == 3;
    }));
    EXPECT_EQ(most, 3);
    EXPECT_GE(waitingAtARoundStart, 1u) << "a fourth passenger was there and waited in the queue";
}

// The opposite limit to the test with five places: passengers run out before cars do, so the
// fourth car must stay idle and out of the round.
TEST_F(ParkRoundTest, ARoundTakesOneCarPerPassengerAndTheOtherCarsStayParked) {
    parkData().nCarcountLvl = 4;  // 3 places: three passengers, four cars
    Park& p = LoadPark();
    ASSERT_TRUE(RunUntil([&] { return p.curState == eParkState::InRound_StopEnterStation; }));
    EXPECT_EQ(p.listCar_InRound.size(), 3u);
    Seconds(3.0f);
    EXPECT_EQ(p.queCustomer_InDrive.size(), 3u);
    EXPECT_EQ(std::count_if(p.listCar.begin(), p.listCar.end(),
                            [](const Car* car) { return car->curState == eCarState::Idle; }),
              1);
}

// A parked car closes the round's line, so only the first car's progress can reopen the station:
// the switch comes as that car passes 80 % of the loop.
TEST_F(ParkRoundTest, TheStationReopensWhenTheFirstCarPassesEightyPercentOfTheLoop) {
    Park& p = LoadPark();
    ASSERT_TRUE(RunUntil([&] { return p.listCar[0]->curState == eCarState::Drive; }));
    // The second car is added after the first has set off, and is then put into the round by hand.
    // It never drives, so it cannot be the one that ends the phase.
    parkData().nCarcountLvl = 2;
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, int32_t{1});
    ASSERT_EQ(p.listCar.size(), 2u);
    p.listCar_InRound.push_back(p.listCar[1]);
    const PathMover& first = *p.listCar[0]->pathMover();
    ASSERT_TRUE(RunUntil([&] { return p.curState != eParkState::InRound_StopEnterStation; }));
    EXPECT_EQ(p.curState, eParkState::InRound_EnterStation);
    EXPECT_GT(first.CurProgress(), 0.8f);
    // The bound allows one point's share of the loop beyond 80 %. On a loop of 50 points that
    // would be 0.82.
    EXPECT_LE(first.CurProgress(), 0.8f + 1.0f / static_cast<float>(p.pathDrive->arrWayptInfo.size()))
        << "no later than the next point";
}

TEST_F(ParkRoundTest, EachCarPaysItsOwnModelsRoundGold) {
    parkData().nCarcountLvl = 2;
    data().AddCarData(2);
    Park& p = LoadPark();
    ASSERT_EQ(p.listCar[1]->CarID(), 2);
    const double basic = data().GetParkGoldPerRound(1, 1);
    const double second = data().GetParkGoldPerRound(1, 2);
    // With equal pay the test could not tell whether each car used its own model's amount.
    ASSERT_NE(basic, second) << "the two models must pay differently for this test";
    std::vector<double> paid;
    double gold = data().Gold();
    ASSERT_TRUE(RunUntil([&] {
        // Records each change of the gold as one payment. The baseline moves along on every check,
        // so the second entry does not include the first.
        if (data().Gold() != gold)
            paid.push_back(data().Gold() - gold);
        gold = data().Gold();
        return paid.size() == 2;
    }));
    // Which car pays first is not part of the rule, so both lists are put in ascending order
    // before they are compared.
    std::sort(paid.begin(), paid.end());
    const std::vector<double> expected =
        basic < second ? std::vector{basic, second} : std::vector{second, basic};
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_DOUBLE_EQ(paid[0], expected[0]);
    EXPECT_DOUBLE_EQ(paid[1], expected[1]);
}

// Car i must leave between 7.2 x i and 8.2 x i road units after the first, divided by the speed.
// At a speed of 10 the second car would follow after 0.72 to 0.82 seconds.
TEST_F(ParkRoundTest, DeparturesAreSpacedByRoadUnitsOverSpeed) {
    parkData().nCarcountLvl = 3;
    parkData().nStationLvl = 3;
    Park& p = LoadPark();
    ASSERT_TRUE(RunUntil([&] { return p.curState == eParkState::InRound_StopEnterStation; }));
    const float speed = p.listCar_InRound[0]->Speed();
    // -1 marks a car that has not left. The loop ends when no such mark is left or after five
    // seconds, and a mark that remains makes the delay negative and fails the lower bound.
    std::vector<float> leftAt(3, -1.0f);
    float t = 0.0f;
    while (t < 5.0f && std::count(leftAt.begin(), leftAt.end(), -1.0f) > 0) {
        Frames(1);
        t += kFrame;
        for (size_t i = 0; i < 3; ++i)
            if (leftAt[i] < 0.0f && p.listCar_InRound[i]->curState == eCarState::Drive)
                leftAt[i] = t;
    }
    EXPECT_NEAR(leftAt[0], kFrame, kFrame * 1.5f);
    for (size_t i = 1; i < 3; ++i) {
        const float delay = leftAt[i] - leftAt[0];
        EXPECT_GE(delay, 7.2f * static_cast<float>(i) / speed - 2 * kFrame) << i;
        EXPECT_LE(delay, 8.2f * static_cast<float>(i) / speed + 2 * kFrame) << i;
    }
}

// Index 7 is the second spot of the second row, one step of 2.65 along x and one of 5.2 along z.
// Index 12 opens the third row, two steps along z.
TEST_F(ParkRoundTest, SpotsAreLaidOutSixToARow) {
    parkData().nCarcountLvl = 13;
    Park& p = LoadPark();
    ASSERT_EQ(p.listPt_Idle.size(), 13u);
    const glm::vec3 start = p.listPt_Idle[0].pos;
    EXPECT_LT(glm::distance(p.listPt_Idle[7].pos, start + glm::vec3(2.65f, 0, 5.2f)), 1e-4f);
    EXPECT_LT(glm::distance(p.listPt_Idle[12].pos, start + glm::vec3(0, 0, 10.4f)), 1e-4f);
    EXPECT_EQ(p.listPt_Idle[12].wayPointType, eWayPointType::Car_Idle);
}

TEST_F(ParkRoundTest, CarCountLevelThreeStartsWithThreeCarsAndItsParkingLot) {
    parkData().nCarcountLvl = 3;
    Park& p = LoadPark();
    ASSERT_EQ(p.listCar.size(), 3u);
    for (int32_t n = 0; n < 3; ++n)
        EXPECT_NE(p.GetCarInIdlePt(n), nullptr) << n;
    // Only one parking lot may hang under the root, and its name is the level it belongs to.
    ASSERT_EQ(p.transIdlePosRoot->childCount(), 1u);
    EXPECT_EQ(p.transIdlePosRoot->GetChild(0)->name(), "3");
}

// With six spots to a row, 2, 8 and 14 share a column. The search returns the foremost free spot
// ahead, so from 14 it picks 2 even when 8 is free or taken. From spot 3 nothing lies ahead, and
// free spots in other columns do not count.
TEST_F(ParkRoundTest, FrontSpotSearchSkipsTakenSpotsInTheSameColumn) {
    parkData().nCarcountLvl = 15;
    Park& p = LoadPark();
    struct Case {
        const char* name;
        std::vector<int32_t> freeSpots;
        int32_t from;
        int32_t expected;
    };
    const std::vector<Case> cases{
        {"from 8, 2 free", {2}, 8, 2},
        {"from 8, 2 taken", {}, 8, -1},
        {"from 14, 8 and 2 free", {2, 8}, 14, 2},
        {"from 14, only 2 free", {2}, 14, 2},
        {"from 14, only 8 free", {8}, 14, 8},
        {"front row", {0, 1}, 3, -1},
    };
    for (const Case& c : cases) {
        // Puts every car back on its own spot before the case frees any, since the case before may
        // have left some without one.
        for (size_t i = 0; i < p.listCar.size(); ++i)
            p.listCar[i]->nCurIdlePointIndex = static_cast<int32_t>(i);
        // Clearing the car's index is what frees the spot, as spots are looked up through the
        // cars.
        for (int32_t spot : c.freeSpots)
            p.GetCarInIdlePt(spot)->nCurIdlePointIndex = -1;
        WayPointInfo info;
        EXPECT_EQ(p.FindFrontIdlePt(info, c.from), c.expected) << c.name;
    }
}

TEST_F(ParkRoundTest, TheLightIsGreenOnlyWhileARoundLeaves) {
    Park& p = LoadPark();
    EXPECT_EQ(p.LightColour(), glm::vec4(1, 0, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return p.curState == eParkState::InRound_StopEnterStation; }));
    EXPECT_EQ(p.LightColour(), glm::vec4(0, 1, 0, 1));
    ASSERT_TRUE(RunUntil([&] { return p.curState != eParkState::InRound_StopEnterStation; }));
    EXPECT_EQ(p.LightColour(), glm::vec4(1, 0, 0, 1));
    // Either condition may end the leaving phase: the last car is far enough away, or the first
    // has passed 80 % of the loop. With one car, both refer to the same one.
    EXPECT_TRUE(p.listCar_InRound.back()->IsCarDriveFar() ||
                p.listCar_InRound.front()->pathMover()->CurProgress() > 0.8f);
}

TEST_F(ParkRoundTest, StationTextCountsPassengersOverPlaces) {
    Park& p = LoadPark();
    EXPECT_EQ(p.strStation, "0/3");
    ASSERT_TRUE(RunUntil([&] { return p.CurCustomerCount_Station() == 2; }));
    // The text is refreshed by the park's frame, so it is read one frame after the count has
    // changed.
    Frames(1);
    EXPECT_EQ(p.strStation, "2/3");
}

// The payload names the park that was upgraded. The level is already in the data both times, yet
// the second car appears only when the message carries this park's id.
TEST_F(ParkRoundTest, UpgradeMessagesReachOnlyTheirPark) {
    Park& p = LoadPark();
    parkData().nCarcountLvl = 2;
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, int32_t{2});
    EXPECT_EQ(p.listCar.size(), 1u);
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_CarCount, int32_t{1});
    EXPECT_EQ(p.listCar.size(), 2u);
    parkData().nCustomerLvl = 11;
    MsgMgr::Ins().Publish(GameMsg::Park_Lvluped_Customer, int32_t{2});
    // Queue and station are added together, so a customer who walks from one into the other does
    // not change the total.
    const size_t before = p.queCustomer_InQueue.size() + p.queCustomer_InStation.size();
    HoldRoundLeaving(p);
    Seconds(p.config().baseBornCustomerInterval + 0.02f);
    EXPECT_EQ(p.queCustomer_InQueue.size() + p.queCustomer_InStation.size(), before + 1)
        << "the interval keeps its old length";
}

}  // namespace
}  // namespace parktest
