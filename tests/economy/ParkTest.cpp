/*
 * Checks the park rules of the game-data manager: what a level costs, when a property is at its
 * maximum, whether the gold suffices, and how a park goes from unlocked to owned. The fixture's
 * constructor makes a fresh record, and the tests then write levels and gold straight into it, so
 * a case needs no play to be reached. Outcomes are read back through the manager and through the
 * recorders for tips, forms, SDK calls and bus messages. Those recorders also show what a failed
 * or silent call must leave alone.
 */
#include <filesystem>

#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class ParkTest : public EconomyTest {
protected:
    ParkTest() { StartNewRecord(); }
};

// Park 1's speed costs are 100, 200 and 0 for levels 1, 2 and 3.
TEST_F(ParkTest, CostAndMaximumComeFromTheParksRows) {
    struct Case {
        int32_t lvl;
        double cost;
        bool max;
    };
    // Level 3 is the last one. Its cost of 0 marks the end of the rows, not a free upgrade, so
    // callers need the maximum flag to tell the two apart.
    for (const Case c : {Case{1, 100.0, false}, Case{2, 200.0, false}, Case{3, 0.0, true}}) {
        SCOPED_TRACE(c.lvl);
        park(1).nSpeedLvl = c.lvl;
        EXPECT_EQ(mgr->GetParkPropLvlupCost(1, eParkBaseProp::Speed), c.cost);
        EXPECT_EQ(mgr->IsParkPropLvlMax(1, eParkBaseProp::Speed), c.max);
    }
    // Park 2's rows are its own.
    mgr->AddParkData(2);
    EXPECT_EQ(mgr->GetParkPropLvlupCost(2, eParkBaseProp::CarCount), 1500.0);
}

TEST_F(ParkTest, AValueOutsideTheSixPropertiesIsAtItsMaximum) {
    // The cast makes a value that names no property. It must read as cost 0 and at its maximum
    // together, so that the level-up ends in Fail_LvlMax.
    const auto unknown = static_cast<eParkBaseProp>(6);
    EXPECT_EQ(mgr->GetParkPropLvlupCost(1, unknown), 0.0);
    EXPECT_TRUE(mgr->IsParkPropLvlMax(1, unknown));
    EXPECT_EQ(mgr->DoParkLvlup(1, unknown, false), eResultType::Fail_LvlMax);
}

TEST_F(ParkTest, CanLevelUpTellsWhyNot) {
    struct Case {
        int32_t lvl;
        double gold;
        eResultType result;
    };
    // Gold equal to the cost is enough and one less is not. At level 3 the maximum is reported
    // with 0 gold as well as with 1e9, so it is decided ahead of the gold; otherwise 0 gold would
    // cover the cost of 0.
    for (const Case c : {Case{1, 100.0, eResultType::Success}, Case{1, 99.0, eResultType::Fail_Lack_Gold},
                         Case{3, 0.0, eResultType::Fail_LvlMax}, Case{3, 1e9, eResultType::Fail_LvlMax}}) {
        SCOPED_TRACE(testing::Message() << c.lvl << " " << c.gold);
        park(1).nSpeedLvl = c.lvl;
        mgr->SetGold(c.gold);
        EXPECT_EQ(mgr->IsParkPropCanLvlup(1, eParkBaseProp::Speed), c.result);
    }
    // The calls above left out the third argument, and without it the check is silent. Passing
    // true shows one tip for each failed check.
    EXPECT_TRUE(forms->tips.empty());
    mgr->SetGold(0.0);
    park(1).nSpeedLvl = 1;
    EXPECT_EQ(mgr->IsParkPropCanLvlup(1, eParkBaseProp::Speed, true), eResultType::Fail_Lack_Gold);
    park(1).nSpeedLvl = 3;
    EXPECT_EQ(mgr->IsParkPropCanLvlup(1, eParkBaseProp::Speed, true), eResultType::Fail_LvlMax);
    EXPECT_EQ(forms->tips, Texts({"str_lack_gold", "str_lvlfull"}));
}

TEST_F(ParkTest, LevelUpSpendsTheCostRaisesOneLevelReportsAndSavesAtOnce) {
    mgr->SetGold(150.0);  // the car-count cost of level 1
    // The forced save starts the one-second pause. The clock then stands still, so the one step of
    // the counter checked below belongs to the level-up.
    mgr->SaveGameData(true);
    const int64_t saves = record().lSaveVersion;
    EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::CarCount), eResultType::Success);
    EXPECT_EQ(mgr->Gold(), 0.0);
    EXPECT_EQ(park(1).nCarcountLvl, 2);
    EXPECT_EQ(park(1).nSpeedLvl, 1);
    EXPECT_TRUE(Contains(sdk->calls, "Event upgrade upgrade_park_carcount=nParkID_1_lvl_2"));
    // Within the one-second pause of plain saves, and still written.
    EXPECT_EQ(record().lSaveVersion, saves + 1);
    // Nothing for the running park goes over the bus from here.
    EXPECT_TRUE(bus.messages.empty());
}

TEST_F(ParkTest, LevelUpFailuresChangeNothing) {
    mgr->SetGold(50.0);
    EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::Queue, false), eResultType::Fail_Lack_Gold);
    EXPECT_TRUE(forms->tips.empty());
    // Without the last argument the level-up does show its tip, the reverse of IsParkPropCanLvlup,
    // which is silent by default.
    EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::Queue), eResultType::Fail_Lack_Gold);
    EXPECT_EQ(forms->tips, Texts({"str_lack_gold"}));
    park(1).nQueueLvl = 3;
    EXPECT_EQ(mgr->DoParkLvlup(1, eParkBaseProp::Queue, false), eResultType::Fail_LvlMax);
    EXPECT_EQ(park(1).nQueueLvl, 3);
    EXPECT_EQ(mgr->Gold(), 50.0);
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(ParkTest, EveryPropertyHasItsLevelCostAndEvent) {
    struct Case {
        eParkBaseProp prop;
        // A pointer to member lets one loop check that each property raises its own level field
        // and no neighbour's in its place.
        int32_t ParkData::*level;
        double cost;
        const char* event;
    };
    const Case cases[] = {
        {eParkBaseProp::Speed, &ParkData::nSpeedLvl, 100, "upgrade_park_speed"},
        {eParkBaseProp::Income, &ParkData::nIncomeLvl, 100, "upgrade_park_income"},
        {eParkBaseProp::CarCount, &ParkData::nCarcountLvl, 150, "upgrade_park_carcount"},
        {eParkBaseProp::Station, &ParkData::nStationLvl, 80, "upgrade_park_station"},
        {eParkBaseProp::Queue, &ParkData::nQueueLvl, 80, "upgrade_park_queue"},
        {eParkBaseProp::Customer, &ParkData::nCustomerLvl, 60, "upgrade_park_customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(mgr->GetParkPropLvlupCost(1, c.prop), c.cost);
        // The gold is exactly the cost each time, so nothing is left over from the previous case
        // to hide a wrong price.
        mgr->SetGold(c.cost);
        ASSERT_EQ(mgr->DoParkLvlup(1, c.prop), eResultType::Success);
        EXPECT_EQ(park(1).*c.level, 2);
        EXPECT_EQ(mgr->GetParkPropLvl(1, c.prop), 2);
        EXPECT_EQ(sdk->calls.back(), std::string("Event upgrade ") + c.event + "=nParkID_1_lvl_2");
    }
}

TEST_F(ParkTest, ANewParkBecomesOwnedOnItsFirstVisit) {
    mgr->SetAccountLvl(3);
    mgr->CheckParkUnlock();
    EXPECT_TRUE(mgr->IsParkNew(2));
    EXPECT_FALSE(mgr->IsParkNew(1));
    // Unlocked is not yet owned: park 2 counts as new, while the newest park is still 1 until the
    // first visit.
    EXPECT_EQ(mgr->GetNewestParkData().nId, 1);

    mgr->DoGetNewPark(2);
    EXPECT_FALSE(mgr->IsParkNew(2));
    ASSERT_NE(mgr->GetParkData(2), nullptr);
    EXPECT_EQ(mgr->GetNewestParkData().nId, 2);
    EXPECT_EQ(*mgr->GetParkData(2), ParkData(2));

    // A park that is not unlocked stays unowned.
    mgr->DoGetNewPark(3);
    EXPECT_EQ(mgr->GetParkData(3), nullptr);
    // Adding an owned park keeps its data.
    park(2).nSpeedLvl = 2;
    EXPECT_EQ(mgr->AddParkData(2).nSpeedLvl, 2);
    EXPECT_EQ(mgr->DicOwnParkData().Count(), 2u);
}

TEST_F(ParkTest, TheMapUnlockIntroductionShowsOncePerRecord) {
    mgr->ShowParkUnlockForm();
    mgr->ShowParkUnlockForm();
    // The second call opens nothing, because the first one set bParkUnlockShowed in the record.
    EXPECT_EQ(forms->OpenCount("FormMapUnlock"), 1u);
    EXPECT_TRUE(forms->openings.front().bPopForm);
    EXPECT_TRUE(record().bParkUnlockShowed);
}

}  // namespace
}  // namespace economytest
