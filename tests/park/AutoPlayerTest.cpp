/*
 * Runs the automatic player against a real park and game record and checks its choices: which
 * upgrade it buys, which breakdown it repairs and when it starts the fly bonus. Each test sets
 * levels, gold or timers directly, then asks for a choice or steps the player.
 */
#include <string>
#include <vector>

#include "ParkTestSupport.h"
#include "core/GameMgr.h"
#include "park/FlyBonus.h"
#include "sim/AutoPlayer.h"

namespace parktest {
namespace {

// The automatic player of the balance runs, over the fixture's park; it plays once the game has
// read its record.
class AutoPlayerTest : public ParkTest {
protected:
    // The record is read over some frames, so the constructor runs the game until it is there, for
    // at most one second.
    AutoPlayerTest() {
        data().Init({});
        EXPECT_TRUE(RunUntil([&] { return data().IsInited(); }, 1.0f));
    }

    std::vector<std::string> milestones;
    // Declared after `milestones`, which its callback fills.
    AutoPlayer player{[this](const std::string& milestone) { milestones.push_back(milestone); }};
};

TEST_F(AutoPlayerTest, BuysStationPlacesOnlyWhileTheyAreFewerThanTheCars) {
    Park& p = LoadPark();
    data().UnlockFunc(eFuncUnlock::AllPropLvlupBtn);
    data().UnlockFunc(eFuncUnlock::StationBtn);
    // Enough gold that the price does not decide the choice.
    data().SetGold(1e15);
    struct Case {
        int32_t cars;
        int32_t nStationLvl;  // park 1: 3 places at level 1
        bool station;
    };
    // With 3 places, 4 cars call for a station and 3 do not: equal numbers are enough.
    for (const Case& c : {Case{4, 1, true}, Case{3, 1, false}, Case{5, 3, false}}) {
        parkData().nCarcountLvl = c.cars;
        parkData().nStationLvl = c.nStationLvl;
        EXPECT_EQ(player.ChooseUpgrade(p) == eParkBaseProp::Station, c.station)
            << c.cars << " cars, " << p.MaxCustomerCount_Station() << " places";
    }
}

TEST_F(AutoPlayerTest, RepairsForFreeOnlyTheFirstBreakdown) {
    Park& p = LoadPark();
    GameMgr::Ins().CurPark = &p;
    p.EnterBrokenState(true);
    ASSERT_TRUE(p.IsFirstBroken);
    player.Step(kFrame);
    EXPECT_FALSE(p.IsInBrokenState) << "the first repair costs nothing";

    // Marks the repair guide as shown, so the next breakdown no longer counts as the first.
    data().SetGuideDataShowed(Park::kRepairGuideStep);
    p.EnterBrokenState(true);
    player.Step(kFrame);
    EXPECT_TRUE(p.IsInBrokenState) << "a later repair needs a video: the road waits for its self-repair";
}

// The fly bonus comes from account level 4, as on the main screen.
TEST_F(AutoPlayerTest, StartsTheFlyBonusFromAccountLevelFour) {
    player.Step(kFrame);
    engine::GameObject* bonus = engine->scenes().FindIncludingInactive("SimFlyBonus");
    ASSERT_NE(bonus, nullptr);
    for (int32_t nLvl : {3, 4}) {
        data().SetAccountLvl(nLvl);
        bonus->GetComponent<FlyBonus>()->fTimerFlyBonesNextShow = 0.0f;  // the wait is over
        bool shown = false;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            player.Step(kFrame);
            // Remembers any showing, as the bonus may be hidden again before the loop ends.
            shown = shown || bonus->activeSelf();
        }
        EXPECT_EQ(shown, nLvl >= 4) << "account level " << nLvl;
    }
}

}  // namespace
}  // namespace parktest
