/*
 * Drives an Engine frame by frame with chosen steps and checks in which frame, and in which order
 * within it, scheduled callbacks and coroutine routines run. Work is handed to the engine's
 * scheduler, Frame moves the scaled time on and runs what is due, and the tests read flags,
 * counters or logs that the callbacks wrote by reference. The returned handle matters throughout:
 * letting it go ends the work unless it was detached or bound to an owner. A new delay or wait
 * starts counting with the frame after the one in which it was set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reactive/Scheduler.h"

namespace engine {
namespace {

// Runs frames of a fixed step and reports the first frame (counted from 1 after set-up) in which
// `fired` turned true, or 0.
int FirstFrame(Engine& engine, float dt, int maxFrames, const bool& fired) {
    // `fired` refers to the caller's flag, which a callback sets while Frame runs, so each pass
    // sees the result of the frame just finished.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        engine.Frame(dt);
        if (fired)
            return frame;
    }
    return 0;
}

// One row of the timer table. The expected frame is the delay divided by dt * timeScale, rounded
// up, and at least 1: 0.03 s at 0.02 a frame gives 2, and 1 s at 0.02 * 0.5 = 0.01 gives 100. With
// a scale of 0 no time passes, so a positive delay is never reached.
struct TimerCase {
    float dt;
    float timeScale;
    double seconds;
    int expectedFrame;  // 0: never
};

TEST(SchedulerTimer, FiresInTheFirstFrameWhoseScaledTimeReachesItsDelay) {
    const TimerCase cases[] = {
        {0.02f, 1.0f, 1.0, 50},         // float steps that add up to a hair under 1 s still count
        {1.0f / 60.0f, 1.0f, 0.5, 30},  // 60 frames a second
        {0.02f, 1.0f, 0.03, 2},         // not before: 0.02 < 0.03
        {0.02f, 0.5f, 1.0, 100},        // half speed
        {0.02f, 2.0f, 1.0, 25},         // double speed
        {0.02f, 1.0f, 0.0, 1},          // the next frame, never at once
        {0.02f, 0.0f, 1.0, 0},          // time stands still
        {0.02f, 0.0f, 0.0, 1},          // a zero delay needs no time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.timeScale << " s " << c.seconds);
        // A new engine for each row keeps the time scale, the elapsed time and the timers of one
        // row out of the next.
        Engine engine;
        engine.time().SetTimeScale(c.timeScale);
        bool fired = false;
        int calls = 0;
        auto timer = engine.scheduler().Timer(c.seconds, [&] {
            fired = true;
            ++calls;
        });
        EXPECT_EQ(FirstFrame(engine, c.dt, 300, fired), c.expectedFrame);
        // Ten frames past the firing show that a timer is one-shot: a repeating one would push
        // `calls` above 1.
        for (int i = 0; i < 10; ++i)
            engine.Frame(c.dt);
        EXPECT_EQ(calls, c.expectedFrame ? 1 : 0);
        // The handle reports active only while the timer is still waiting, so it stays true just
        // in the row that never fires.
        EXPECT_EQ(timer.active(), c.expectedFrame == 0);
    }
}

// Records what happens in the phases of a frame.
class Probe : public Component {
public:
    // Hook through which a test runs its own code in the middle of a frame. It may be empty, and a
    // test can clear it between frames.
    std::function<void()> onUpdate;
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override {
        // The log entry comes before the hook, so whatever the hook logs stands after "update".
        if (log)
            log->push_back("update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        if (log)
            log->push_back("late");
    }
};

TEST(SchedulerTimer, CountsFromTheFrameAfterTheOneItWasSetIn) {
    Engine engine;
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    bool fired = false;
    Subscription timer;
    // The hook runs in each Update, so it is guarded against replacing a timer that is still
    // waiting. The delay of 0.04 s is two steps of 0.02: the two frames after the one that set it
    // make it up, and the third frame overall fires it.
    probe.onUpdate = [&] {
        if (!timer.active() && !fired)
            timer = engine.scheduler().Timer(0.04, [&] { fired = true; });
    };
    engine.Frame(0.02f);  // set during this frame's Update: this frame's time does not count
    probe.onUpdate = nullptr;
    engine.Frame(0.02f);
    EXPECT_FALSE(fired);
    engine.Frame(0.02f);
    EXPECT_TRUE(fired);
}

TEST(SchedulerTimer, FramesTimerFiresThatManyFramesLater) {
    Engine engine;
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        bool fired = false;
        auto timer = engine.scheduler().TimerFrames(frames, [&] { fired = true; });
        // A count of 0 behaves like 1, because the frame in which the timer was set is over or
        // does not count.
        EXPECT_EQ(FirstFrame(engine, 0.02f, 10, fired), std::max(frames, 1));
    }
}

TEST(SchedulerTimer, DisposedTimerNeverFires) {
    Engine engine;
    bool fired = false;
    auto timer = engine.scheduler().Timer(0.02, [&] { fired = true; });
    timer.Dispose();
    // This frame is five times the delay, so only the disposal can explain that the callback stays
    // silent.
    engine.Frame(0.1f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST(SchedulerTimer, DelayedCallBoundToAnObjectNeverRunsOnceItIsDestroyed) {
    Engine engine;
    auto& object = GameObject::Create("owner");
    auto& component = GameObject::Create("other").AddComponent<Probe>();
    int objectCalls = 0, componentCalls = 0, destroyedThisFrame = 0;
    // AddTo ties the timer to the life of an object or component and returns a weak handle.
    // Dropping that handle, as the next line does, leaves the timer running.
    auto weak = engine.scheduler().Timer(0.1, [&] { ++objectCalls; }).AddTo(object);
    engine.scheduler().Timer(0.1, [&] { ++componentCalls; }).AddTo(component);
    engine.Frame(0.05f);
    Destroy(object);
    Destroy(component.gameObject());
    EXPECT_FALSE(weak.active());  // at once, before the end of the frame
    // Brings the time to 0.05 + 0.1 = 0.15 s, past the delay of 0.1, so both callbacks would have
    // run by now had their owners lived.
    engine.Frame(0.1f);

    // Destroyed in the same frame in which the timer is due, before the timers phase.
    auto& late = GameObject::Create("late");
    auto& lateProbe = late.AddComponent<Probe>();
    engine.scheduler().Timer(0.02, [&] { ++destroyedThisFrame; }).AddTo(late);
    // Update comes before the timers in a frame. The first frame of 0.05 s makes the 0.02 s timer
    // due, but this hook has destroyed its owner earlier in that same frame.
    lateProbe.onUpdate = [&] { Destroy(late); };
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.05f);
    EXPECT_EQ(objectCalls, 0);
    EXPECT_EQ(componentCalls, 0);
    EXPECT_EQ(destroyedThisFrame, 0);
    EXPECT_EQ(engine.scheduler().pendingCount(), 0u);
}

TEST(SchedulerTimer, BoundTimerStillFiresWhileItsOwnerLives) {
    Engine engine;
    auto& object = GameObject::Create("owner");
    int calls = 0;
    // The result is dropped here, so the binding to the object is all that keeps the timer alive.
    engine.scheduler().Timer(0.02, [&] { ++calls; }).AddTo(object);
    engine.Frame(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(SchedulerInterval, TicksEveryPeriodFromOnePeriodOn) {
    Engine engine;
    std::vector<uint64_t> ticks;
    // Notes the frame number of each tick. The start value is subtracted later, so the test does
    // not depend on where the engine's frame counter begins.
    auto interval = engine.scheduler().Interval(0.05, [&] { ticks.push_back(engine.time().frameCount()); });
    const uint64_t start = engine.time().frameCount();
    for (int i = 0; i < 10; ++i)
        engine.Frame(0.02f);
    for (auto& t : ticks)
        t -= start;
    // Ticks fall due at multiples of the period and run in the first frame that reaches them. They
    // are not measured from the previous tick: counting 0.05 s on from 0.06 would give 0.11 and so
    // frame 6, not 5.
    EXPECT_EQ(ticks, (std::vector<uint64_t>{3, 5, 8, 10}));  // at 0.06, 0.10, 0.16, 0.20 s
    interval.Dispose();
    // One second would cover twenty more periods, so an interval that had survived Dispose would
    // show up clearly.
    engine.Frame(1.0f);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST(SchedulerInterval, LongFrameTicksOnceForEveryPeriodItCovers) {
    Engine engine;
    int ticks = 0;
    auto interval = engine.scheduler().Interval(0.05, [&] { ++ticks; });
    // 0.12 s passes the marks at 0.05 and 0.10 and leaves 0.02 over. That rest is kept, so the
    // next 0.03 s is enough to reach 0.15.
    engine.Frame(0.12f);
    EXPECT_EQ(ticks, 2);
    engine.Frame(0.03f);  // 0.15 in all
    EXPECT_EQ(ticks, 3);
}

TEST(SchedulerInterval, CallbackMayDisposeItsOwnInterval) {
    Engine engine;
    int ticks = 0;
    // Declared ahead of the assignment because the callback captures the handle by reference and
    // disposes it from within.
    Subscription interval;
    interval = engine.scheduler().Interval(0.01, [&] {
        ++ticks;
        interval.Dispose();
    });
    // This frame covers ten periods of 0.01 s. Disposal in the first tick must therefore also cut
    // off the other nine that are due in the same frame.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST(SchedulerObserve, ReportsEachChangeOnceAtTheNextFrame) {
    Engine engine;
    int value = 1;
    std::vector<int> seen;
    auto observe =
        engine.scheduler().ObserveEveryValueChanged([&] { return value; }, [&](int v) { seen.push_back(v); });
    engine.Frame(0.02f);
    EXPECT_TRUE(seen.empty());  // the value at subscription is not a change
    // The value is sampled once a frame, so the 2 is overwritten before anybody looks and only the
    // 3 is reported.
    value = 2;
    value = 3;
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    // Going back to the starting value counts as a change, since the comparison is with the last
    // sample, 3, and not with the value at subscription.
    value = 1;
    engine.Frame(0.02f);
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
}

TEST(SchedulerTimer, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Engine engine;
    LogCapture capture;
    bool other = false;
    // Set before the good timer, so the failure comes at a point where the other callback is still
    // to run.
    auto bad = engine.scheduler().Timer(0.0, [] { throw std::runtime_error("boom"); });
    auto good = engine.scheduler().Timer(0.0, [&] { other = true; });
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_TRUE(other);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(capture.lines().size(), 1u);  // a one-shot that threw is not retried
}

TEST(SchedulerTimer, TimerSetInsideACallbackStartsWithTheNextFrame) {
    Engine engine;
    bool inner = false;
    // Lives outside the callback, because a handle local to it would end the inner timer as soon
    // as the callback returned.
    Subscription innerTimer;
    auto outer = engine.scheduler().Timer(
        0.0, [&] { innerTimer = engine.scheduler().Timer(0.0, [&] { inner = true; }); });
    // The inner timer has no delay, so it would run in this very frame if the scheduler took up
    // timers added while it is working through them.
    engine.Frame(0.02f);
    EXPECT_FALSE(inner);
    engine.Frame(0.02f);
    EXPECT_TRUE(inner);
}

// --- routines -------------------------------------------------------------------------------

Routine Steps(std::vector<std::string>& log, int count) {
    // Start runs the body up to its first co_await, so this line is logged before Start returns.
    // The log is held by reference across every suspension and has to outlive the routine.
    log.push_back("routine start");
    for (int i = 1; i <= count; ++i) {
        co_await NextFrame{};
        log.push_back("routine " + std::to_string(i));
    }
}

TEST(SchedulerRoutine, ResumesAfterAllUpdatesAndBeforeTimersAndLateUpdates) {
    Engine engine;
    std::vector<std::string> log;
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    probe.log = &log;
    Subscription routine, timer;
    probe.onUpdate = [&] {
        if (routine.active())
            return;
        routine = engine.scheduler().Start(Steps(log, 2), &probe);
        timer = engine.scheduler().Timer(0.0, [&] { log.push_back("timer"); });
        // Stays the last statement: emptying the std::function destroys the closure that is
        // running, and its captures with it. It also makes sure that only the first Update starts
        // anything.
        probe.onUpdate = nullptr;
    };
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"update", "routine start", "late",  // runs at once up to co_await
                                        "update", "routine 1", "timer", "late",  // the next frame
                                        "update", "routine 2", "late",           //
                                        "update", "late"}));
    EXPECT_FALSE(routine.active());
}

Routine Waits(std::vector<uint64_t>& frames, Engine& engine) {
    co_await WaitForSeconds{0.05};
    frames.push_back(engine.time().frameCount());
    co_await WaitForFrames{3};
    frames.push_back(engine.time().frameCount());
    co_await WaitForSeconds{0.0};
    frames.push_back(engine.time().frameCount());
}

// Sets `done` once the wait is over. The flag is held by reference while the routine is suspended,
// so it must outlive it.
Routine WaitThenMark(double seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

// A wait started during a frame's Update counts from the next frame, as a timer does: that frame's
// time has passed before the wait began.
TEST(SchedulerRoutine, WaitForSecondsStartedMidFrameCountsFromTheNextFrame) {
    Engine engine;
    auto& probe = GameObject::Create("probe").AddComponent<Probe>();
    bool done = false;
    Subscription routine;
    probe.onUpdate = [&] {
        if (!routine.active() && !done)
            routine = engine.scheduler().Start(WaitThenMark(0.04, done));
    };
    // Starts the wait of 0.04 s during Update without counting this frame's 0.02. The next frame
    // brings it to 0.02 and the one after that to 0.04.
    engine.Frame(0.02f);
    probe.onUpdate = nullptr;
    engine.Frame(0.02f);
    EXPECT_FALSE(done);
    engine.Frame(0.02f);
    EXPECT_TRUE(done);
}

TEST(SchedulerRoutine, WaitsForScaledSecondsAndForFrames) {
    Engine engine;
    std::vector<uint64_t> frames;
    const uint64_t start = engine.time().frameCount();
    auto routine = engine.scheduler().Start(Waits(frames, engine));
    for (int i = 0; i < 10; ++i)
        engine.Frame(0.02f);
    for (auto& f : frames)
        f -= start;
    EXPECT_EQ(frames, (std::vector<uint64_t>{3, 6, 7}));
}

// Sets a flag when it is destroyed. As a local of a coroutine it lives in the coroutine's frame,
// so the flag shows when that frame is freed, even if the body never runs again.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

// Has no way to end by itself, so `destroyed` can only turn true when the suspended routine is
// torn down from outside.
Routine Forever(int& resumes, bool& destroyed) {
    Sentinel sentinel{&destroyed};
    for (;;) {
        co_await NextFrame{};
        ++resumes;
    }
}

TEST(SchedulerRoutine, StopsForGoodWhenItsOwnerIsDisabledOrDestroyed) {
    enum class End { Disable, Deactivate, Destroy, Dispose };
    for (End end : {End::Disable, End::Deactivate, End::Destroy, End::Dispose}) {
        SCOPED_TRACE(int(end));
        Engine engine;
        auto& probe = GameObject::Create("owner").AddComponent<Probe>();
        int resumes = 0;
        bool destroyed = false;
        // The second argument makes the probe the routine's owner. The routine then depends on the
        // owner being enabled and active as well as alive, which is more than AddTo is shown to
        // ask of a timer.
        auto routine = engine.scheduler().Start(Forever(resumes, destroyed), &probe);
        engine.Frame(0.02f);
        EXPECT_EQ(resumes, 1);
        // Three of the cases go through the owner or its object, and Dispose goes through the
        // handle. All four have to leave the same state behind.
        switch (end) {
            case End::Disable:
                probe.SetEnabled(false);
                break;
            case End::Deactivate:
                probe.gameObject().SetActive(false);
                break;
            case End::Destroy:
                Destroy(probe.gameObject());
                break;
            case End::Dispose:
                routine.Dispose();
                break;
        }
        engine.Frame(0.02f);
        engine.Frame(0.02f);
        EXPECT_EQ(resumes, 1);
        EXPECT_TRUE(destroyed);  // the routine's frame was torn down, locals included
        EXPECT_FALSE(routine.active());
        if (end == End::Disable) {
            probe.SetEnabled(true);  // re-enabling does not bring it back
            engine.Frame(0.02f);
            EXPECT_EQ(resumes, 1);
        }
    }
}

TEST(SchedulerRoutine, ShutdownTearsDownSuspendedRoutines) {
    // Both locals stand outside the inner scope because the routine's Sentinel writes through its
    // pointer while the engine is being destroyed.
    int resumes = 0;
    bool destroyed = false;
    {
        Engine engine;
        // Without Detach the handle, declared after the engine and so destroyed before it, would
        // stop the routine itself, and the engine's own clean-up would not be tested.
        auto routine = engine.scheduler().Start(Forever(resumes, destroyed)).Detach();
        engine.Frame(0.02f);
    }
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(destroyed);
}

TEST(SchedulerRoutine, DoesNotStartOnADisabledOwner) {
    Engine engine;
    auto& probe = GameObject::Create("owner").AddComponent<Probe>();
    probe.SetEnabled(false);
    LogCapture capture;
    std::vector<std::string> log;
    // Calling Steps only creates the coroutine; its body waits for Start. That is why a refused
    // start leaves the log empty, even though "routine start" comes before the first co_await. The
    // refusal itself is logged once.
    auto routine = engine.scheduler().Start(Steps(log, 1), &probe);
    EXPECT_FALSE(routine.active());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.lines().size(), 1u);
}

// Throws after the first wait, so the exception comes up while a frame is resuming the routine and
// not inside Start.
Routine Throws(bool& reached) {
    co_await NextFrame{};
    reached = true;
    throw std::runtime_error("routine broke");
}

TEST(SchedulerRoutine, ExceptionEndsTheRoutineAndIsLogged) {
    Engine engine;
    LogCapture capture;
    bool reached = false;
    auto routine = engine.scheduler().Start(Throws(reached));
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(routine.active());
    EXPECT_TRUE(capture.Contains("routine broke"));
}

// The co_return is what makes this function a coroutine, although it never suspends.
Routine Immediate(bool& ran) {
    ran = true;
    co_return;
}

TEST(SchedulerRoutine, RoutineWithoutAwaitRunsToTheEndAtOnce) {
    Engine engine;
    bool ran = false;
    auto routine = engine.scheduler().Start(Immediate(ran));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(routine.active());
}

// Starts a child in the middle of its own run and stores the handle with the caller. A local
// handle would stop the child when the parent ended.
Routine Spawner(Scheduler& scheduler, std::vector<std::string>& log, std::optional<Subscription>& child) {
    co_await NextFrame{};
    log.push_back("parent");
    child = scheduler.Start(Steps(log, 1));
    co_await NextFrame{};
    log.push_back("parent end");
}

TEST(SchedulerRoutine, RoutineStartedByARoutineResumesFromTheNextFrame) {
    Engine engine;
    std::vector<std::string> log;
    std::optional<Subscription> child;
    auto parent = engine.scheduler().Start(Spawner(engine.scheduler(), log, child));
    for (int i = 0; i < 4; ++i)
        engine.Frame(0.02f);
    // Frame 1 resumes the parent, and Start runs the child up to its co_await at once. The child
    // is not resumed again in that frame. Frame 2 resumes both, the parent first.
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "routine start", "parent end", "routine 1"}));
}

}  // namespace
}  // namespace engine
