/*
 * Runs the desktop's own advertisement break through the real request path: ToolsMgr asks, the
 * desktop handler shows FormHouseAd, and Collect or Close decides whether the reward callback
 * runs. The tests watch three things together: the form stack, the recorded payments and the order
 * of the log lines. Time moves in two ways, with Frames for the countdown and animations and
 * AdvanceClock for the cool-down between breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "config/ConfigDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "platform/desktop/DesktopSdkBridge.h"
#include "screens/FormHouseAd.h"
#include "screens/FormStation.h"
#include "services/Localization.h"
#include "services/ToolsMgr.h"
#include "ui/FormMgr.h"

namespace screenstest {
namespace {

constexpr int kFps = 60;

// The desktop's own reward break standing in for every rewarded advertisement.
class HouseAdTest : public ScreenFixture {
protected:
    HouseAdTest() {
        // Replaces the handler for this test with the desktop one, which is built on the fixture's
        // engine and writes its analytics into the fixture's data directory.
        handler_ = MakeDesktopSDKHandler(*engine, DesktopServiceSettings::Load(),
                                         dataDir.path() / "analytics.jsonl");
        SDKMgr::Init(handler_, nullptr);
        data().SetCommonAdCanClickTime(engine::DateTime::MinValue);  // the manager outlives each test
    }
    // The destructor body runs before the members and the base fixture are destroyed, so SDKMgr
    // lets go of the handler while the engine it was built on still exists.
    ~HouseAdTest() override { SDKMgr::Init(nullptr); }

    // Asks for a rewarded advertisement as a screen does; each payment records whether the break
    // was still on screen at that moment.
    void Request() {
        ToolsMgr::ShowRewardVideo(
            [this] {
                paidWhileShown.push_back(HouseAd() != nullptr && HouseAd()->gameObject().activeInHierarchy());
            },
            SubEventId_AD::goldx2_normal, "");
    }
    FormHouseAd* HouseAd() { return FormMgr::Ins().GetFormFromStack<FormHouseAd>(); }
    // Taps the object's centre on screen, so the input path is tested too, unlike the direct calls
    // to OnClickCollect.
    void TapObject(const std::string& path) {
        engine::GameObject* object = HouseAd()->gameObject().Find(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(CentreOf(*object));
    }
    std::string Countdown() { return HouseAd()->txtCountdown->text(); }

    std::shared_ptr<DesktopSDKHandler> handler_;
    // One entry per payment, so the size counts the payments; false means the break had already
    // gone when the reward was paid.
    std::vector<bool> paidWhileShown;
};

TEST_F(HouseAdTest, CountsDownThenCollectClosesItThenPaysOnceThenReportsClosed) {
    engine::LogCapture log;
    Request();
    ASSERT_NE(HouseAd(), nullptr);
    EXPECT_EQ(FormMgr::Ins().StackNames(), std::vector<std::string>{"FormHouseAd"});
    EXPECT_EQ(Countdown(), engine::Format(Localization::Get("str_housead_countdown"), 5));
    EXPECT_FALSE(HouseAd()->goCollect->activeSelf());

    // 240 frames are 4 seconds, which leaves 1 of the 5. The 61 frames further down bring the
    // total to 301, just past the end of the countdown.
    Frames(4 * kFps);
    EXPECT_EQ(Countdown(), engine::Format(Localization::Get("str_housead_countdown"), 1));
    HouseAd()->OnClickCollect();  // not yet
    EXPECT_TRUE(paidWhileShown.empty());
    Frames(kFps + 1);
    EXPECT_TRUE(HouseAd()->goCollect->activeSelf());
    EXPECT_EQ(Countdown(), Localization::Get("str_housead_ready"));

    TapObject("Panel/BtnCollect");
    EXPECT_EQ(paidWhileShown, std::vector<bool>{false});  // paid after the break had closed
    EXPECT_EQ(HouseAd(), nullptr);
    EXPECT_EQ(data().LookedAdCount(), 1);
    const auto& lines = log.lines();
    // Gives the first line holding the fragment, or end() if there is none. Since each position
    // must lie before the next and the last must not be end(), the three checks also prove that
    // all three lines exist.
    auto at = [&](const std::string& fragment) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    EXPECT_LT(at("广告被显示"), at("广告奖励发放"));
    EXPECT_LT(at("广告奖励发放"), at("广告关闭"));
    EXPECT_NE(at("广告关闭"), lines.end());
}

TEST_F(HouseAdTest, ClosingBeforeCollectPaysNothing) {
    struct Case {
        const char* name;
        int framesBeforeClose;
    };
    // The last case waits 360 frames, beyond the 300 of the countdown: having earned the reward is
    // not enough, it must be collected.
    const Case cases[] = {
        {"at once", 1}, {"half way", 150}, {"after the countdown, without Collect", 6 * kFps}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvanceClock(3600.0);  // past the common cool-down of any earlier break
        // A new capture for each case, so the closing line of an earlier case cannot satisfy the
        // check below.
        engine::LogCapture log;
        Request();
        ASSERT_NE(HouseAd(), nullptr);
        Frames(c.framesBeforeClose);
        Frames(30);  // the opening animation ends
        TapObject("Panel/BtnClose");
        Frames(30);  // the closing animation
        EXPECT_EQ(HouseAd(), nullptr);
        EXPECT_TRUE(paidWhileShown.empty());
        EXPECT_EQ(data().LookedAdCount(), 0);
        EXPECT_TRUE(log.Contains("广告关闭"));
        EXPECT_FALSE(log.Contains("广告奖励发放"));
    }
}

TEST_F(HouseAdTest, TheCommonCoolDownHoldsTheNextBreakBack) {
    Request();
    ASSERT_NE(HouseAd(), nullptr);
    Frames(5 * kFps + 1);
    HouseAd()->OnClickCollect();
    ASSERT_EQ(paidWhileShown.size(), 1u);

    Request();
    EXPECT_EQ(HouseAd(), nullptr);
    const std::vector<std::string> stack = forms->StackNames();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "FormHouseAd"), 0);
    // One second short of the cool-down still holds the break back; the further second reaches
    // adCommonCD exactly, and that is enough.
    AdvanceClock(ConfigDataMgr::GlobalData()->adCommonCD - 1.0);
    Request();
    EXPECT_EQ(HouseAd(), nullptr);
    AdvanceClock(1.0);
    Request();
    EXPECT_NE(HouseAd(), nullptr);
}

TEST_F(HouseAdTest, ARewardWhoseScreenHasClosedMeanwhileIsNotPaid) {
    auto* station = FormMgr::Ins().pushPopForm<FormStation>();
    Request();
    ASSERT_NE(HouseAd(), nullptr);
    // Closing the station leaves the break on screen and its countdown running. Collect still
    // closes the break afterwards, but neither the reward nor the view is counted.
    FormMgr::Ins().CloseForm(*station);
    ASSERT_NE(HouseAd(), nullptr);
    Frames(5 * kFps + 1);
    HouseAd()->OnClickCollect();
    EXPECT_EQ(HouseAd(), nullptr);
    EXPECT_TRUE(paidWhileShown.empty());
    EXPECT_EQ(data().LookedAdCount(), 0);
}

TEST_F(HouseAdTest, AnInterstitialShowsNothingAndSaysSo) {
    engine::LogCapture log;
    SDKMgr::ShowInterstitial("level");
    EXPECT_TRUE(log.Contains("no interstitials on the desktop"));
    // The stack is empty because this fixture, unlike those that start from FormMain, pushes no
    // form of its own.
    EXPECT_EQ(forms->StackNames(), std::vector<std::string>{});
}

}  // namespace
}  // namespace screenstest
