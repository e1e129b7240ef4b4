/*
 * Drives TimerMgr's named countdowns through whole engine frames and checks when callbacks fire,
 * how much time remains and what is left once a timer ends. The fixture builds an engine with a
 * scene and a UIRoot object; tests start timers through the shared instance, advance frames, then
 * compare the recorded names or remaining times. The later tests start, extend or destroy timers
 * from inside a callback, while the manager is still busy with the frame in which they ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "services/TimerMgr.h"

namespace {

// Frames of 1/8 s keep the countdowns exact in binary floating point.
constexpr float kFrame = 0.125f;

class TimerMgrTest : public ::testing::Test {
protected:
    TimerMgrTest() {
        engine.scenes().CreateScene("Main");
        engine::GameObject::Create("UIRoot", nullptr, true);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    // The callback keeps its own copy of the name but writes through this, so it must not run
    // after the fixture is gone.
    std::function<void()> Record(std::string name) {
        return [this, name] { fired.push_back(name); };
    }

    // Members initialise in declaration order, so the engine exists before TimerMgr::Ins() is
    // called for the next member.
    engine::Engine engine{engine::EngineConfig{}};
    TimerMgr& timers = TimerMgr::Ins();
    // Names in firing order; a timer that fired twice would show up as a repeated entry.
    std::vector<std::string> fired;
};

TEST_F(TimerMgrTest, TimersEndingInTheSameFrameBothFireOnceAndAreGoneAfterIt) {
    // 0.25 s is two frames: after one, 0.125 s remains and nothing has fired; the second ends both
    // timers.
    timers.CreateTimer(eTimerName::Station_Manager, 0.25f, Record("manager"));
    timers.CreateTimer(eTimerName::Station_ExMode, 0.25f, Record("ex"));
    Frames(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.125f);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"manager", "ex"}));
    EXPECT_EQ(timers.GetTimer(eTimerName::Station_Manager), nullptr);
    EXPECT_EQ(timers.GetTimer(eTimerName::Station_ExMode), nullptr);
    EXPECT_TRUE(timers.remove_list.empty());
    // Further frames show that neither callback runs again, and a name without a timer reads as 0
    // s remaining.
    Frames(3);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.0f);
}

TEST_F(TimerMgrTest, AddedTimeCountsAtOnceAndTheTimerRunsOn) {
    timers.CreateTimer(eTimerName::Station_Manager, 0.25f, Record("manager"));
    Frames(1);
    // One frame leaves 0.125 s, and adding 0.5 s gives 0.625 s. Four frames take 0.5 s of that, so
    // the timer fires on the fifth.
    timers.AddTimerTime(eTimerName::Station_Manager, 0.5f, false);
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.625f);
    Frames(4);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.125f);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"manager"}));
}

TEST_F(TimerMgrTest, ReplacedTimerNeverFires) {
    // The handle outlives the replacement, so the test can see that the old timer was reset to
    // None and 0 s.
    auto old = timers.CreateTimer(eTimerName::AdTask_Backup, 0.125f, Record("old"));
    timers.CreateTimer(eTimerName::AdTask_Backup, 0.375f, Record("new"));
    EXPECT_EQ(old->TimerName, eTimerName::None);
    EXPECT_EQ(old->CurrentTime, 0.0f);
    // Two frames pass the moment the old timer was due; the new one needs three (0.375 s).
    Frames(2);
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"new"}));
}

TEST_F(TimerMgrTest, ArgumentsTimerPassesItsArguments) {
    std::vector<std::any> seen;
    // std::any_cast needs the exact stored type, so the values go in as int and bool and are read
    // back as the same types.
    timers.CreateTimer(eTimerName::Station_ExMode, 0.125f,
                       [&](const std::vector<std::any>& args) { seen = args; },
                       {std::any(0), std::any(true)});
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(seen[0]), 0);
    EXPECT_TRUE(std::any_cast<bool>(seen[1]));
}

TEST_F(TimerMgrTest, ModeTimerWithoutCallbackOnlyCountsDown) {
    // Calling an empty std::function throws std::bad_function_call, so a timer with arguments but
    // no callback has to end without a call.
    timers.CreateTimer(eTimerName::Station_Manager, 0.25f, nullptr, {std::any(0), std::any(true)});
    Frames(1);
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.125f);
    Frames(1);
    EXPECT_EQ(timers.GetTimer(eTimerName::Station_Manager), nullptr);
}

// A callback that starts its own name again (a repeating countdown) keeps the new timer.
TEST_F(TimerMgrTest, CallbackStartingTheSameNameAgainKeepsTheNewTimer) {
    // The lambda captures the named function by reference to pass itself on, so that variable must
    // live through all the frames. The push comes before the size check: the third call sees 3 and
    // starts nothing.
    std::function<void()> again = [&] {
        fired.push_back("tick");
        if (fired.size() < 3)
            timers.CreateTimer(eTimerName::AdTask_Backup, 0.125f, again);
    };
    timers.CreateTimer(eTimerName::AdTask_Backup, 0.125f, again);
    Frames(5);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(timers.GetTimer(eTimerName::AdTask_Backup), nullptr);
}

// Buying more time in the very frame the countdown ended must not be thrown away at the frame's end.
TEST_F(TimerMgrTest, TimerStartedAgainInTheFrameItEndedSurvives) {
    // The timer adds time to itself from its own callback, at the point where its countdown has
    // just run out.
    timers.CreateTimer(eTimerName::Station_Manager, 0.125f,
                       [&] { timers.AddTimerTime(eTimerName::Station_Manager, 0.25f, true); });
    Frames(1);
    ASSERT_NE(timers.GetTimer(eTimerName::Station_Manager), nullptr);
    // The whole 0.25 s is still there, so the frame that ended the old countdown takes nothing
    // from the new one; the next frame does.
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.25f);
    Frames(1);
    EXPECT_EQ(timers.GetTimerRemainTime(eTimerName::Station_Manager), 0.125f);
}

TEST_F(TimerMgrTest, CallbackDestroyingAnotherTimerStopsIt) {
    // Both timers are due in the same frame. The first one's callback removes the second before
    // its turn, so "ex" must not be recorded.
    timers.CreateTimer(eTimerName::Station_Manager, 0.125f, [&] {
        fired.push_back("manager");
        timers.DestroyTimer(eTimerName::Station_ExMode);
    });
    timers.CreateTimer(eTimerName::Station_ExMode, 0.125f, Record("ex"));
    Frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"manager"}));
    EXPECT_TRUE(timers.timer_list.empty());
}

TEST_F(TimerMgrTest, AddingTimeToAMissingTimerIsLoggedAndIgnored) {
    // The capture has to exist before the call whose message it looks for. The expected text gives
    // the timer as a number, so it depends on the enum's values.
    engine::LogCapture log;
    timers.AddTimerTime(eTimerName::Station_ExMode, 5.0f, true);
    EXPECT_TRUE(log.Contains("no timer 2"));
    EXPECT_EQ(timers.GetTimer(eTimerName::Station_ExMode), nullptr);
}

}  // namespace
