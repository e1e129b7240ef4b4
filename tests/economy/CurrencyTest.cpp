/*
 * Checks the values that belong to the whole account (gold, diamonds, experience, account level)
 * and what a level opens in turn: road levels, parks and cars. The tests begin with a new player's
 * record made without files, put a value in through a setter or straight into the record, call one
 * check, then read the manager and the recorders beside it. Setting the account level does not
 * raise a road by itself; the check has to be called. The recorders keep what they have seen, so a
 * test that expects an exact list clears them first.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include "EconomyTestSupport.h"
#include "base/Debuger.h"
#include "base/GameSetting.h"
#include "engine/core/Log.h"
#include "ui/RedDotMgr.h"

namespace economytest {
namespace {

class CurrencyTest : public EconomyTest {
protected:
    CurrencyTest() { StartNewRecord(); }
};

TEST_F(CurrencyTest, GoldAndDiamondWritesGuardTheirValue) {
    struct Case {
        double written;
        double stored;
    };
    // Negative amounts, DBL_MAX and NaN are stored as 0, but 1e300 is kept, so a large value alone
    // is no reason to replace it. A NaN that got through would fail the comparison below, since
    // NaN equals nothing.
    const Case cases[] = {{-5.0, 0.0}, {DBL_MAX, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
                          {0.0, 0.0},  {42.5, 42.5},   {1e300, 1e300}};
    int goldSignals = 0;
    auto subscription = mgr->OnGetGold().Subscribe([&] { ++goldSignals; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Counting from here leaves out earlier rows and whatever the subscription itself may have
        // fired.
        const int before = goldSignals;
        mgr->SetGold(c.written);
        EXPECT_EQ(mgr->Gold(), c.stored);
        EXPECT_EQ(goldSignals, before + 1);  // fires also when the value was replaced by 0

        // Diamonds are announced on the bus, not through a signal like gold. With the list
        // emptied, the comparison below demands exactly one message per write.
        bus.messages.clear();
        mgr->SetDiamond(c.written);
        EXPECT_EQ(mgr->Diamond(), c.stored);
        EXPECT_EQ(bus.messages, std::vector<std::string>{"2"});  // Update_Main_Diamond
    }
}

TEST_F(CurrencyTest, IsItemEnoughComparesWithoutSpending) {
    mgr->SetGold(100.0);
    mgr->SetDiamond(5.0);
    struct Case {
        int32_t nID;
        double count;
        bool enough;
    };
    // A balance equal to the count is enough. The rows for ids 3 and 0 fit a held amount of 0: 0
    // >= 0 and 0 >= -1 pass, 0 >= 1 does not.
    const Case cases[] = {{1, 100.0, true}, {1, 100.5, false}, {2, 5.0, true}, {2, 6.0, false},
                          {3, 0.0, true},   {3, 1.0, false},   {0, -1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nID << " " << c.count);
        EXPECT_EQ(mgr->IsItemEnough(c.nID, c.count), c.enough);
    }
    // Four of the rows were refused or short at most by choice of the caller, yet without the
    // third argument no tip is shown.
    EXPECT_TRUE(forms->tips.empty());
    EXPECT_EQ(mgr->Gold(), 100.0);
    EXPECT_EQ(mgr->Diamond(), 5.0);
}

TEST_F(CurrencyTest, IsItemEnoughShowsTheTipOfWhatIsMissing) {
    mgr->SetGold(10.0);
    EXPECT_FALSE(mgr->IsItemEnough(1, 11.0, true));
    EXPECT_FALSE(mgr->IsItemEnough(2, 1.0, true));
    EXPECT_FALSE(mgr->IsItemEnough(3, 1.0, true));
    // A check that passes adds no tip, so the list below holds just the three refusals, in call
    // order.
    EXPECT_TRUE(mgr->IsItemEnough(1, 10.0, true));
    EXPECT_EQ(forms->tips, Texts({"str_lack_gold", "str_lack_diamond", "str_lack_item"}));
}

TEST_F(CurrencyTest, LevelCostBeyondTheTableIsTheLastRowsAndLogsTheMissingRow) {
    mgr->SetAccountLvl(4);
    EXPECT_EQ(mgr->AccountLvlupExpCost(), 2700.0);

    // The flag is static and outlives this test, so it is on just for the lookup that misses its
    // row and is put back before the last check.
    Debuger::EnableLog = true;
    engine::LogCapture log;
    mgr->SetAccountLvl(5);
    EXPECT_EQ(mgr->AccountLvlupExpCost(), 2700.0);
    Debuger::EnableLog = false;
    EXPECT_TRUE(log.Contains("AccountLvlConfig Is Null! ID:5"));
}

TEST_F(CurrencyTest, LevelUpTakesOneLevelAndDropsTheSurplusExperience) {
    mgr->SetExp(99.0);
    EXPECT_FALSE(mgr->IsCanAccountLvlup());
    EXPECT_FALSE(mgr->DoAccountLvlup());
    EXPECT_EQ(mgr->AccountLvl(), 1);

    // Paying 100 out of 250 would leave 150, enough to be seen if the surplus were kept. It is
    // dropped, so the second attempt below fails.
    mgr->SetExp(250.0);  // the cost of level 1 is 100
    EXPECT_TRUE(mgr->DoAccountLvlup());
    EXPECT_EQ(mgr->AccountLvl(), 2);
    EXPECT_EQ(mgr->Exp(), 0.0);
    EXPECT_FALSE(mgr->DoAccountLvlup());
}

TEST_F(CurrencyTest, LevelUpOffersTheGiftWithoutPayingItAndReportsTheLevel) {
    park(1).nCarcountLvl = 2;
    // Read before the level-up, because the gift's amount is checked against this estimate.
    const double income = mgr->GetParkIncomePerSec(1);
    mgr->SetExp(100.0);
    const double goldBefore = mgr->Gold();
    ASSERT_TRUE(mgr->DoAccountLvlup());

    const FormParam* param = forms->LastParam("FormGetItem");
    // Stops the test here if the form was not opened, as the lines below dereference the pointer.
    ASSERT_NE(param, nullptr);
    ASSERT_EQ(param->size(), 4u);
    // any_cast throws on any other type, so these lines also fix the types and order of the form's
    // parameters.
    EXPECT_EQ(std::any_cast<eItemType>((*param)[0]), eItemType::Gold);
    EXPECT_DOUBLE_EQ(std::any_cast<double>((*param)[1]), 2 * 1200.0 + income * 60.0);  // lvlupGetGoldRate 60
    EXPECT_TRUE(std::any_cast<bool>((*param)[2]));
    EXPECT_FALSE(std::any_cast<bool>((*param)[3]));
    EXPECT_EQ(mgr->Gold(), goldBefore);
    EXPECT_TRUE(Contains(sdk->calls, "Event upgrade upgrade_accountlvl=lvl_2"));
    EXPECT_TRUE(Contains(sdk->calls, "PlayerLevel 2"));
}

TEST_F(CurrencyTest, RoadLevelRisesOneStepPerCall) {
    // Park 1's thresholds are [0, 3, 6].
    mgr->SetAccountLvl(7);
    // Drops the requests made so far, so the exact list below belongs to the first check alone.
    sdk->calls.clear();
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(1).nRoadLvl, 2);
    EXPECT_EQ(bus.messages, std::vector<std::string>{"14:1"});
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"LevelEnd 1 pass", "LevelStart 2"}));

    mgr->CheckParkRoadLvlup();
    // Level 7 is past both 3 and 6, yet it takes two calls to reach road 3. The third call finds
    // no further step and sends no message.
    EXPECT_EQ(park(1).nRoadLvl, 3);
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(1).nRoadLvl, 3);
    EXPECT_EQ(bus.messages.size(), 2u);
}

TEST_F(CurrencyTest, RoadLevelWaitsForItsThreshold) {
    mgr->SetAccountLvl(2);
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(1).nRoadLvl, 1);
    // Reaching the threshold exactly is enough.
    mgr->SetAccountLvl(3);
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(1).nRoadLvl, 2);
}

TEST_F(CurrencyTest, RoadLevelOfOneParkPerCallOverAllParks) {
    mgr->AddParkData(2);  // thresholds [0, 4, 5]
    mgr->SetAccountLvl(5);
    // Level 5 satisfies the second step of both parks (3 and 4), but the call stops after park 1.
    // On the next call park 1 needs 6 for its third step, so park 2 gets its turn.
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(1).nRoadLvl, 2);
    EXPECT_EQ(park(2).nRoadLvl, 1);
    mgr->CheckParkRoadLvlup();
    EXPECT_EQ(park(2).nRoadLvl, 2);
    EXPECT_TRUE(Contains(sdk->calls, "LevelStart 5"));  // park 2, road 2: 2 * 3 + 2 - 3
}

TEST_F(CurrencyTest, ParkUnlockAddsReachedParksAndAlwaysNotifiesTheRedDot) {
    mgr->CheckParkUnlock();
    EXPECT_EQ(RedDotsNotified(), std::vector<eRedDotType>{eRedDotType::Park_HaveNewPark});
    EXPECT_FALSE(mgr->IsParkUnlock(2));
    // Without this the second check below would pass on the entry left by the first.
    RedDotMgr::Ins().queueTask.clear();  // re-checked (a type already waiting is not queued twice)

    mgr->SetAccountLvl(3);
    mgr->CheckParkUnlock();
    EXPECT_TRUE(mgr->IsParkUnlock(2));
    EXPECT_TRUE(mgr->IsParkNew(2));
    EXPECT_FALSE(mgr->IsParkUnlock(3));
    EXPECT_EQ(RedDotsNotified(), std::vector<eRedDotType>{eRedDotType::Park_HaveNewPark});
}

TEST_F(CurrencyTest, CarUnlockFollowsTheAccountLevelWithoutGivingTheCars) {
    mgr->SetAccountLvl(3);
    mgr->CheckCarUnlock();
    // Copied to a vector so that the order is compared as well as the ids, which need not be
    // consecutive.
    std::vector<int32_t> unlocked(mgr->UnlockCarIDs().begin(), mgr->UnlockCarIDs().end());
    EXPECT_EQ(unlocked, (std::vector<int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(mgr->DicOwnCarData().Count(), 1u);
}

TEST_F(CurrencyTest, TheDevelopersAllCarsSettingGivesEveryCar) {
    // This setting also makes the cars owned, unlike the level check above. It is shared by the
    // whole process, so it is switched off again before the results are read.
    GameSetting::Current().bUnlokAllCar = true;
    mgr->CheckCarUnlock();
    GameSetting::Current().bUnlokAllCar = false;
    EXPECT_EQ(mgr->DicOwnCarData().Count(), FixtureTables().getAllCarConfigData().size());
    EXPECT_EQ(mgr->UnlockCarIDs().Count(), FixtureTables().getAllCarConfigData().size());
}

}  // namespace
}  // namespace economytest
