/*
 * Drives the real SDKHandler through the static SDKMgr facade, with a recording bridge in place of
 * the ad and analytics service. Calls go down from SDKMgr to the handler to the bridge, which
 * keeps them as text; notices come back up through the pointer the bridge receives in
 * InitializeSdk, so SDKMgr::Init has to run before a test can send one. SDKMgr, FormMgr and
 * Localization hold state for the whole process, which the fixture sets up and clears around each
 * test. The last tests install other handlers to check failures and login results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "platform/SDKHandler.h"
#include "platform/SDKMgr.h"
#include "services/Localization.h"
#include "support/RecordingFormMgr.h"
#include "support/TestPaths.h"

namespace {

// Every call the handler makes, as one line: "show video", "event upgrade upgrade_park_queue=...",
// "notify 100 86400".
class RecordingBridge final : public ISdkBridge {
public:
    std::vector<std::string> calls;
    // Not owned. Null until InitializeSdk runs, then the handler that started this bridge.
    ISdkBridgeNotices* notices = nullptr;

    void InitializeSdk(ISdkBridgeNotices& n) override {
        notices = &n;
        calls.push_back("init");
    }
    void _ShowRewardedVideoAd() override { calls.push_back("show video"); }
    void _ShowInterstitialAd() override { calls.push_back("show interstitial"); }
    void _CustomEvent(const std::string& key, const std::map<std::string, std::string>& lable) override {
        std::string line = "event " + key;
        // The map is ordered by key, so the same entries give the same line.
        for (const auto& [k, v] : lable)
            line += " " + k + "=" + v;
        calls.push_back(line);
    }
    void _SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                               double delayTime) override {
        // The brackets keep an empty title visible in the line. The cast drops any fraction of a
        // second.
        calls.push_back("notify " + std::to_string(id) + " [" + title + "] " + content + " " +
                        std::to_string(static_cast<int64_t>(delayTime)));
    }
};

class SDKHandlerTest : public ::testing::Test {
protected:
    // SDKMgr::Init comes last because it starts the handler, and through it the bridge, at once.
    // That is why each test finds "init" already among the calls.
    SDKHandlerTest() {
        engine::EngineConfig config;
        config.assetsDir = testsupport::SourceDir() / "assets";
        engine_ = std::make_unique<engine::Engine>(config);
        engine_->scenes().CreateScene("Main");
        FormMgr::SetIns(forms);
        Localization::Reset();
        SDKMgr::Init(handler);
    }
    // Takes the fixture's objects out of the process-wide holders, so the next test does not start
    // with this one's handler or forms.
    ~SDKHandlerTest() override {
        SDKMgr::Init(nullptr);
        FormMgr::SetIns(nullptr);
        Localization::Reset();
    }
    // The tag tells which request was paid. The callback holds the fixture's address, so it must
    // not be called after the test ends.
    std::function<void()> Reward(int tag) {
        return [this, tag] { rewards.push_back(tag); };
    }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<RecordingFormMgr> forms = std::make_shared<RecordingFormMgr>();
    // Declared before the handler, whose initializer uses it.
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
    std::shared_ptr<SDKHandler> handler = std::make_shared<SDKHandler>(bridge);
    std::vector<int> rewards;
};

TEST_F(SDKHandlerTest, InitStartsTheServiceWithTheHost) {
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"init"});
    // The handler passes itself as the receiver of notices, which is the route the other tests use
    // to reach it.
    ASSERT_EQ(bridge->notices, handler.get());
    EXPECT_FALSE(SDKMgr::IsRewardVideoReady());
}

// What each notice does: only "loaded" makes a video ready (for good), only the reward pays.
TEST_F(SDKHandlerTest, EachNoticeLogsAndOnlyTheRewardPays) {
    // The cases share one handler and run in order, so readyAfter depends on the rows before it:
    // both rows after "loaded" still expect true, though neither notice loads anything.
    struct Case {
        const char* name;
        std::function<void(ISdkBridgeNotices&)> notice;
        const char* logLine;
        bool readyAfter;
        bool pays;
    };
    const std::vector<Case> cases{
        {"failed", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoFailedEvent("a", "b"); },
         "[info] 广告加载失败！arg1:a", false, false},
        {"shown", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoShownEvent("a"); },
         "[info] 广告被显示！arg1:a", false, false},
        {"clicked", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoClickedEvent("a"); },
         "[info] 广告被点击！arg1:a", false, false},
        {"closed", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoClosedEvent("a"); },
         "[info] 广告关闭！arg1:a", false, false},
        {"loaded", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoLoadedEvent("a"); },
         "[info] 广告加载成功！arg1:a", true, false},
        {"closed after loaded", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoClosedEvent("a"); },
         "[info] 广告关闭！arg1:a", true, false},
        {"reward", [](ISdkBridgeNotices& n) { n.MOnRewardedVideoReceivedRewardEvent("a", "b", 1.5f); },
         "[info] 广告奖励发放！arg1:a arg2:b arg3:1.5", true, true},
    };
    int results = 0;
    // Set on the handler directly, so the count needs no show request first.
    handler->OnVideoReward = [&](eSdkCode code, const std::string& msg) {
        EXPECT_EQ(code, eSdkCode::SDK_Success);
        EXPECT_EQ(msg, "");
        ++results;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = results;
        engine::LogCapture log;
        c.notice(*bridge->notices);
        // Compares the whole list, so a second log line from the same notice fails too.
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.logLine});
        EXPECT_EQ(handler->IsRewardVideoReady(), c.readyAfter);
        EXPECT_EQ(results - before, c.pays ? 1 : 0);
    }
}

TEST_F(SDKHandlerTest, NoVideoYetShowsTheTipAndAsksNothing) {
    // No loaded notice has arrived yet, so the request is refused before it reaches the bridge.
    SDKMgr::ShowRewardVideo(Reward(1), "ad_goldx2_normal_normal");
    EXPECT_EQ(forms->tips, std::vector<std::string>{Localization::Get("str_video_notready")});
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"init"});
    // The refused request's callback was not kept: a reward that arrives later pays nobody.
    bridge->notices->MOnRewardedVideoReceivedRewardEvent("a", "b", 1.0f);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(SDKHandlerTest, OnlyTheLatestRequestIsPaidAndOnlyOnce) {
    bridge->notices->MOnRewardedVideoLoadedEvent("a");
    SDKMgr::ShowRewardVideo(Reward(1), "first");
    // Both requests reach the service, but the second callback takes the place of the first, so
    // tag 1 is never paid.
    SDKMgr::ShowRewardVideo(Reward(2), "second");
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"init", "show video", "show video"}));
    // Closing neither pays nor drops the waiting callback, since the reward that follows still
    // pays tag 2.
    bridge->notices->MOnRewardedVideoClosedEvent("a");
    EXPECT_TRUE(rewards.empty());
    bridge->notices->MOnRewardedVideoReceivedRewardEvent("a", "b", 1.0f);
    // The first reward used up the callback, so a repeated notice adds nothing.
    bridge->notices->MOnRewardedVideoReceivedRewardEvent("a", "b", 1.0f);
    EXPECT_EQ(rewards, std::vector<int>{2});
}

TEST_F(SDKHandlerTest, AnInterstitialIsAskedForAndCallsNothingBack) {
    engine::LogCapture log;
    SDKMgr::ShowInterstitial("level");
    EXPECT_EQ(bridge->calls.back(), "show interstitial");
    EXPECT_TRUE(log.Contains("BeginShow Interstitial"));
    EXPECT_FALSE(log.Contains("EndShow Interstitial"));
}

TEST_F(SDKHandlerTest, AnEventReachesTheServiceWithItsOneEntryMap) {
    // Both enumerators arrive as their names: the event is the key, the sub-event the map's one
    // key and the last argument its value.
    SDKMgr::Event(EventId_New::upgrade, SubEventId::upgrade_park_queue, "nParkID_3_lvl_7");
    EXPECT_EQ(bridge->calls.back(), "event upgrade upgrade_park_queue=nParkID_3_lvl_7");
}

// Start-up, level and guide events have no service call of their own.
TEST_F(SDKHandlerTest, GameAndLevelEventsAskTheServiceNothing) {
    SDKMgr::Event_GameLoading();
    SDKMgr::Event_GameEnter();
    SDKMgr::Event_LevelStart(1);
    SDKMgr::Event_LevelEnd(1, true);
    SDKMgr::Event_OnUpdatePlayerLevel(2);
    SDKMgr::Event_OnUserGuideStep("guide_1");
    // The one call left is the fixture's own start-up.
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"init"});
}

TEST_F(SDKHandlerTest, OnlyAWholeThirtyTwoBitIdIsScheduled) {
    struct Case {
        const char* id;
        bool scheduled;
    };
    // The whole text has to be a decimal number that fits int32_t: 2147483647 is the largest, and
    // one more is refused instead of wrapping. Spaces on either side, a hex prefix, words and
    // empty text are refused as well.
    const Case cases[] = {{"100", true},
                          {"-7", true},
                          {"2147483647", true},
                          {"2147483648", false},
                          {"channelid_tolvane", false},
                          {"", false},
                          {" 100", false},
                          {"100 ", false},
                          {"0x10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Removes the fixture's "init" and the previous case's line, so an empty list means that
        // nothing was scheduled.
        bridge->calls.clear();
        // 1440 minutes times 60 is the 86400 seconds expected in the bridge's line.
        SDKMgr::SetLocalNotification(c.id, "", "Come back", engine::TimeSpan::FromMinutes(1440));
        if (c.scheduled)
            EXPECT_EQ(bridge->calls,
                      std::vector<std::string>{"notify " + std::string(c.id) + " [] Come back 86400"});
        else
            EXPECT_TRUE(bridge->calls.empty());
    }
}

// A handler whose every call fails: the facade keeps the failures from the game.
class ThrowingHandler final : public ISDKHandler {
public:
    void Event(const std::string&, const std::map<std::string, std::string>&) override { Throw(); }
    void Event_LevelStart(int32_t) override { Throw(); }
    void Event_LevelEnd(int32_t, bool) override { Throw(); }
    void Event_OnUpdatePlayerLevel(int32_t) override { Throw(); }
    void SaveGameData(const std::string&, SaveResult) override { Throw(); }
    void Init(engine::Component*) override { Throw(); }
    void Event_GameLoading() override { Throw(); }
    void Login(ShowResult) override { Throw(); }
    void SetLocalNotification(const std::string&, const std::string&, const std::string&,
                              engine::TimeSpan) override {
        Throw();
    }

private:
    // One shared message, which the test looks for in the log behind the name of the facade method
    // that caught it.
    [[noreturn]] static void Throw() { throw std::runtime_error("the service is down"); }
};

TEST_F(SDKHandlerTest, AFailingServiceNeverReachesTheGameAndALoginFails) {
    engine::LogCapture log;
    // Takes the place of the fixture's handler. Its Init throws, yet it stays installed, as the
    // later calls fail with the same message.
    SDKMgr::Init(std::make_shared<ThrowingHandler>());
    SDKMgr::Event_GameLoading();
    SDKMgr::SetLocalNotification("100", "", "x", engine::TimeSpan::FromMinutes(1));
    std::vector<eSDKResultType> logins;
    // A login that throws still answers, exactly once and with Fail, so the game is not left
    // waiting for a result.
    SDKMgr::Login([&](eSDKResultType result) { logins.push_back(result); });
    EXPECT_EQ(logins, std::vector<eSDKResultType>{eSDKResultType::Fail});
    EXPECT_TRUE(log.Contains("SDKMgr.Init: the service is down"));
    EXPECT_TRUE(log.Contains("SDKMgr.SetLocalNotification: the service is down"));
}

// The result callback of a login: the platform's success is the game's success, anything else fails.
class AnsweringLogin final : public SDKHandler {
public:
    using SDKHandler::SDKHandler;
    // The test changes this between logins. The answer is given inside Login itself, so the result
    // is there when the call returns.
    eSdkCode answer = eSdkCode::SDK_Success;
    void Login(ShowResult OnLoginRes) override { OnLoginRes(answer, "m"); }
};

TEST_F(SDKHandlerTest, ALoginResultIsTranslated) {
    // Kept under its own type so that the answer can be changed after SDKMgr has taken the
    // handler.
    auto login = std::make_shared<AnsweringLogin>(bridge);
    SDKMgr::Init(login);
    const std::pair<eSdkCode, eSDKResultType> cases[] = {{eSdkCode::SDK_Success, eSDKResultType::Success},
                                                         {eSdkCode::SDK_Fail, eSDKResultType::Fail},
                                                         {eSdkCode::SDK_UnKnown, eSDKResultType::Fail}};
    for (auto [code, expected] : cases) {
        login->answer = code;
        std::vector<eSDKResultType> results;
        engine::LogCapture log;
        SDKMgr::Login([&](eSDKResultType result) { results.push_back(result); });
        EXPECT_EQ(results, std::vector<eSDKResultType>{expected});
        EXPECT_TRUE(log.Contains("Login code:"));
    }
}

}  // namespace
