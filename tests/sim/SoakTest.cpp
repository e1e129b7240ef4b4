/*
 * Plays the headless game inside the test process for a long simulated time and inspects it at
 * each minute's row. CheckPark compares the cars, passengers and pooled objects of each loaded
 * park with limits worked out from that park's own size, so a lost or piled-up object shows in the
 * minute it breaks a limit. The engine's tween and timer counts are noted after one hour, and
 * later rows may exceed them only by an allowance that grows with the number of cars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "config/ConfigDataMgr.h"
#include "core/GameMgr.h"
#include "core/GameRun.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Scheduler.h"
#include "engine/tween/TweenService.h"
#include "park/Car.h"
#include "park/Customer.h"
#include "park/Park.h"

namespace {

// Both sanitizer builds (PARKLOOP_SANITIZE, PARKLOOP_FUZZ) build everything with AddressSanitizer:
// an hour there, a day in the plain builds.
#if defined(__SANITIZE_ADDRESS__)
#define PARKLOOP_SOAK_SHORT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested inside the check that __has_feature exists, because a compiler
// without it could not parse both in a single condition.
#define PARKLOOP_SOAK_SHORT 1
#endif
#endif

#ifdef PARKLOOP_SOAK_SHORT
constexpr uint64_t kSoakSeconds = 3600;
#else
constexpr uint64_t kSoakSeconds = 24 * 3600;
#endif

// Counts direct children by their own active flag, which leaves out the idle copies kept in a
// pool; a missing root counts as 0.
size_t ActiveChildren(const engine::GameObject* root) {
    if (root == nullptr)
        return 0;
    return static_cast<size_t>(std::count_if(root->children().begin(), root->children().end(),
                                             [](const auto& child) { return child->activeSelf(); }));
}

// Everything a park must keep true however long it runs.
void CheckPark(const Park& park, int64_t minute) {
    // Adds the park and minute to any failure message below. A failed ASSERT leaves only this
    // function, so the caller goes on to the next park.
    SCOPED_TRACE("park " + std::to_string(park.ParkID()) + " at minute " + std::to_string(minute));
    ASSERT_GE(park.listPt_Idle.size(), park.listCar.size()) << "fewer spots than cars";
    // A hidden park (an older road level, a park left behind) catches up with its car count when shown.
    if (park.gameObject().activeInHierarchy())
        ASSERT_EQ(static_cast<int32_t>(park.listCar.size()), park.CarCountLvl()) << "a car went missing";
    else
        ASSERT_LE(static_cast<int32_t>(park.listCar.size()), park.CarCountLvl());
    for (const Car* car : park.listCar) {
        const bool inRound = std::find(park.listCar_InRound.begin(), park.listCar_InRound.end(), car) !=
                             park.listCar_InRound.end();
        // A negative index means the car holds no parking spot.
        const bool parked = car->nCurIdlePointIndex >= 0;
        ASSERT_TRUE(inRound || parked) << "a car is neither parked nor out on the round";
    }
    // Every passenger made is still walking, waiting or riding, or has been served.
    const size_t walking = ActiveChildren(park.transCustomerRoot);
    ASSERT_EQ(park.nCustomersCreated - park.nCustomersServed, static_cast<int64_t>(walking));
    // Not an equality: a passenger may be active without being in any of the three queues.
    ASSERT_GE(walking, park.queCustomer_InQueue.size() + park.queCustomer_InStation.size() +
                           park.queCustomer_InDrive.size());
    // With 20 queue places, 6 station places and 6 cars the limit is 26 + 12 + 4 = 42.
    const size_t bound = static_cast<size_t>(park.MaxCustomerCount_Queue() + park.MaxCustomerCount_Station()) +
                         2 * park.listCar.size() + 4;
    ASSERT_LE(walking, bound) << "more passengers than the park holds";
    // Idle copies wait in one pool per look.
    const size_t looks = ConfigDataMgr::Ins().getAllCustomerConfigData().size();
    // childCount includes inactive copies, so this limits the pools themselves: 5 looks at a limit
    // of 42 allow 210 children.
    ASSERT_LE(park.transCustomerRoot->childCount(), looks * bound) << "the passenger pools grow";
    ASSERT_LE(park.transReachGoldRoot->childCount(), 2 * park.listCar.size() + 4) << "the pop-up pool grows";
}

TEST(SoakTest, ADayOfPlayKeepsTheParksWhole) {
    LaunchOptions options;
    options.headless = true;
    options.simSeconds = kSoakSeconds;
    // A fixed seed keeps the run repeatable, so a failure at some minute can be reproduced.
    options.seed = 3;
    size_t tweensAfterAnHour = 0;
    size_t timersAfterAnHour = 0;
    int64_t minutes = 0;
    const int status = RunGame(options, nullptr, [&](const SimMinute& row) {
        minutes = row.minute;
        const double gold = GameDataMgr::Ins().Gold();
        // The comparison alone would let infinity through; isfinite rejects that as well as NaN.
        ASSERT_TRUE(std::isfinite(gold) && gold >= 0.0) << gold;
        for (const Park* park : GameMgr::Ins().listLoadedPark)
            CheckPark(*park, row.minute);
        engine::Engine& engine = engine::Engine::Current();
        // Counted anew for each row, so parks loaded later raise the allowance.
        size_t cars = 0;
        for (const Park* park : GameMgr::Ins().listLoadedPark)
            cars += park->listCar.size();
        // The baseline for the rows that follow. With 10 cars, a later count may exceed it by 4 *
        // 10 + 64 = 104. A run of one hour ends on this row, so only the longer run reaches the
        // comparison.
        if (row.minute == 60) {
            tweensAfterAnHour = engine.tweens().activeCount();
            timersAfterAnHour = engine.scheduler().pendingCount();
        } else if (row.minute > 60) {
            ASSERT_LE(engine.tweens().activeCount(), tweensAfterAnHour + 4 * cars + 64) << "tweens pile up";
            ASSERT_LE(engine.scheduler().pendingCount(), timersAfterAnHour + 4 * cars + 64) << "timers pile up";
        }
    });
    EXPECT_EQ(status, 0);
    // Shows that the run reached its last minute, 60 or 1440 depending on the build, and did not
    // stop early.
    EXPECT_EQ(minutes, static_cast<int64_t>(kSoakSeconds / 60));
}

}  // namespace
