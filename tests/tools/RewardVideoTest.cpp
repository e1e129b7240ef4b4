/*
 * Checks when ToolsMgr asks the SDK for a rewarded video or an interstitial, and what a finished
 * video changes for the player. A rewarded test passes a counting callback to ShowRewardVideo, and
 * sdk->FinishVideo then plays the platform's answer, so nothing is paid between the two calls. The
 * outcome is read from the reward counter, the player data and what sdk and forms recorded. The
 * last two tests cover interstitials, which take no callback and depend on the account level, a
 * timer and the platform's consent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "config/ConfigDataMgr.h"
#include "services/TimeHandler.h"
#include "services/TimerMgr.h"
#include "services/ToolsMgr.h"

namespace toolstest {
namespace {

class RewardVideoTest : public GameFixture {
protected:
    int rewards = 0;
    // The lambda captures this, so it may run only while the fixture lives. gtest builds a new
    // fixture for each test, so the count starts at 0 every time.
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
    // at() throws when the entry is missing, so a config without task 2 fails the test instead of
    // yielding a made-up limit.
    int32_t VideosOfTask2() const { return ConfigDataMgr::GlobalData()->adTaskInfo.at(2); }
};

TEST_F(RewardVideoTest, PlacementNamesTheReasonAndTheParameter) {
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::roadrapair, "parkid_2");
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::goldx2_normal);
    // A placement is "ad_", the event name, "_" and the parameter. Without a third argument the
    // parameter becomes "normal", which is why goldx2_normal ends in "normal_normal".
    EXPECT_EQ(sdk->videoPlacements,
              (std::vector<std::string>{"ad_roadrapair_parkid_2", "ad_goldx2_normal_normal"}));
    EXPECT_TRUE(sdk->events.empty());  // the ad events are only sent overseas
}

TEST_F(RewardVideoTest, EarnedRewardRunsItsBookkeeping) {
    // Taken before the request because the cool-down is compared exactly: the clock must read the
    // same here as when the reward is paid, so no frames are run in between.
    const engine::DateTime shownAt = TimeHandler::Now();
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::turntable);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(data().LookedAdCount(), 0);

    sdk->FinishVideo();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(data().LookedAdCount(), 1);
    EXPECT_EQ(data().CommonAdCanClickTime(), shownAt.AddSeconds(ConfigDataMgr::GlobalData()->adCommonCD));
    EXPECT_EQ(forms->OpenCount("FormAdTask"), 1u);

    sdk->FinishVideo();  // a second reward notice of the same video pays nothing more
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(data().LookedAdCount(), 1);
}

TEST_F(RewardVideoTest, VideoClosedEarlyOrNotReadyGrantsNothing) {
    const engine::DateTime coolDown = data().CommonAdCanClickTime();
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::flybonus);
    // The first video is shown but ends in failure, and the second request stops before the SDK.
    // That leaves one placement and one tip, the tip coming from the second request.
    sdk->FinishVideo(eSdkCode::SDK_Fail);
    sdk->videoReady = false;
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::flybonus);
    EXPECT_EQ(sdk->videoPlacements.size(), 1u);
    EXPECT_EQ(forms->tips,
              std::vector<std::string>{"No reward break is ready yet. Please try again shortly."});
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(data().LookedAdCount(), 0);
    EXPECT_EQ(data().CommonAdCanClickTime(), coolDown);
}

TEST_F(RewardVideoTest, OnlyTheLatestRequestIsRewarded) {
    int first = 0;
    // Both requests are made before any result arrives. The second callback replaces the first, so
    // the single finish raises rewards and leaves first at 0.
    ToolsMgr::ShowRewardVideo([&] { ++first; }, SubEventId_AD::turntable);
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::goldx2_normal);
    sdk->FinishVideo();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardVideoTest, WatchedVideosStopAtTheLastAdTask) {
    // Starting exactly at the limit makes one more video the boundary case: the count must stay
    // there instead of going one past it.
    data().SetLookedAdCount(VideosOfTask2());
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::turntable);
    sdk->FinishVideo();
    EXPECT_EQ(data().LookedAdCount(), VideosOfTask2());
}

TEST_F(RewardVideoTest, NoAdTaskBannerOnceItsLastRewardIsTaken) {
    // The flag suppresses only the banner. The reward itself is still paid, unlike a block on the
    // whole request.
    data().SetIsGetAdTaskReward2(true);
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::turntable);
    sdk->FinishVideo();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(forms->OpenCount("FormAdTask"), 0u);
}

TEST_F(RewardVideoTest, OverseasBuildReportsTheClickAndTheView) {
    // Must be set before the request, because the click event is sent while ShowRewardVideo runs
    // and the view event only after the finish.
    GameSetting::Current().bOversea = true;
    ToolsMgr::ShowRewardVideo(Reward(), SubEventId_AD::signindoubleget, "Day_3");
    EXPECT_EQ(sdk->events, std::vector<std::string>{"ad_click ad_click_signindoubleget=Day_3"});
    sdk->FinishVideo();
    EXPECT_EQ(sdk->events, (std::vector<std::string>{"ad_click ad_click_signindoubleget=Day_3",
                                                     "ad_view ad_view_signindoubleget=Day_3"}));
}

TEST_F(RewardVideoTest, InterstitialNeedsLevelFiveAndNoExMode) {
    // Level 4 is just below the threshold, 5 is the first that passes, and 30 shows there is no
    // upper limit up to there. The last row repeats level 5 with the timer running, so only the
    // timer can explain the refusal.
    const struct {
        int32_t accountLvl;
        bool exMode;
        bool shown;
    } cases[] = {{4, false, false}, {5, false, true}, {30, false, true}, {5, true, false}};
    for (const auto& c : cases) {
        // The recorder is shared by the rows. Without clearing it, the level 30 row would count
        // the level 5 interstitial as well.
        sdk->interstitialPlacements.clear();
        data().SetAccountLvl(c.accountLvl);
        // Ex mode is represented by a live Station_ExMode timer, so the test creates or destroys
        // that timer instead of setting a flag.
        if (c.exMode)
            TimerMgr::Ins().CreateTimer(eTimerName::Station_ExMode, 60.0f, std::function<void()>{});
        else
            TimerMgr::Ins().DestroyTimer(eTimerName::Station_ExMode);
        ToolsMgr::RandomShowInterstitial("ad_interstital_close_getflybonus");
        EXPECT_EQ(sdk->interstitialPlacements.size(), c.shown ? 1u : 0u) << c.accountLvl << " " << c.exMode;
    }
}

TEST_F(RewardVideoTest, InterstitialRefusedByThePlatformIsOnlyLogged) {
    sdk->interstitialPossible = false;
    // Level 10 passes the level check, so the empty list can be put down to the platform's
    // refusal.
    data().SetAccountLvl(10);
    ToolsMgr::RandomShowInterstitial("ad_interstital_close_getitempanel");
    EXPECT_TRUE(sdk->interstitialPlacements.empty());
}

}  // namespace
}  // namespace toolstest
