/*
 * Tests the random number generator and the frame clock. The generator tests check a seed's exact
 * output and the edges of integer and float ranges. The time tests drive the engine with Frame for
 * a chosen step or with Run for a paced loop, then read scaled, unscaled and real time. The finer
 * pacing checks use a fake clock that sleeping and simulated work move forward, which makes long
 * runs quick and repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "core_probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace enginetest {
namespace {

using engine::Random;

TEST(Random, SeedGivesAFixedSequence) {
    // xoshiro256** seeded through splitmix64; these values must never change (replays depend on them).
    Random random(42);
    EXPECT_EQ(random.NextU64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(random.NextU64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(random.NextU64(), 0xae17533239e499a1ull);

    // Pins how Range turns raw output into integers too, since a new mapping would change the
    // rolls even with the same raw sequence.
    Random dice(2024);
    std::vector<int32_t> rolls;
    for (int i = 0; i < 8; ++i)
        rolls.push_back(dice.Range(0, 100));
    EXPECT_EQ(rolls, (std::vector<int32_t>{5, 78, 7, 15, 77, 24, 39, 25}));
}

TEST(Random, ReseedingReplays) {
    Random random(9);
    const uint64_t first = random.NextU64();
    // A further draw moves the state on, so the match below can only come from the reseed.
    random.NextU64();
    random.Seed(9);
    EXPECT_EQ(random.NextU64(), first);
    EXPECT_EQ(random.seed(), 9u);
}

TEST(Random, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
    struct Case {
        int32_t lo, hi;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 4}, Case{7, 8}, Case{INT32_MIN, INT32_MIN + 3},
                         Case{INT32_MAX - 2, INT32_MAX}}) {
        Random random(1);
        std::set<int32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = random.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // The interval is half open, so -3 to 4 holds 7 values. Subtracting in 64 bits keeps the
        // width from overflowing for wide cases.
        EXPECT_EQ(seen.size(), static_cast<size_t>(int64_t(c.hi) - c.lo)) << c.lo << ".." << c.hi;
    }
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(random.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width here is 4294967295, so a signed 32-bit subtraction would overflow. No int32_t
        // lies below INT32_MIN, which leaves only the upper bound to check.
        const int32_t v = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(3);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(7.2f, 8.2f);
        ASSERT_GE(v, 7.2f);
        ASSERT_LE(v, 8.2f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // Swapped float bounds still give a value between them, whereas the integer overload returns
    // its first argument.
    const float reversed = random.Range(3.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 3.0f);
}

TEST(Time, FramesAdvanceScaledAndUnscaledTimeAndTheVirtualClock) {
    engine::Engine engine(TestConfig());
    engine::Time& time = engine.time();
    EXPECT_EQ(time.frameCount(), 0u);
    engine.Frame(0.5f);
    time.SetTimeScale(2.0f);
    engine.Frame(0.25f);
    EXPECT_EQ(time.frameCount(), 2u);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.5f);
    // Unscaled time is 0.5 + 0.25 = 0.75, while scaled time is 0.5 * 1 + 0.25 * 2 = 1.0.
    EXPECT_DOUBLE_EQ(time.unscaledTime(), 0.75);
    EXPECT_DOUBLE_EQ(time.time(), 1.0);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup(), 0.75) << "the virtual clock moves with the frames only";
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
    time.SetTimeScale(0.0f);
    engine.Frame(1.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup(), 1.75);
}

TEST(Time, TheSmoothedStepFollowsTheFrameStepWithoutItsJumps) {
    engine::Engine engine(TestConfig());
    engine::Time& time = engine.time();
    engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(time.smoothDeltaTime(), 1.0f / 60.0f) << "the first frame is its own average";
    engine.Frame(0.25f);  // one slow frame
    EXPECT_GT(time.smoothDeltaTime(), 1.0f / 60.0f);
    EXPECT_LT(time.smoothDeltaTime(), 0.1f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(time.smoothDeltaTime(), 1.0f / 60.0f, 1e-4f);
    time.SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(time.smoothDeltaTime(), 0.0f, 1e-4f) << "it follows the scaled step";
}

TEST(Time, RunUsesSixtiethsOfASecondUntilQuit) {
    std::vector<std::string> log;  // outlives the engine, which logs the teardown
    engine::Engine engine(TestConfig());
    engine.Run(30);
    EXPECT_EQ(engine.time().frameCount(), 30u);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 0.5, 1e-6);

    auto& probe = engine::GameObject::Create("Quitter").AddComponent<Probe>("q", log);
    probe.recordUpdates = false;
    int updates = 0;
    probe.onUpdate = [&] {
        if (++updates == 3)
            engine.Quit();
    };
    // No frame limit: the probe's third update asks to quit, and the loop ends after that frame.
    engine.Run();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(log.back(), "q.Quit") << "a run stopped by Quit tells the components";
}

TEST(Time, RunWithTheRealClockPacesFramesToTheTargetRate) {
    engine::EngineConfig config = TestConfig();
    config.virtualClock = false;
    engine::Engine engine(config);
    engine.SetTargetFrameRate(200);
    engine.Run(4);
    EXPECT_EQ(engine.time().frameCount(), 4u);
    // Four frames hold at least three full 5 ms waits, less 1 ms of slack, so 14 ms. No upper
    // limit is set because a busy machine may take longer.
    EXPECT_GE(engine.time().realtimeSinceStartup(), 3 * 0.005 - 1e-3) << "paced at 5 ms a frame";
    EXPECT_GT(engine.time().unscaledTime(), 0.0);
    EXPECT_LE(engine.time().unscaledDeltaTime(), 1.0f / 3.0f);
}

// A clock that moves only when the loop sleeps or a frame "works".
class FakeClock final : public engine::Clock {
public:
    double Elapsed() const override { return now; }
    void Sleep(double seconds) override { now += seconds; }
    // Public so that tests can add time directly, as work or as a stall.
    double now = 0.0;
};

// Each frame works `work` seconds; the loop is driven one frame per Run call, as the game does.
struct PacedRun {
    double frames;
    double gameSeconds;
    double realSeconds;
};
// The engine gets the same clock through the config, so work added in onUpdate counts as frame
// time. Both start values are read after the first frame, which keeps start-up out of the measured
// differences.
PacedRun RunPaced(double work, int frames) {
    std::vector<std::string> log;  // outlives the engine, which logs the teardown
    auto clock = std::make_shared<FakeClock>();
    engine::EngineConfig config = TestConfig();
    config.virtualClock = false;
    config.realClock = clock;
    engine::Engine engine(config);
    auto& probe = engine::GameObject::Create("Worker").AddComponent<Probe>("w", log);
    probe.recordUpdates = false;
    probe.onUpdate = [&] { clock->now += work; };
    engine.Run(1);  // the worker starts
    const double realStart = clock->now;
    const double gameStart = engine.time().unscaledTime();
    for (int i = 0; i < frames; ++i)
        engine.Run(1);
    return {static_cast<double>(frames), engine.time().unscaledTime() - gameStart, clock->now - realStart};
}

TEST(Time, PacedFramesKeepTheGameClockOnRealTime) {
    struct Case {
        double work;
        double fps;
    };
    // No target rate is set, so the loop paces at 60. 11 ms of work fits in 16.7 ms and the rest
    // is slept; 30 ms does not fit, so the rate drops to 1 / 0.030 = 33.3.
    for (const Case& c : {Case{0.011, 60.0}, Case{0.030, 1.0 / 0.030}}) {
        const PacedRun run = RunPaced(c.work, 600);
        EXPECT_NEAR(run.frames / run.realSeconds, c.fps, 0.01) << c.work << " s of work a frame";
        // Over 600 frames, 10 s or 18 s, the two clocks may differ by 1 ms in total, so even a
        // tiny steady error per frame would show.
        EXPECT_NEAR(run.gameSeconds, run.realSeconds, 1e-3) << c.work << " s of work a frame";
    }
}

TEST(Time, AStallMovesTheGameClockByAtMostAThirdOfASecond) {
    auto clock = std::make_shared<FakeClock>();
    engine::EngineConfig config = TestConfig();
    config.virtualClock = false;
    config.realClock = clock;
    engine::Engine engine(config);
    engine.Run(1);
    clock->now += 5.0;
    engine.Run(1);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 3.0f);
    // The next step is a normal 1/60 s: the time lost to the stall is dropped, not made up with
    // rushed frames.
    engine.Run(1);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.0f / 60.0f, 1e-6) << "the pace goes on from the stall";
}

TEST(Time, RealClockCountsUpwards) {
    engine::RealClock clock;
    const double a = clock.Elapsed();
    const double b = clock.Elapsed();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
    EXPECT_LT(b, 5.0);
}

}  // namespace
}  // namespace enginetest
