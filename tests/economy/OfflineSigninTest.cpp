/*
 * Checks what a player receives for time spent away and for starting the game on a new day. The
 * offline tests run the manager's full start-up, then move the offline mark or the clock and ask
 * whether the reward screen opens and how much it pays. The sign-in tests need just a new record:
 * they count a day with the sign-in check, then claim that day's reward. Time comes from the
 * fixture's clock, which stands at 10:00 until a test moves it.
 */
#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class OfflineTest : public EconomyTest {
protected:
    // The offline check does nothing before the start-up has run, so a bare record would not be
    // enough here.
    OfflineTest() { StartGame(); }
};

TEST_F(OfflineTest, TheRewardScreenOpensAfterFiveMinutesAwayOncePark1HasCarCountLevel13) {
    struct Case {
        const char* name;
        double awaySeconds;
        int32_t carcountLvl;
        bool opens;
    };
    // Five minutes exactly is still too short, and level 12 blocks the screen however long the
    // absence. The negative entry puts the offline mark ten minutes in the future.
    const Case cases[] = {
        {"four minutes", 4 * 60, 13, false},      {"six minutes", 6 * 60, 13, true},
        {"level 12", 6 * 60, 12, false},          {"exactly five minutes", 5 * 60, 13, false},
        {"clock went back", -10 * 60, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Openings add up over the rows, so without this a later row would count an earlier row's
        // screen.
        forms->openings.clear();
        park(1).nCarcountLvl = c.carcountLvl;
        mgr->SetDtOffline(Now().AddSeconds(-c.awaySeconds));
        mgr->CheckOfflineReward();
        EXPECT_EQ(forms->OpenCount("FormOfflineReward"), c.opens ? 1u : 0u);
    }
}

TEST_F(OfflineTest, APlayerWhoNeverLeftIsPaidTheFullCap) {
    park(1).nCarcountLvl = 13;
    // MinValue marks a player with no recorded leaving. The span since then is huge, and the cap
    // cuts it to 7200 seconds.
    ASSERT_EQ(mgr->DtOffline(), engine::DateTime::MinValue);
    mgr->CheckOfflineReward();
    EXPECT_EQ(forms->OpenCount("FormOfflineReward"), 1u);
    EXPECT_DOUBLE_EQ(mgr->GetOfflineRewardGold(),
                     mgr->GetParkIncomePerSec(1) * 7200.0 * 0.0020000000949949026);
}

TEST_F(OfflineTest, TheAmountIsCappedAndUsesTheFloatShare) {
    park(1).nCarcountLvl = 3;
    const double income = mgr->GetParkIncomePerSec(1);
    mgr->SetDtOffline(Now().AddHours(-10.0));  // offlineRewardMaxMin is 120
    // income x 7200 s x 0.002 (as a float): 14.4 seconds' worth of income.
    EXPECT_DOUBLE_EQ(mgr->GetOfflineRewardGold(), income * 7200.0 * static_cast<double>(0.002f));
    // 7200 x 0.002 = 14.4. The float share is slightly above 0.002, which shifts the result by
    // about 7e-7, within the tolerance.
    EXPECT_NEAR(mgr->GetOfflineRewardGold() / income, 14.4, 1e-6);
    mgr->SetDtOffline(Now().AddMinutes(-30.0));
    // Below the cap the real time counts: 1800 x 0.002 = 3.6.
    EXPECT_NEAR(mgr->GetOfflineRewardGold() / income, 3.6, 1e-6);
}

TEST_F(OfflineTest, AClockThatWentBackwardsPaysNothing) {
    // The mark lies two hours ahead, so the time away is negative and the amount stops at 0.
    mgr->SetDtOffline(Now().AddHours(2.0));
    EXPECT_EQ(mgr->GetOfflineRewardGold(), 0.0);
}

TEST_F(OfflineTest, TimePlayedInThisSessionIsNotOfflineTime) {
    park(1).nCarcountLvl = 13;
    mgr->SetDtOffline(Now().AddMinutes(-1.0));  // left a minute before this session began
    // Eleven minutes have now passed since the mark, but the time away ends where the session
    // began. That leaves one minute, too short for the screen.
    AdvanceClock(10 * 60);                      // then played for ten minutes
    mgr->CheckOfflineReward();                  // the main screen shown again (a garage round trip)
    EXPECT_EQ(forms->OpenCount("FormOfflineReward"), 0u);
    EXPECT_DOUBLE_EQ(mgr->GetOfflineRewardGold(), mgr->GetParkIncomePerSec(1) * 60.0 * 0.0020000000949949026)
        << "only the minute away counts";

    mgr->SetDtOffline(Now());  // focus lost, and back two hours later
    AdvanceClock(2 * 3600);
    // Starts a new session at the current time, so the two hours count as time away and not as
    // played. They equal the cap of 120 minutes.
    mgr->BeginSession();
    mgr->CheckOfflineReward();
    EXPECT_EQ(forms->OpenCount("FormOfflineReward"), 1u);
    EXPECT_DOUBLE_EQ(mgr->GetOfflineRewardGold(),
                     mgr->GetParkIncomePerSec(1) * 7200.0 * 0.0020000000949949026);
}

TEST_F(OfflineTest, TheCheckWaitsForTheStartUp) {
    // A second manager that has not been started; the fixture's own manager has already been
    // through its start-up.
    TestGameDataMgr notStarted(FixtureTables());
    notStarted.CheckOfflineReward();  // no record yet: nothing, and no crash
    EXPECT_TRUE(forms->openings.empty());
}

class SigninTest : public EconomyTest {
protected:
    SigninTest() { StartNewRecord(); }
};

TEST_F(SigninTest, TheFirstStartCountsDayOneAndFillsTheDailyAllowances) {
    // Used-up values, so that a reset can be told from a field left alone. The two counters go
    // back to 0, while the claimed task reward stays claimed.
    record().nAdGoldx2LookTimes = 4;
    record().nLookedAdCount = 2;
    record().bGetAdTaskReward1 = true;
    mgr->CheckSignIn();
    EXPECT_EQ(record().nSigninTotalDays, 1);
    EXPECT_EQ(mgr->SigninTotalDays(), 1);
    EXPECT_EQ(record().dateTimeLastSignin, Now());
    EXPECT_EQ(mgr->TurnTableAdFreeRemainTimes(), 5);
    EXPECT_EQ(mgr->GarageAdFreeRemainTimes(), 3);
    EXPECT_EQ(mgr->AdGoldx2LookTimes(), 0);
    EXPECT_EQ(mgr->LookedAdCount(), 0);
    EXPECT_TRUE(mgr->IsGetAdTaskReward1());
    // Counting a day does not claim its reward.
    EXPECT_FALSE(mgr->IsSigninRewardGetted(1));
}

TEST_F(SigninTest, ASecondStartOnTheSameDayChangesNothing) {
    mgr->CheckSignIn();
    // Zero differs from the daily 5, so a second refill would show.
    mgr->SetTurnTableAdFreeRemainTimes(0);
    AdvanceClock(10 * 3600.0);  // 20:00, same day
    mgr->CheckSignIn();
    EXPECT_EQ(record().nSigninTotalDays, 1);
    EXPECT_EQ(mgr->TurnTableAdFreeRemainTimes(), 0);
}

TEST_F(SigninTest, DaysNeedNotBeConsecutive) {
    mgr->CheckSignIn();
    // Three days later the count rises by one, from 1 to 2: it counts days on which the game was
    // started.
    AdvanceClock(3 * 86400.0);
    mgr->CheckSignIn();
    EXPECT_EQ(record().nSigninTotalDays, 2);
    // Midnight separates days, not 24 hours.
    AdvanceClock(14 * 3600.0);  // 00:00 the next day
    // Just 14 hours have passed since the last check, but the date has changed, so day 3 is
    // counted.
    mgr->CheckSignIn();
    EXPECT_EQ(record().nSigninTotalDays, 3);
}

TEST_F(SigninTest, ASameDayRecordWithoutACountedDayGetsDayOne) {
    // The date says today while the day count is still 0. The count is repaired to 1, but the
    // daily allowances are not filled, so the garage stays at 0 instead of 3.
    record().dateTimeLastSignin = Now();
    mgr->CheckSignIn();
    EXPECT_EQ(record().nSigninTotalDays, 1);
    EXPECT_EQ(mgr->GarageAdFreeRemainTimes(), 0);
}

TEST_F(SigninTest, TheDayCountStaysAtSeven) {
    record().nSigninTotalDays = 9;
    // The getter limits the value, even when the record holds a larger one.
    EXPECT_EQ(mgr->SigninTotalDays(), 7);
}

TEST_F(SigninTest, DiamondDaysPayTheirTableAmountDoubledAfterAVideo) {
    // signinRewardCount: 50, 0, 80, 100, 0, 150, 0.
    struct Case {
        int32_t day;
        bool bDouble;
        double diamonds;
    };
    for (const Case c : {Case{1, false, 50}, Case{1, true, 100}, Case{3, false, 80}, Case{4, true, 200},
                         Case{6, false, 150}}) {
        SCOPED_TRACE(testing::Message() << c.day << (c.bDouble ? " doubled" : ""));
        // Starts each row from 0, so the balance afterwards is that row's payment alone.
        mgr->SetDiamond(0.0);
        record().nSigninTotalDays = c.day;
        // Pays for the day held in the record. The first two rows both use day 1 and both pay, so
        // this call does not itself refuse a day already claimed.
        mgr->DoGetSigninReward(c.bDouble);
        EXPECT_EQ(mgr->Diamond(), c.diamonds);
        EXPECT_TRUE(mgr->IsSigninRewardGetted(c.day));
        EXPECT_EQ(sdk->calls.back(), "Event task task_signin=Day_" + std::to_string(c.day));
        EXPECT_EQ(RedDotsNotified().back(), eRedDotType::Signin_Canget);
    }
    EXPECT_TRUE(Contains(bus.messages, "8"));  // the diamond effect
}

TEST_F(SigninTest, CarDaysGiveTheirCarTwiceWhenDoubled) {
    struct Case {
        int32_t day;
        int32_t car;
    };
    // These are the days whose diamond amount in the table is 0.
    for (const Case c : {Case{2, 6}, Case{5, 12}, Case{7, 18}}) {
        SCOPED_TRACE(c.day);
        record().nSigninTotalDays = c.day;
        mgr->DoGetSigninReward(true);
        ASSERT_NE(mgr->DicOwnCarData().Find(c.car), nullptr);
        // Doubling gives the car twice: the first makes it owned at level 1, the second raises it
        // to level 2.
        EXPECT_EQ(mgr->DicOwnCarData().Find(c.car)->nLvl, 2);
    }
    EXPECT_EQ(mgr->Diamond(), 0.0);
}

TEST_F(SigninTest, NoRewardBeforeADayIsCounted) {
    // The day count is still 0, so no day is marked as claimed and nothing is paid.
    mgr->DoGetSigninReward(false);
    EXPECT_TRUE(record().nSigninRewardGettedDays.Empty());
    EXPECT_EQ(mgr->Diamond(), 0.0);
}

}  // namespace
}  // namespace economytest
