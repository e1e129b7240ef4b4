/*
 * Tests how cars are won and levelled. GetCar adds a car or raises the level of one already owned,
 * GetDrawCarConfig picks the draw row by account level, and GetDrawCarID picks a car from that
 * row. A paid draw takes diamonds and leaves the wait for the free draw alone; a free draw uses up
 * one of the day's draws and starts that wait again.
 */
#include "EconomyTestSupport.h"

namespace economytest {
namespace {

class CarDrawTest : public EconomyTest {
protected:
    CarDrawTest() { StartNewRecord(); }

    // Gives 0 for a car that is not owned, so a missing car needs no separate check.
    int32_t CarLvl(int32_t id) {
        const CarData* car = mgr->DicOwnCarData().Find(id);
        return car != nullptr ? car->nLvl : 0;
    }
};

TEST_F(CarDrawTest, GettingAnOwnedCarRaisesItsLevelQuietly) {
    // A new record already owns car 1 at level 1, so this call takes the level-up path and sends
    // no message.
    mgr->GetCar(1);
    EXPECT_EQ(CarLvl(1), 2);
    EXPECT_TRUE(bus.messages.empty());
    mgr->DoCarLvlup(9);  // not owned: nothing
    EXPECT_EQ(mgr->DicOwnCarData().Count(), 1u);
}

TEST_F(CarDrawTest, CarTwoJoinsTheParkAndItsScreenOpensThreeSecondsLater) {
    mgr->GetCar(2);
    EXPECT_EQ(CarLvl(2), 1);
    EXPECT_TRUE(mgr->UnlockCarIDs().Contains(2));
    EXPECT_EQ(bus.messages, std::vector<std::string>{"17:2"});
    // 170 frames are about 2.8 s at 60 frames a second and the 20 after them bring it to about 3.2
    // s, so the screen has to open between the two checks.
    for (int frame = 0; frame < 170; ++frame)
        Frame();
    EXPECT_EQ(forms->OpenCount("FormNewCar"), 0u);
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(forms->OpenCount("FormNewCar"), 1u);

    mgr->GetCar(2);
    EXPECT_EQ(CarLvl(2), 2);
    // Waits longer than the three seconds again, to show that a repeated car schedules no second
    // screen.
    for (int frame = 0; frame < 200; ++frame)
        Frame();
    EXPECT_EQ(forms->OpenCount("FormNewCar"), 1u);
}

TEST_F(CarDrawTest, OtherNewCarsOpenNoScreen) {
    mgr->GetCar(3);
    for (int frame = 0; frame < 200; ++frame)
        Frame();
    EXPECT_TRUE(forms->openings.empty());
}

TEST_F(CarDrawTest, TheDrawRowIsTheFirstWhoseRangeHoldsTheLevelElseTheLast) {
    struct Case {
        int32_t level;
        int32_t row;
    };
    // Row 2 has a one-element range and never matches.
    for (const Case c :
         {Case{1, 1}, Case{5, 1}, Case{6, 3}, Case{7, 3}, Case{25, 4}, Case{50, 4}, Case{11, 4}}) {
        SCOPED_TRACE(c.level);
        mgr->SetAccountLvl(c.level);
        EXPECT_EQ(mgr->GetDrawCarConfig().ID, c.row);
    }
}

TEST_F(CarDrawTest, UnlockedCarsTheDrawHandsOutComeFirstInUnlockOrder) {
    record().UnlockCarIDs.Add(3);
    record().UnlockCarIDs.Add(5);
    mgr->AddCarData(5);
    // Car 5 is unlocked but already owned, so it is passed over and car 3 is the certain result,
    // without a roll.
    EXPECT_EQ(mgr->GetDrawCarID(mgr->GetDrawCarConfig()), 3);
}

TEST_F(CarDrawTest, WithEveryUnlockedCarOwnedTheBandsGroupIsRolled) {
    // Once car 2 is owned, no unlocked car is left to be handed out first, and the draws below are
    // all rolls.
    mgr->AddCarData(2);  // group 1 gives car 1 or car 2
    for (int draw = 0; draw < 20; ++draw) {
        const int32_t car = mgr->DrawCar(false);
        EXPECT_TRUE(car == 1 || car == 2) << car;
    }
    // Both cars start at level 1 and each draw adds one level to one of them: 1 + 1 + 20 = 22.
    EXPECT_EQ(CarLvl(1) + CarLvl(2), 22);
    EXPECT_EQ(mgr->DicOwnCarData().Count(), 2u);
}

TEST_F(CarDrawTest, APaidDrawCostsTheRowsDiamonds) {
    record().UnlockCarIDs.Add(3);
    mgr->SetDiamond(250.0);
    bus.messages.clear();
    const engine::DateTime freeAt = mgr->DtDrawCarFree();
    EXPECT_EQ(mgr->DrawCarWithDiamond(), std::optional<int32_t>(3));
    EXPECT_EQ(mgr->Diamond(), 150.0);
    EXPECT_EQ(mgr->DtDrawCarFree(), freeAt);
    // The order is checked too: the new car joins first (17), then the diamond display is updated
    // (2), and message 10 with the drawn car comes last.
    EXPECT_EQ(bus.messages, (std::vector<std::string>{"17:3", "2", "10:3"}));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Event cost Cost_DrawCar=Cost_DrawCar",
                                                    "Event upgrade upgrade_garage_drawcar=CarID_3"}));
}

TEST_F(CarDrawTest, APaidDrawNeedsTheDiamonds) {
    // The row costs 100, so this is one short. The refused draw must show the tip and leave the
    // cars as they were.
    mgr->SetDiamond(99.0);
    EXPECT_EQ(mgr->DrawCarWithDiamond(), std::nullopt);
    EXPECT_EQ(forms->tips, Texts({"str_lack_diamond"}));
    EXPECT_EQ(CarLvl(1), 1);
}

TEST_F(CarDrawTest, AFreeDrawUsesOneOfTheDaysDrawsAndRestartsTheWait) {
    mgr->SetGarageAdFreeRemainTimes(2);
    // Ends the wait, so that the day's remaining draws are the only other condition.
    mgr->ReachDrawCarFreeTime();
    ASSERT_TRUE(mgr->CanDrawFreeNow());
    EXPECT_TRUE(mgr->DrawCarFree().has_value());
    EXPECT_EQ(mgr->GarageAdFreeRemainTimes(), 1);
    EXPECT_EQ(mgr->DtDrawCarFree(), Now().AddMinutes(45.0));
    // One draw is still left for the day, so it is the new wait alone that refuses the next one.
    EXPECT_FALSE(mgr->CanDrawFreeNow());
    EXPECT_EQ(mgr->DrawCarFree(), std::nullopt);  // waiting
}

TEST_F(CarDrawTest, NoFreeDrawWhenTheDaysDrawsAreUsedUp) {
    // Here the wait is over but no draw is left. Both conditions must hold, and a refusal changes
    // no car and sends no message.
    mgr->SetGarageAdFreeRemainTimes(0);
    mgr->ReachDrawCarFreeTime();
    EXPECT_EQ(mgr->DrawCarFree(), std::nullopt);
    EXPECT_EQ(CarLvl(1), 1);
    EXPECT_TRUE(bus.messages.empty());
}

TEST_F(CarDrawTest, AdvertisementsShortenTheWait) {
    mgr->ChangeDrawCarFreeTime(true);  // 45 minutes
    mgr->ChangeDrawCarFreeTime(false);
    EXPECT_FALSE(mgr->CanDrawFreeNow());
    mgr->ChangeDrawCarFreeTime(false);  // two times 30 minutes off
    EXPECT_TRUE(mgr->CanDrawFreeNow());
    // The free time is not held at the present: 45 - 30 leaves 15 minutes, and the second cut puts
    // it 15 minutes into the past.
    EXPECT_EQ(mgr->DtDrawCarFree(), Now().AddMinutes(-15.0));
}

}  // namespace
}  // namespace economytest
