/*
 * Tests the timed boosts and the advertisement rewards: gold and event boosts that last until an
 * end time, counters of watched videos, and modes that hold while a named timer has time left.
 * Every test starts from a new record, and the clock is moved by hand where end times matter, so
 * they can be compared exactly. Sounds and messages are read back from what the EconomyTest
 * fixture recorded.
 */
#include "EconomyTestSupport.h"
#include "services/TimerMgr.h"

namespace economytest {
namespace {

class BoostTest : public EconomyTest {
protected:
    BoostTest() { StartNewRecord(); }
};

TEST_F(BoostTest, GrantsInARowAddUp) {
    // goldx2Sec is 300; the clock starts at 10:00:00.
    mgr->AddGoldx2Time();
    AdvanceClock(60.0);
    mgr->AddGoldx2Time();
    // A grant during a running boost extends its end instead of counting from now. The first grant
    // ends at 10:05; the second, given at 10:01, adds 300 s to that and gives 10:10, not 10:06.
    EXPECT_EQ(mgr->DtAdGoldx2End(), engine::DateTime(2024, 3, 10, 10, 10, 0, engine::DateTimeKind::Local));
    EXPECT_TRUE(mgr->IsInAdGoldx2());
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{11, 11}));
}

TEST_F(BoostTest, AGrantAfterTheEndCountsFromNow) {
    mgr->AddGoldx2Time();
    AdvanceClock(300.0);
    EXPECT_FALSE(mgr->IsInAdGoldx2());  // ends exactly now
    AdvanceClock(100.0);
    mgr->AddGoldx2Time();
    // The old end lies at 300 s and the clock stands at 400 s, so the new end is 700 s after the
    // start. Adding to the old end would give 600 s.
    EXPECT_EQ(mgr->DtAdGoldx2End(), Now().AddSeconds(300.0));
}

TEST_F(BoostTest, EventBoostsExtendOnlyTheirOwnEndTime) {
    mgr->AddEventEffTime(eEventBtnType::Speedx2);  // EffSec 60, sound 13
    EXPECT_TRUE(mgr->IsInEventAd_Speedx2());
    EXPECT_FALSE(mgr->IsInEventAd_Expx2());
    EXPECT_FALSE(mgr->IsInAdGoldx2());
    EXPECT_EQ(mgr->DtEventEnd_Speedx2(), Now().AddSeconds(60.0));
    mgr->AddEventEffTime(eEventBtnType::Expx2);  // EffSec 120, sound 12
    EXPECT_EQ(mgr->DtEventEnd_Expx2(), Now().AddSeconds(120.0));
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{13, 12}));
    // A type without a table row makes the grant throw, whereas GetEventBtnConfigByType answers
    // the same type with a null pointer.
    EXPECT_THROW(mgr->AddEventEffTime(eEventBtnType::None), MissingTableRow);
}

TEST_F(BoostTest, EventButtonRowsAreFoundByType) {
    const EventBtnConfigData* speed = mgr->GetEventBtnConfigByType(eEventBtnType::Speedx2);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->ID, 1);
    EXPECT_EQ(mgr->GetEventBtnConfigByType(eEventBtnType::Expx2)->ID, 2);
    EXPECT_EQ(mgr->GetEventBtnConfigByType(eEventBtnType::None), nullptr);
}

TEST_F(BoostTest, BoostsDoNotSurviveARestart) {
    mgr->AddGoldx2Time();
    mgr->EnterAdCommonCd();
    EXPECT_EQ(mgr->CommonAdCanClickTime(), Now().AddSeconds(30.0));
    // A second manager plays the part of the restarted game. Both the boost and the 30-second wait
    // are back at their defaults there, so nothing may count on them after a restart.
    TestGameDataMgr restarted(FixtureTables());
    EXPECT_FALSE(restarted.IsInAdGoldx2());
    EXPECT_EQ(restarted.CommonAdCanClickTime(), engine::DateTime::MinValue);
}

TEST_F(BoostTest, TheSixthGoldBoostAdvertisementOfADayPaysOnce) {
    int32_t paid = 0;
    for (int32_t view = 1; view <= 7; ++view) {
        // Emptied before each view so that the check below sees just the messages of the paying
        // call.
        bus.messages.clear();
        if (mgr->AddAdGoldx2LookTimes()) {
            ++paid;
            EXPECT_EQ(view, 6);
            EXPECT_EQ(bus.messages, (std::vector<std::string>{"2", "8"}));  // diamonds, diamond effect
        }
    }
    // The seventh view is still counted but pays nothing, so the reward belongs to reaching 6 and
    // not to being at 6 or more.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(mgr->Diamond(), 100.0);
    EXPECT_EQ(mgr->AdGoldx2LookTimes(), 7);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{8});
}

TEST_F(BoostTest, VideoCountStopsAtTheSecondTasksTarget) {
    // adTaskInfo: 3 videos for 20 diamonds, then 10 videos for 50.
    for (int i = 0; i < 11; ++i)
        mgr->AddLookedAdCount();
    // The eleventh view no longer counts, because the larger target of 10 has been reached.
    EXPECT_EQ(mgr->LookedAdCount(), 10);
}

TEST_F(BoostTest, AdTaskRewardIsReadyAtItsTarget) {
    struct Case {
        bool got1, got2;
        int32_t videos;
        bool ready;
    };
    // Each reward is judged by its own target. Three videos are enough while the first reward is
    // open, but not once it has been taken, since the second needs 10. With both taken, no number
    // of videos makes a reward ready.
    const Case cases[] = {
        {false, false, 2, false}, {false, false, 3, true}, {true, false, 3, false},
        {true, false, 10, true},  {false, true, 3, true},  {true, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.got1 << c.got2 << " " << c.videos);
        mgr->SetIsGetAdTaskReward1(c.got1);
        mgr->SetIsGetAdTaskReward2(c.got2);
        mgr->SetLookedAdCount(c.videos);
        EXPECT_EQ(mgr->IsHaveAdTaskRewardGet(), c.ready);
    }
}

TEST_F(BoostTest, ModesRunWhileTheirTimersHaveTimeLeft) {
    EXPECT_FALSE(mgr->IsInManagerMode());
    // The callback is empty, so the mode can only follow from the time left on the timer.
    TimerMgr::Ins().CreateTimer(eTimerName::Station_Manager, 0.5f, Timer::ArgsCallback{}, {0, true});
    EXPECT_TRUE(mgr->IsInManagerMode());
    EXPECT_FALSE(mgr->IsInExMode());
    // 40 frames are about 0.67 s at 60 frames a second, which is past the timer's 0.5 s.
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_FALSE(mgr->IsInManagerMode());
    TimerMgr::Ins().CreateTimer(eTimerName::Station_ExMode, 30.0f, Timer::ArgsCallback{}, {0, true});
    EXPECT_TRUE(mgr->IsInExMode());
}

}  // namespace
}  // namespace economytest
