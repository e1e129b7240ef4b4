/*
 * Checks the moving parts of a park: car and customer speed, the life of a passenger, replacing
 * cars while a round runs, and the robber who breaks the road. Tests set levels in the park data,
 * load the park and step time until a state is reached, sometimes writing fields directly to build
 * a rare situation. A round links several lists that must agree: the cars in the round, the
 * customers riding and the departures still pending. Several tests also hide the park, where time
 * must stand still for cars, customers and the robber.
 */
#include <algorithm>

#include "ParkTestSupport.h"
#include "config/ConfigDataMgr.h"
#include "park/Car.h"
#include "park/Customer.h"
#include "park/PathMover.h"
#include "park/Robber.h"
#include "services/MsgMgr.h"

namespace parktest {
namespace {

using ParkAgentsTest = ParkTest;

// Speed is the base times the manual rate, the area rate and one half while the road is broken.
// With all three at work, 1.8 x 0.5 x 1.5 gives 1.35 times the base.
TEST_F(ParkAgentsTest, CarSpeedMultipliesEveryFactorAndIsCappedOffTheLoop) {
    Park& p = LoadPark();
    Car& car = *p.listCar[0];
    const float base = data().GetCarCurSpeed(1, 1);
    struct Case {
        const char* name;
        float manual;
        bool broken;
        float area;
        eCarState state;
        float expected;
    };
    // Dividing 60 by the base makes the product 60 whatever the data table holds, so the last two
    // cases differ only in state: driving the loop keeps 60, heading for a spot is cut to 40.
    const std::vector<Case> cases{
        {"plain, parked", 1.0f, false, 1.0f, eCarState::Idle, base},
        {"all factors on the loop", 1.8f, true, 1.5f, eCarState::Drive, base * 1.8f * 0.5f * 1.5f},
        {"broken road halves", 1.0f, true, 1.0f, eCarState::Drive, base * 0.5f},
        {"60 on the loop stays 60", 60.0f / base, false, 1.0f, eCarState::Drive, 60.0f},
        {"60 to a spot is 40", 60.0f / base, false, 1.0f, eCarState::FindIdlePos, 40.0f},
    };
    // Each case writes all four inputs, so nothing carries over from the case before.
    for (const Case& c : cases) {
        p.CarManulSpeedUpRate = c.manual;
        p.IsInBrokenState = c.broken;
        car.fAreaSpeedUpRate = c.area;
        car.curState = c.state;
        EXPECT_NEAR(car.Speed(), c.expected, 1e-3f) << c.name;
    }
}

// Area 0 is open at level 3, and level 4 already opens area 1 while area 2 stays shut. One step
// past a multiple of three is therefore where the next area begins.
TEST_F(ParkAgentsTest, SpeedUpAreasOpenEveryThreeDecorationLevels) {
    Park& p = LoadPark();
    Car& car = *p.listCar[0];
    struct Case {
        int32_t lvl;
        std::vector<bool> active;  // areas 0, 1, 2
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{3, {true, false, false}}, Case{4, {true, true, false}}}) {
        parkData().dicDecorateLvl[static_cast<int32_t>(eDecorateType::SpeedUpArea)] = c.lvl;
        for (int32_t area = 0; area < 3; ++area) {
            // Clears the boost left by the previous area, so the flag read below can only come
            // from this call.
            car.IsInAreaSpeed = false;
            car.fAreaSpeedUpRate = 1.0f;
            car.DoAreaSpeedUp(area);
            EXPECT_EQ(car.IsInAreaSpeed, c.active[static_cast<size_t>(area)]) << c.lvl << " area " << area;
        }
    }
    Seconds(0.5f);
    EXPECT_FALSE(car.IsInAreaSpeed);
    EXPECT_EQ(car.fAreaSpeedUpRate, 1.0f);
}

// Car i takes look i - 1, wrapping round at the end of the list. If there were four looks, car 5
// would take the first one again. Car 0 is outside this rule and is not checked.
TEST_F(ParkAgentsTest, BasicCarsTakeTheDefaultLooksInTurnSoAStartShowsTheSameColours) {
    parkData().nCarcountLvl = 6;
    Park& p = LoadPark();
    const auto& looks = ConfigDataMgr::GlobalData()->defaultCarTemplate;
    ASSERT_FALSE(looks.empty());
    ASSERT_GE(p.listCar.size(), 6u);
    for (size_t i = 1; i < p.listCar.size(); ++i)
        EXPECT_EQ(p.listCar[i]->gameObject().name(), looks[(i - 1) % looks.size()]) << "car " << i;
}

TEST_F(ParkAgentsTest, AFasterCarQueuesBehindTheCarThatLeftBeforeIt) {
    parkData().nCarcountLvl = 2;
    Park& p = LoadPark();
    ASSERT_GE(p.listCar.size(), 2u);
    Car& ahead = *p.listCar[0];
    Car& behind = *p.listCar[1];
    // The order in this list is the order of departure, and it decides who has to queue behind
    // whom.
    p.listCar_InRound = {&ahead, &behind};
    ahead.curState = behind.curState = eCarState::Drive;
    ahead.fAreaSpeedUpRate = 0.5f;  // the one in front is slower
    // glm takes w first, so this is the identity rotation, which faces +z.
    const glm::quat facingZ(1.0f, 0.0f, 0.0f, 0.0f);
    ahead.transform().SetRotation(facingZ);
    behind.transform().SetRotation(facingZ);
    struct Case {
        const char* name;
        glm::vec3 behindAt;  // the car in front stands at the origin, both facing +z
        bool follows;
    };
    // Four units behind, the follower takes exactly the speed of the slower car. Twenty units
    // behind, or three units past it, the follower keeps its own higher speed.
    for (const Case& c : {Case{"close behind", {0, 0, -4}, true}, Case{"far behind", {0, 0, -20}, false},
                          Case{"alongside but past it", {0, 0, 3}, false}}) {
        ahead.transform().SetPosition(glm::vec3(0.0f));
        behind.transform().SetPosition(c.behindAt);
        if (c.follows)
            EXPECT_FLOAT_EQ(behind.Speed(), ahead.Speed()) << c.name;
        else
            EXPECT_GT(behind.Speed(), ahead.Speed()) << c.name;
    }
    // Empties the round that was put together by hand, so the park is not left with a round it
    // never started.
    p.listCar_InRound.clear();
}

TEST_F(ParkAgentsTest, CustomerSpeedRisesWithTheParkSpeedLevelAndTheSpeedUp) {
    Park& p = LoadPark();
    HoldRoundLeaving(p);
    ASSERT_TRUE(RunUntil([&] { return !p.queCustomer_InQueue.empty(); }));
    Customer& c = *p.queCustomer_InQueue.front();
    // Works on a copy, so the shared customer table keeps its values. The customer points at this
    // local from here on, so it has to live until the test ends.
    CustomerConfigData config = *c.config;
    config.baseSpeed = 4.0f;
    c.config = &config;
    struct Case {
        int32_t lvl;
        bool speedUp;
        float expected;
    };
    // Five levels above the first add half: 4 x 1.5 = 6. The manual speed-up multiplies by 1.5
    // again, giving 9.
    for (const Case& k : {Case{1, false, 4.0f}, Case{6, false, 6.0f}, Case{6, true, 9.0f}}) {
        parkData().nSpeedLvl = k.lvl;
        p.DoManualCustomerSpeedUp(k.speedUp);
        EXPECT_NEAR(c.Speed(), k.expected, 1e-4f) << k.lvl;
    }
    // Back to speed 4, the value on which the expected animation rate of 0.2 rests.
    parkData().nSpeedLvl = 1;
    p.DoManualCustomerSpeedUp(false);
    ASSERT_TRUE(RunUntil([&] { return c.IsMoving(); }, 5.0f));
    Frames(1);
    EXPECT_EQ(c.CurAnim(), "Customer_Walk");
    EXPECT_NEAR(c.AnimSpeed(), 0.2f, 1e-5f);
}

// While the round is leaving, the first customer reaches the entrance and stays there. Emptying
// the round's list ends that phase, and within two frames exactly one customer is inside.
TEST_F(ParkAgentsTest, HeadOfTheQueueWaitsWhileARoundLeaves) {
    Park& p = LoadPark();
    HoldRoundLeaving(p);
    ASSERT_TRUE(RunUntil([&] {
        return !p.queCustomer_InQueue.empty() && p.queCustomer_InQueue.front()->curState == eCustomerState::WaitEnterStation;
    }));
    Seconds(1.0f);
    EXPECT_EQ(p.CurCustomerCount_Station(), 0);
    p.listCar_InRound.clear();
    Frames(2);
    EXPECT_EQ(p.CurCustomerCount_Station(), 1);
}

TEST_F(ParkAgentsTest, PassengersAreConservedOverManyRounds) {
    parkData().nCarcountLvl = 3;
    Park& p = LoadPark();
    size_t created = 0;
    auto inPark = [&] { return p.queCustomer_InQueue.size() + p.queCustomer_InStation.size() + p.queCustomer_InDrive.size(); };
    double gold = data().Gold();
    int rounds = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Frames(1);
        // Counts frames in which the gold rose. Payments that fall in the same frame count once,
        // so this is a lower bound on the payments made.
        if (data().Gold() > gold) {
            ++rounds;
            gold = data().Gold();
        }
        // A parked car may not hold a passenger. The reference is weak, so a customer the park has
        // let go reads as no passenger.
        for (Car* car : p.listCar)
            ASSERT_TRUE(car->passenger.expired() || car->curState != eCarState::Idle);
    }
    EXPECT_GT(rounds, 10);
    created = inPark();
    // The park can hold at most a full queue, a full station and one rider for each of the three
    // cars. More than that would mean customers who were never released.
    EXPECT_LE(created, static_cast<size_t>(p.MaxCustomerCount_Queue() + p.MaxCustomerCount_Station() + 3));
    // Each riding customer must be matched by a car that still refers to one.
    EXPECT_EQ(p.queCustomer_InDrive.size(),
              static_cast<size_t>(std::count_if(p.listCar.begin(), p.listCar.end(),
                                                [](const Car* c) { return !c->passenger.expired(); })));
}

// ---- Faults that were mended --------------------------------------------------------------------

TEST_F(ParkAgentsTest, AHiddenParkStaysFrozen) {
    parkData().nCarcountLvl = 2;
    Park& p = LoadPark();
    // Hides the park while a departure is pending, so the check covers waiting timers as well as
    // cars, customers and gold.
    ASSERT_TRUE(RunUntil([&] { return p.PendingDepartureCount() > 0; }));
    p.gameObject().SetActive(false);
    const double gold = data().Gold();
    const size_t queued = p.queCustomer_InQueue.size();
    std::vector<glm::vec3> carsAt;
    for (Car* car : p.listCar)
        carsAt.push_back(car->transform().position());
    Seconds(60.0f);
    EXPECT_EQ(data().Gold(), gold);
    EXPECT_EQ(p.queCustomer_InQueue.size(), queued);
    for (size_t i = 0; i < p.listCar.size(); ++i)
        EXPECT_EQ(p.listCar[i]->transform().position(), carsAt[i]) << i;
    // Showing the park again must let the interrupted round go on until it pays.
    p.gameObject().SetActive(true);
    EXPECT_TRUE(RunUntil([&] { return data().Gold() > gold; }));
}

TEST_F(ParkAgentsTest, AContinuationThatArrivesWhileHiddenStartsTheCarOnceShown) {
    Park& p = LoadPark();
    flyItems.reset();
    std::function<void()> continuation;
    // The third element of the message is the callback that lets the car go. It is kept instead of
    // being called, so the test decides when the departure is released.
    auto held = MsgMgr::Ins().Subscribe<FlyCustomerItemData>(
        GameMsg::Main_FlyCustomerItem, [&](const FlyCustomerItemData& item) { continuation = std::get<2>(item); });
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(continuation); }));
    p.gameObject().SetActive(false);
    // Called while the park is hidden, it must only be remembered. The car stays idle for the five
    // seconds and drives off within two frames of the park being shown.
    continuation();
    continuation();  // a second call does nothing
    Seconds(5.0f);
    EXPECT_EQ(p.listCar[0]->curState, eCarState::Idle);
    p.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(p.listCar[0]->curState, eCarState::Drive);
}

// Replaces a car in the middle of a round and checks that only its own entries go: its place in
// the round, its passenger and nothing of the other two cars.
TEST_F(ParkAgentsTest, ReplacingACarOutOnItsRoundReleasesItsOwnPassenger) {
    parkData().nCarcountLvl = 3;
    data().AddCarData(2);
    Park& p = LoadPark();
    ASSERT_EQ(p.listCar[1]->CarID(), 2);
    // Waits for the moment when two cars are riding and the third has not left, so both kinds of
    // entry exist when the replacement happens.
    ASSERT_TRUE(RunUntil([&] { return p.queCustomer_InDrive.size() == 2 && p.PendingDepartureCount() == 1; }));
    // Round order: spot 0 (id 1), spot 1 (id 2), spot 2 (id 1, not yet gone).
    Car* riding = p.listCar_InRound[0];
    Car* waiting = p.listCar_InRound[2];
    ASSERT_EQ(waiting->CarID(), 1);
    // Kept only to compare addresses. The customer may be gone after the replacement, so it must
    // not be dereferenced.
    Customer* ownPassenger = riding->passenger.lock().get();
    data().AddCarData(3);
    p.ReplaceOldCarWithNewCar(3);  // the first basic car: the one out on its round
    EXPECT_EQ(std::find(p.listCar_InRound.begin(), p.listCar_InRound.end(), riding), p.listCar_InRound.end());
    ASSERT_EQ(p.queCustomer_InDrive.size(), 1u);
    EXPECT_NE(p.queCustomer_InDrive.front(), ownPassenger);
    EXPECT_EQ(p.PendingDepartureCount(), 1u) << "the other car's departure stays";
    EXPECT_EQ(p.listCar.size(), 3u);
    Frames(2);
    // The round has lost a car halfway. It must still reach its end with the two that remain.
    EXPECT_TRUE(RunUntil([&] { return p.curState == eParkState::StopRound; }, 60.0f)) << "the round finishes";
}

// The replaced car is the model 1 car at the head of the round, while the model 2 car behind it is
// still waiting to leave. That car's departure must survive and put exactly one customer on the
// road.
TEST_F(ParkAgentsTest, ReplacingACarBeforeItLeavesCancelsItsDeparture) {
    parkData().nCarcountLvl = 2;
    data().AddCarData(2);
    Park& p = LoadPark();
    ASSERT_TRUE(RunUntil([&] { return p.PendingDepartureCount() == 1; }));
    Car* waiting = p.listCar_InRound[1];
    ASSERT_EQ(waiting->CarID(), 2);
    ASSERT_EQ(p.listCar_InRound[0]->CarID(), 1);
    data().AddCarData(3);
    p.ReplaceOldCarWithNewCar(3);
    EXPECT_EQ(p.PendingDepartureCount(), 1u);
    Seconds(5.0f);
    EXPECT_EQ(p.queCustomer_InDrive.size(), 1u);
}

// Counts update messages with a single car. After the first payment the count must stay at one
// until the car is parked again.
TEST_F(ParkAgentsTest, EachRoundPaysOncePerCar) {
    Park& p = LoadPark();
    int paid = 0;
    auto sub = MsgMgr::Ins().Subscribe(GameMsg::Update_Main, [&] { ++paid; });
    ASSERT_TRUE(RunUntil([&] { return paid == 1; }));
    ASSERT_TRUE(RunUntil([&] { return p.listCar[0]->curState == eCarState::Idle; }));
    EXPECT_EQ(paid, 1);
}

// Takes the free spot away while a car is out. The car must stop without a spot, with index -1,
// and go on by itself once a spot is there again.
TEST_F(ParkAgentsTest, AReturningCarWithoutAFreeSpotWaitsForOne) {
    parkData().nCarcountLvl = 2;
    Park& p = LoadPark();
    Car& returning = *p.listCar[0];
    Car& parked = *p.listCar[1];
    ASSERT_TRUE(RunUntil([&] { return returning.curState == eCarState::Drive; }));
    ASSERT_EQ(parked.curState, eCarState::Idle);
    // The parked car takes the only spot left.
    const WayPointInfo spare = p.listPt_Idle.back();
    parked.nCurIdlePointIndex = 0;
    p.listPt_Idle.pop_back();
    ASSERT_TRUE(RunUntil([&] { return returning.curState == eCarState::FindIdlePos; }));
    Seconds(2.0f);
    EXPECT_EQ(returning.nCurIdlePointIndex, -1);
    EXPECT_FALSE(returning.pathMover()->bMoving());
    p.listPt_Idle.push_back(spare);  // a spot frees up
    EXPECT_TRUE(RunUntil([&] { return returning.curState == eCarState::Idle; }, 30.0f));
    // The spot was appended behind the single one left, so its index is 1.
    EXPECT_EQ(returning.nCurIdlePointIndex, 1);
}

// The car on spot 0 is marked as moving up to another spot. It still holds its index, so the
// search has to look at the state as well and pick the car on spot 1.
TEST_F(ParkAgentsTest, ACarMovingBetweenSpotsIsNotSentOnARound) {
    parkData().nCarcountLvl = 8;
    Park& p = LoadPark();
    Car& moving = *p.GetCarInIdlePt(0);
    moving.curState = eCarState::FindFrontIdlePos;
    EXPECT_EQ(p.GetFirstCarInStation(), p.GetCarInIdlePt(1));
}

// Follows two visits: a tap after three seconds sends the robber off and restarts the interval,
// while an untouched visit breaks the road just after ten.
TEST_F(ParkAgentsTest, RobberBreaksTheRoadAfterTenSecondsUnlessTapped) {
    Park& p = LoadPark();
    data().UnlockFunc(eFuncUnlock::RoadBroken);
    // Marks the robber's introduction as seen. Without it the first visit would open the tips
    // instead of showing the robber.
    data().SetGuideDataShowed(Park::kRobberGuideStep);
    // A timer at zero makes the event due on the next frame, without waiting for the configured
    // interval.
    p.timerNextBrokenEventShow = 0.0f;
    Frames(1);
    ASSERT_TRUE(p.robber->gameObject().activeSelf());
    Seconds(3.0f);
    p.robber->OnClick();
    EXPECT_FALSE(p.IsInBrokenState);
    EXPECT_FLOAT_EQ(p.timerNextBrokenEventShow, ConfigDataMgr::GlobalData()->roadBrokenIntervalSec);

    p.timerNextBrokenEventShow = 0.0f;
    Frames(1);
    Seconds(10.1f);
    EXPECT_TRUE(p.IsInBrokenState);
    EXPECT_TRUE(p.IsFirstBroken) << "the first breakdown's repair is free";
    // The countdown has been running since the road broke, about a tenth of a second ago, hence
    // the wide tolerance.
    EXPECT_NEAR(p.timerNextAutoRepair, Park::kGuideRepairSeconds, 0.5f);
    EXPECT_TRUE(p.goEffRoadBroken->activeSelf());
    // Repairs the road and marks the repair guide as seen, so that breaking it again gives the
    // ordinary case with the configured repair time.
    p.EnterBrokenState(false);
    data().SetGuideDataShowed(Park::kRepairGuideStep);
    p.EnterBrokenState(true);
    EXPECT_FALSE(p.IsFirstBroken);
    EXPECT_FLOAT_EQ(p.timerNextAutoRepair, ConfigDataMgr::GlobalData()->roadBrokenTimeSec);
    Seconds(ConfigDataMgr::GlobalData()->roadBrokenTimeSec + 0.1f);
    EXPECT_FALSE(p.IsInBrokenState) << "it repairs itself";
}

TEST_F(ParkAgentsTest, FirstRobberVisitOpensTheTipsOnceAndTheGuidedRobberWaits) {
    Park& p = LoadPark();
    data().UnlockFunc(eFuncUnlock::RoadBroken);
    p.timerNextBrokenEventShow = 0.0f;
    Frames(1);
    EXPECT_EQ(forms->OpenCount("FormRobberTips"), 1u);
    // Reports the tips as the form on top. With them open, the park must neither open them again
    // nor let the robber appear.
    forms->topForm = "FormRobberTips";
    Seconds(1.0f);
    EXPECT_EQ(forms->OpenCount("FormRobberTips"), 1u);
    EXPECT_FALSE(p.robber->gameObject().activeSelf());
    forms->topForm = "FormMain";
    MsgMgr::Ins().Publish(GameMsg::Park_ShowRobberGuide);
    ASSERT_TRUE(p.robber->gameObject().activeSelf());
    // Three times the ten seconds an ordinary robber needs, so a guided one that still counted
    // down would have broken the road.
    Seconds(30.0f);
    EXPECT_TRUE(p.robber->gameObject().activeSelf()) << "the guided robber waits to be tapped";
    EXPECT_FALSE(p.IsInBrokenState);
}

// The timer counts up from the robber's start. Five visible seconds must remain five after twenty
// hidden ones.
TEST_F(ParkAgentsTest, AHiddenParksRobberDoesNotCountDown) {
    Park& p = LoadPark();
    p.robber->Init(&p, false);
    Seconds(5.0f);
    p.gameObject().SetActive(false);
    Seconds(20.0f);
    EXPECT_NEAR(p.robber->timerBroken, 5.0f, 0.05f);
}

}  // namespace
}  // namespace parktest
