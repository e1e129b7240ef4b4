/*
 * Checks how gold and experience per round, car speed and income per second follow from levels,
 * decorations and timed boosts. Most tests write levels straight into the record and read the
 * result through the manager, without a frame in between. Income per second builds on the gold and
 * speed figures, so a change to either formula shows up there too. Rates are 32-bit floats, and
 * exact comparisons therefore repeat the float arithmetic instead of using rounded decimals.
 */
#include <functional>
#include <utility>
#include <vector>

#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class IncomeTest : public EconomyTest {
protected:
    IncomeTest() { StartNewRecord(); }

    // Writes the level into park 1's record directly, so nothing is paid and no purchase rule
    // applies.
    void UnlockDecoration(eDecorateType type, int32_t lvl) {
        park(1).dicDecorateLvl.Set(static_cast<int32_t>(type), lvl);
    }
};

TEST_F(IncomeTest, CarGoldRateRisesATenthPerCarLevel) {
    // Car 1: baseGoldRate 1; car 2 (not owned): 1.1.
    mgr->MutablePlayerData().dicOwnCarData.At(1).nLvl = 3;
    // Level 3 is two steps above level 1: 1 + 2 x 0.1 = 1.2. A car that is not owned gives its
    // base rate.
    EXPECT_EQ(mgr->GetCarGoldRate(1), 1.2f);
    EXPECT_EQ(mgr->GetCarGoldRate(2), 1.1f);
}

TEST_F(IncomeTest, GoldPerRoundUsesTheFloatFactor) {
    record().dicOwnCarData.At(1).nLvl = 3;
    // The float is widened before the product, so a plain 12.0 would not compare equal.
    EXPECT_EQ(mgr->GetParkGoldPerRound(1, 1), 10.0 * static_cast<double>(1.2f));
    mgr->AddGoldx2Time();
    // 10 x (2 x 1.2 in floats): 24 to the precision of the 32-bit factor.
    EXPECT_EQ(mgr->GetParkGoldPerRound(1, 1), 24.000000953674316);
}

TEST_F(IncomeTest, GoldPerRoundAddsCupAndStatueAndReadsTheIncomeLevel) {
    UnlockDecoration(eDecorateType::Cup, 1);     // 0.1
    UnlockDecoration(eDecorateType::Statue, 2);  // 0.1
    UnlockDecoration(eDecorateType::Light, 1);   // speed only
    park(1).nIncomeLvl = 2;                      // carBaseIncome 20
    EXPECT_EQ(mgr->GetDecorateGoldRate(1), 0.1f + 0.1f);
    // The factors are car rate, gold boost and decorations plus 1, giving about 20 x 1.2 = 24. The
    // light is unlocked too but must not change this.
    EXPECT_EQ(mgr->GetParkGoldPerRound(1, 1), 20.0 * static_cast<double>(1.0f * 1.0f * (0.1f + 0.1f + 1.0f)));
}

TEST_F(IncomeTest, ExperiencePerRoundGrowsAThousandfoldPerPark) {
    // carBaseGetExp 5.
    EXPECT_EQ(mgr->GetParkExpPerRound(1), 5.0);
    // Two parks above the first: 5 x 1000 x 1000. Parks 2 and 3 are not in this record, so
    // experience does not depend on owning the park.
    EXPECT_EQ(mgr->GetParkExpPerRound(3), 5e6);
    mgr->AddEventEffTime(eEventBtnType::Expx2);
    // 5 x 1000 for park 2, doubled by the boost.
    EXPECT_EQ(mgr->GetParkExpPerRound(2), 10000.0);
}

TEST_F(IncomeTest, CarSpeedInFloats) {
    park(1).nSpeedLvl = 4;  // car 1 baseSpeed 3: base 9
    EXPECT_EQ(mgr->GetCarCurSpeed(1, 1), 9.0f);
    UnlockDecoration(eDecorateType::Light, 1);  // 0.1
    UnlockDecoration(eDecorateType::Ball, 1);   // 0.2
    mgr->AddEventEffTime(eEventBtnType::Speedx2);
    EXPECT_EQ(mgr->GetDecorateSpeedUpRate(1), 0.1f + 0.2f);
    // The boost doubles 9 to 18, and the decorations add 0.3 to the factor of 1.
    EXPECT_EQ(mgr->GetCarCurSpeed(1, 1), 23.4f);  // 1.3 x 18
}

// Speeds are worked out once a frame: what changes one within the frame is seen at once.
TEST_F(IncomeTest, CarSpeedSeesChangesWithinTheFrame) {
    // Enough gold for the upgrade and the decoration below to succeed.
    mgr->SetGold(1e9);
    float speed = mgr->GetCarCurSpeed(1, 1);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a speed upgrade",
         [&] { EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::Speed, false), eResultType::Success); }},
        {"a light",
         [&] { EXPECT_EQ(mgr->DoAddParkDecorateLvl(1, eDecorateType::Light), eResultType::Success); }},
        {"the speed boost", [&] { mgr->AddEventEffTime(eEventBtnType::Speedx2); }},
        {"the record's park", [&] { ++mgr->GetParkData(1)->nSpeedLvl; }},
    };
    // The changes pile up, so each speed must exceed the one before. No frame runs in between, so
    // a value kept from earlier in the frame would fail here.
    for (const auto& [what, change] : changes) {
        change();
        const float now = mgr->GetCarCurSpeed(1, 1);
        EXPECT_GT(now, speed) << what;
        speed = now;
    }
    // A boost that ends at this very moment no longer counts. Halving a float is exact, so the
    // speeds can be compared with equality.
    mgr->SetDtEventEnd_Speedx2(Now());
    EXPECT_EQ(mgr->GetCarCurSpeed(1, 1), speed / 2.0f);
}

TEST_F(IncomeTest, LockedDecorationsAddNothing) {
    EXPECT_EQ(mgr->GetDecorateGoldRate(1), 0.0f);
    EXPECT_EQ(mgr->GetDecorateSpeedUpRate(1), 0.0f);
    EXPECT_EQ(mgr->GetParkDecorateParam(1, eDecorateType::SpeedUpArea), 0.0f);
}

TEST_F(IncomeTest, IncomePerSecondDividesByHalfOfCarCountAndQueue) {
    const double oneCar = mgr->GetParkGoldPerRound(1, 1) * static_cast<double>(mgr->GetCarCurSpeed(1, 1)) /
                          static_cast<double>(1.95f);
    EXPECT_EQ(mgr->GetParkIncomePerSec(1), oneCar);
    struct Case {
        int32_t carcount, queue, d;
    };
    // The divisor d is (car count + queue) / 2 in whole numbers: 1 and 2 give 1, 2 and 3 give 2, 3
    // and 3 give 3.
    for (const Case c : {Case{1, 2, 1}, Case{2, 3, 2}, Case{3, 3, 3}, Case{3, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.carcount << "/" << c.queue);
        park(1).nCarcountLvl = c.carcount;
        park(1).nQueueLvl = c.queue;
        // One owned car: every slot drives it.
        EXPECT_DOUBLE_EQ(mgr->GetParkIncomePerSec(1), c.carcount * oneCar / c.d);
    }
}

TEST_F(IncomeTest, IncomeSlotsTakeTheCarsInAcquisitionOrder) {
    mgr->AddCarData(3);
    mgr->AddCarData(2);
    park(1).nCarcountLvl = 4;
    park(1).nQueueLvl = 2;  // d = 3
    double expected = 0.0;
    // Cars were acquired in the order 1, 3, 2, and the fourth slot starts again at car 1. Each
    // term is divided before it is added, because the sum is compared exactly.
    for (int32_t car : {1, 3, 2, 1})
        expected += mgr->GetParkGoldPerRound(1, car) * static_cast<double>(mgr->GetCarCurSpeed(1, car)) /
                    static_cast<double>(1.95f) / 3.0;
    EXPECT_EQ(mgr->GetParkIncomePerSec(1), expected);
}

TEST_F(IncomeTest, AllParksSumTheirEstimates) {
    mgr->AddParkData(2);
    EXPECT_EQ(mgr->GetAllParkIncomePerSec(), mgr->GetParkIncomePerSec(1) + mgr->GetParkIncomePerSec(2));
    EXPECT_GT(mgr->GetParkIncomePerSec(2), mgr->GetParkIncomePerSec(1));
}

TEST_F(IncomeTest, AParkTheFixtureDoesNotOwnIsAnError) {
    EXPECT_THROW(mgr->GetParkGoldPerRound(2, 1), MissingTableRow);
    // Park 1 is owned, so here it is the missing level row that throws; no default income is used.
    park(1).nIncomeLvl = 9;  // no row for level 9
    EXPECT_THROW(mgr->GetParkGoldPerRound(1, 1), MissingTableRow);
}

}  // namespace
}  // namespace economytest
