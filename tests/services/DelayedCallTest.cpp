/*
 * Tests delayed calls and the element that shows itself after a wait, by stepping an engine in
 * fixed frames and counting how many it takes. DelayedCallTest supplies the engine, scene and call
 * counter, and TimerShowTest adds an element with a one-second TimerShow on top. Expectations sit
 * on both sides of a deadline: nothing one frame before it, the effect on the frame that reaches
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "services/TimerShow.h"
#include "services/ToolsMgr.h"

namespace {

// An eighth of a second is exact in binary floating point, so frame times add up without rounding:
// four frames are exactly 0.5 s.
constexpr float kFrame = 0.125f;

class DelayedCallTest : public ::testing::Test {
protected:
    DelayedCallTest() { engine.scenes().CreateScene("Main"); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }

    struct Anchor : engine::Component {};

    engine::Engine engine{engine::EngineConfig{}};
    int calls = 0;
};

TEST_F(DelayedCallTest, CallRunsOnceAfterItsDelay) {
    ToolsMgr::Timer(0.5f, [&] { ++calls; });
    // Three frames reach 0.375 s, short of the delay, and the fourth reaches 0.5 s.
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(8);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, CallBoundToADestroyedObjectNeverRuns) {
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    auto& anchor = holder.AddComponent<Anchor>();
    ToolsMgr::Timer(
        0.5f, [&] { ++calls; }, &anchor);
    // The object is destroyed at 0.25 s, half-way to the deadline, and the later frames run well
    // past it.
    Frames(2);
    engine::Destroy(holder);
    Frames(8);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, DisposedHandleCancelsTheCall) {
    auto handle = ToolsMgr::Timer(0.25f, [&] { ++calls; });
    handle.Dispose();
    Frames(4);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedCallTest, EmptyCallbackIsAllowed) {
    const size_t before = engine.scheduler().pendingCount();
    engine::WeakSubscription timer = ToolsMgr::Timer(0.125f, nullptr);
    EXPECT_TRUE(timer.active());
    // A timer without a callback is still scheduled and occupies a place in the scheduler until
    // its time is up.
    EXPECT_EQ(engine.scheduler().pendingCount(), before + 1);
    Frames(2);
    EXPECT_FALSE(timer.active()) << "the timer ran its course";
    EXPECT_EQ(engine.scheduler().pendingCount(), before);
}

class TimerShowTest : public DelayedCallTest {
protected:
    TimerShowTest() {
        element.SetActive(false);  // as in its template: configured before it is first shown
        timerShow = &element.AddComponent<TimerShow>();
        timerShow->fTimer = 1.0f;
        element.SetActive(true);
    }
    float Scale() const { return element.transform().localScale().x; }

    // Member initialisers run after the base constructor, so the engine and its scene already
    // exist when the element is created.
    engine::GameObject& element = engine::GameObject::Create("Tips", nullptr, true);
    TimerShow* timerShow = nullptr;
};

TEST_F(TimerShowTest, ElementAppearsAfterItsDelayAndScalesUp) {
    EXPECT_FALSE(element.activeSelf());
    EXPECT_TRUE(timerShow->bIsInTimer);
    // Seven frames are 0.875 s; the eighth completes the one-second wait.
    Frames(7);
    EXPECT_FALSE(element.activeSelf());
    Frames(1);
    EXPECT_TRUE(element.activeSelf());
    EXPECT_FALSE(timerShow->bIsInTimer);
    EXPECT_LT(Scale(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(TimerShowTest, ShowingItAgainWhileWaitingDoesNotRestartTheWait) {
    Frames(4);
    element.SetActive(true);  // shown again by its screen half-way through the wait
    element.SetActive(false);
    element.SetActive(true);
    EXPECT_TRUE(timerShow->bIsInTimer);
    // Four frames before the second showing and four after make one second since the first. A
    // restarted wait would still have half a second to go.
    Frames(4);
    EXPECT_FALSE(timerShow->bIsInTimer);
    EXPECT_LT(Scale(), 1.0f);  // the scale-up began at the first wait's end
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(element.activeSelf());
}

TEST_F(TimerShowTest, EachNewShowingWaitsAgain) {
    // Eight frames for the first wait and two for the scale-up, so that the first showing is
    // complete before the element is hidden.
    Frames(10);
    element.SetActive(false);
    element.SetActive(true);
    EXPECT_FALSE(element.activeSelf());
    Frames(8);
    EXPECT_TRUE(element.activeSelf());
}

}  // namespace
