#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "tween_matchers.h"

namespace engine {
namespace {

// Segments of 1, 3 and 6 units from the origin: 10 units in all.
const std::vector<glm::vec3> kPoints = {{1, 0, 0}, {1, 3, 0}, {1, 3, 6}};

class PathTweenTest : public testing::Test {
protected:
    // A linear path tween at 1 unit per second that records every report with the time it came.
    Tween Start(float duration = 10.0f) {
        return tweens.Path(transform, kPoints, duration)
            .SetEase(Ease::Linear)
            .OnWaypoint([this](int k) { reports.emplace_back(k, time); })
            .OnComplete([this] { reports.emplace_back(-1, time); });
    }
    void Steps(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            time += dt;
            tweens.Step(dt, dt);
        }
    }

    Engine engine;
    TweenService tweens;
    Transform& transform = GameObject::Create("car").transform();
    float time = 0.0f;
    std::vector<std::pair<int, float>> reports;  // (waypoint, time); -1 marks completion
};

TEST_F(PathTweenTest, MovesAtConstantSpeedOverUnequalSegments) {
    Start();
    const std::pair<float, glm::vec3> checkpoints[] = {
        {0.5f, {0.5f, 0, 0}}, {1.0f, {1, 0, 0}}, {2.5f, {1, 1.5f, 0}}, {7.0f, {1, 3, 3}}, {10.0f, {1, 3, 6}}};
    float at = 0.0f;
    for (const auto& [when, where] : checkpoints) {
        SCOPED_TRACE(when);
        Steps(int((when - at) / 0.5f + 0.5f), 0.5f);
        at = when;
        EXPECT_THAT(transform.position(), Near(where));
    }
}

TEST_F(PathTweenTest, ReportsEveryPointInOrderWithTheStartAsWaypointZero) {
    Start();
    Steps(21, 0.5f);
    // k >= 1: given point k - 1 was passed; the last one comes when the tween completes.
    const std::vector<std::pair<int, float>> expected = {
        {0, 0.5f}, {1, 1.0f}, {2, 4.0f}, {3, 10.0f}, {-1, 10.0f}};
    EXPECT_EQ(reports, expected);
}

TEST_F(PathTweenTest, OneFrameCrossingSeveralPointsReportsEachOfThem) {
    Start();
    Steps(1, 5.0f);
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{0, 5}, {1, 5}, {2, 5}}));
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 3, 1)));
    Steps(1, 100.0f);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports[3].first, 3);
    EXPECT_EQ(reports[4].first, -1);
}

TEST_F(PathTweenTest, EveryPointIsReportedOnceAtAnyFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.07f, 0.3f}) {
        SCOPED_TRACE(dt);
        reports.clear();
        transform.SetPosition(glm::vec3(0.0f));
        Start(10.0f / 7.0f);  // a duration no frame step divides
        Steps(200, dt);
        ASSERT_EQ(reports.size(), 5u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(reports[k].first, k);
        EXPECT_EQ(reports[4].first, -1);
        EXPECT_THAT(transform.position(), Near(kPoints.back()));
    }
}

TEST_F(PathTweenTest, TimeScaleChangedMidWaySpeedsUpTheRest) {
    Tween tween = Start();
    Steps(8, 0.5f);  // 4 units done
    tween.SetTimeScale(2.0f);
    Steps(1, 0.5f);
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 3, 1)));  // 5 units
    Steps(5, 0.5f);
    EXPECT_EQ(reports.back(), std::make_pair(-1, 7.0f));  // the last 6 units in 3 s instead of 6
}

TEST_F(PathTweenTest, PauseHoldsAndPlayGoesOnFromThere) {
    Tween tween = Start();
    Steps(5, 0.5f);
    tween.Pause();
    Steps(4, 0.5f);
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 1.5f, 0)));
    tween.Play();
    Steps(1, 0.5f);
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 2, 0)));
}

TEST_F(PathTweenTest, RestartGoesBackToTheStartAndReportsAgain) {
    transform.SetPosition({1, 0, -2});  // 2 units before the first point: 11 in all
    Tween tween =
        tweens.Path(transform, kPoints, 11.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnWaypoint([this](int k) {
            reports.emplace_back(k, time);
        });
    Steps(5, 0.5f);  // the delay, then 1.5 units
    EXPECT_EQ(reports.size(), 1u);
    tween.Restart();
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 0, -2)));
    reports.clear();
    Steps(1, 0.5f);  // inside the delay again
    EXPECT_TRUE(reports.empty());
    Steps(5, 0.5f);
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{0, 3.5f}, {1, 5.5f}}));
}

TEST_F(PathTweenTest, KillStopsMovingAndReporting) {
    Tween tween = Start();
    Steps(3, 0.5f);
    const glm::vec3 at = transform.position();
    tween.Kill();
    Steps(30, 0.5f);
    EXPECT_EQ(transform.position(), at);
    EXPECT_EQ(reports.size(), 2u);  // waypoints 0 and 1, no completion
    EXPECT_FALSE(tween.active());
}

TEST_F(PathTweenTest, StartsWhereTheTransformIsWhenTheTweenStarts) {
    Start(11.0f);
    transform.SetPosition({-1, 0, 0});  // moved after the tween was made, before its first step
    Steps(1, 1.0f);
    EXPECT_THAT(transform.position(), Near(glm::vec3(0, 0, 0)));
}

TEST_F(PathTweenTest, ForcedInitialisationGivesTheLengthFromTheCurrentPosition) {
    transform.SetPosition({-2, 0, 0});
    // How a mover sizes its tween for a speed: measure with a throw-away tween, then build the real one.
    Tween probe = tweens.Path(transform, kPoints, 1.0f);
    EXPECT_FLOAT_EQ(probe.PathLength(), 0.0f);  // not initialised yet
    probe.ForceInit();
    const float length = probe.PathLength();
    probe.Kill();
    EXPECT_FLOAT_EQ(length, 12.0f);
    EXPECT_EQ(transform.position(), glm::vec3(-2, 0, 0));  // measuring does not move anything

    const float speed = 4.0f;
    Tween real = tweens.Path(transform, kPoints, length / speed).SetEase(Ease::Linear).OnComplete([this] {
        reports.emplace_back(-1, time);
    });
    Steps(4, 0.5f);
    EXPECT_THAT(transform.position(), Near(glm::vec3(1, 3, 2)));  // 8 units in 2 s
    Steps(2, 0.5f);
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{-1, 3.0f}}));
}

TEST_F(PathTweenTest, CallbackMayReplaceTheTweenWhileItReports) {
    // As a walker that takes a new path when it reaches the end of the old one.
    Tween first, second;
    std::vector<int> secondReports;
    first = tweens.Path(transform, kPoints, 1.0f).SetEase(Ease::Linear).OnWaypoint([&](int k) {
        reports.emplace_back(k, time);
        if (k != 2)
            return;
        first.Kill();
        second = tweens.Path(transform, {{1, 10, 0}}, 1.0f).SetEase(Ease::Linear).OnWaypoint([&](int j) {
            secondReports.push_back(j);
        });
    });
    Steps(1, 0.5f);  // crosses waypoints 0, 1 and 2; the kill at 2 ends the first tween's reports
    EXPECT_EQ(reports.size(), 3u);
    const glm::vec3 handOver = transform.position();
    Steps(1, 0.5f);
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_THAT(transform.position(), Near(glm::mix(handOver, glm::vec3(1, 10, 0), 0.5f)));
    Steps(1, 0.5f);
    EXPECT_EQ(secondReports, (std::vector<int>{0, 1}));
}

TEST_F(PathTweenTest, DestroyedTransformKillsThePathTween) {
    Tween tween = Start();
    Steps(2, 0.5f);
    Destroy(transform.gameObject());
    Steps(1, 0.5f);
    EXPECT_FALSE(tween.active());
    engine.Frame(0.0f);
    Steps(5, 0.5f);
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace engine
