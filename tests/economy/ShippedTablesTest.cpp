// The rules over the balance tables the game ships: a player can take every park, property,
// decoration, account level and car draw to its end without meeting a missing row.
#include <cmath>

#include "EconomyTestSupport.h"
#include "base/ConstHandler.h"

namespace economytest {
namespace {

// The rules run here on the real tables instead of the small fixture ones. The constructor already
// starts the game, so each test begins with a new player's record.
class ShippedTablesTest : public EconomyTest {
protected:
    ShippedTablesTest() : EconomyTest(ShippedTables()) { StartGame(); }
};

TEST_F(ShippedTablesTest, ANewPlayerStartsInParkOneWithCarOne) {
    EXPECT_EQ(mgr->Gold(), 100.0);
    EXPECT_EQ(mgr->GetNewestParkData().nId, 1);
    EXPECT_EQ(mgr->DicOwnCarData().Count(), 1u);
    EXPECT_TRUE(mgr->UnlockParkIDs().Contains(1));
    EXPECT_GT(mgr->GetParkIncomePerSec(1), 0.0);
    EXPECT_GT(mgr->GetParkExpPerRound(1), 0.0);
}

TEST_F(ShippedTablesTest, EveryPropertyOfEveryParkLevelsUpToItsMaximum) {
    for (const ParkConfigData& row : ShippedTables().getAllParkConfigData()) {
        SCOPED_TRACE(row.ID);
        // Puts the park straight into the record, so no account level has to be reached first.
        mgr->AddParkData(row.ID);
        for (eParkBaseProp prop : ConstHandler::ArrParkBasePropType) {
            int32_t levels = 0;
            while (!mgr->IsParkPropLvlMax(row.ID, prop)) {
                // Exactly the price and no more, so having just enough must be accepted.
                mgr->SetGold(mgr->GetParkPropLvlupCost(row.ID, prop));
                ASSERT_EQ(mgr->DoParkLvlup(row.ID, prop, false), eResultType::Success);
                // Ends the test if the maximum is never reported; the loop would otherwise run on.
                ASSERT_LT(++levels, 1000);
                const double income = mgr->GetParkIncomePerSec(row.ID);
                ASSERT_TRUE(income > 0.0 && std::isfinite(income)) << income;
            }
            // With this much gold a refusal can only be due to the level.
            mgr->SetGold(1e300);
            EXPECT_EQ(mgr->DoParkLvlup(row.ID, prop, false), eResultType::Fail_LvlMax);
            EXPECT_GT(levels, 0);
        }
    }
}

TEST_F(ShippedTablesTest, EveryDecorationOfEveryParkLevelsUpToItsMaximum) {
    mgr->SetAccountLvl(100000);
    for (const ParkConfigData& row : ShippedTables().getAllParkConfigData()) {
        SCOPED_TRACE(row.ID);
        mgr->AddParkData(row.ID);
        // Taken before any decoration is raised, for the comparison after the loop.
        const double plainGold = mgr->GetParkGoldPerRound(row.ID, 1);
        const float plainSpeed = mgr->GetCarCurSpeed(row.ID, 1);
        for (eDecorateType type : ConstHandler::ArrDecorateType) {
            while (mgr->IsParkDecorateCanLvlup(row.ID, type))
                ASSERT_EQ(mgr->DoAddParkDecorateLvl(row.ID, type), eResultType::Success);
            // The loop also ends when a level-up is refused for another reason, so this confirms
            // that the last level was really reached.
            EXPECT_TRUE(mgr->IsParkDecorateLvlMax(row.ID, type));
            EXPECT_GT(mgr->GetParkDecorateParam(row.ID, type), 0.0f);
        }
        EXPECT_GT(mgr->GetParkGoldPerRound(row.ID, 1), plainGold);
        EXPECT_GT(mgr->GetCarCurSpeed(row.ID, 1), plainSpeed);
    }
}

TEST_F(ShippedTablesTest, TheAccountLevelOpensParksAndRoadsUpToTheTablesEnd) {
    const size_t levels = ShippedTables().getAllAccountLvlConfigData().size();
    // Five rounds more than the table has rows: levelling up has to go on working past its end.
    for (size_t i = 0; i < levels + 5; ++i) {
        mgr->SetExp(mgr->AccountLvlupExpCost());
        ASSERT_TRUE(mgr->DoAccountLvlup());
        for (const ParkConfigData& row : ShippedTables().getAllParkConfigData())
            mgr->DoGetNewPark(row.ID);
    }
    // Repeated so that roads can climb several levels; each park must end with as many as it has
    // scene names.
    for (int i = 0; i < 30; ++i)
        mgr->CheckParkRoadLvlup();
    for (const ParkConfigData& row : ShippedTables().getAllParkConfigData()) {
        SCOPED_TRACE(row.ID);
        ASSERT_NE(mgr->GetParkData(row.ID), nullptr);
        EXPECT_EQ(static_cast<size_t>(mgr->GetParkData(row.ID)->nRoadLvl), row.sceneName.size());
    }
}

TEST_F(ShippedTablesTest, EveryDrawBandGivesACarOfTheCarTable) {
    // With every car owned beforehand, each draw meets a car that the player already has.
    for (const CarConfigData& car : ShippedTables().getAllCarConfigData())
        mgr->AddCarData(car.ID);
    for (const DrawCarConfigData& band : ShippedTables().getAllDrawCarConfigData()) {
        SCOPED_TRACE(band.ID);
        // The lowest level of the band, which must already select it.
        mgr->SetAccountLvl(band.LvlRange.at(0));
        ASSERT_EQ(mgr->GetDrawCarConfig().ID, band.ID);
        for (int draw = 0; draw < 10; ++draw) {
            const int32_t car = mgr->DrawCar(false);
            EXPECT_NE(ShippedTables().getCarConfigData(car, false), nullptr) << car;
        }
    }
}

}  // namespace
}  // namespace economytest
