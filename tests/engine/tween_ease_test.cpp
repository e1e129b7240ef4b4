#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Polyline.h"

namespace engine {
namespace {

// The service tests define another struct of this name in the same namespace; the unnamed
// namespace keeps the two apart.
struct EaseCase {
    Ease ease;
    float quarter;  // the value at t = 0.25
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithItsShape) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f},       // the straight line
        {Ease::OutQuad, 0.4375f},    // fast, then slowing
        {Ease::InCubic, 0.015625f},  // slow, then accelerating
        {Ease::OutBack, 0.8174f},    // fast start, far past the straight line
        {Ease::InBack, -0.0641f},    // pulls back below the start first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        // Looser than the checks at the ends, because some expected values are rounded to four
        // decimals.
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-3f);
    }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(Polyline, WalksUnequalSegmentsByDistance) {
    Polyline line;
    const glm::vec3 points[] = {{3, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    // The start is put before the given points, which makes four points and segments of 3, 4 and
    // 12 units.
    line.Assign({0, 0, 0}, points);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_FLOAT_EQ(line.length(), 19.0f);
    EXPECT_FLOAT_EQ(line.distanceTo(2), 7.0f);
    size_t hint = 0;
    EXPECT_EQ(line.PointAt(1.5f, hint), glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(line.PointAt(5.0f, hint), glm::vec3(3, 2, 0));
    // 13 units are 7 to the third point plus 6 of the last 12, so z is 6.
    EXPECT_EQ(line.PointAt(13.0f, hint), glm::vec3(3, 4, 6));
    EXPECT_EQ(line.PointAt(1.0f, hint), glm::vec3(1, 0, 0));  // walking back works too
    // Distances outside the line are held at its ends.
    EXPECT_EQ(line.PointAt(-1.0f, hint), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.PointAt(50.0f, hint), glm::vec3(3, 4, 12));
}

TEST(Polyline, RepeatedPointsMakeEmptySegments) {
    Polyline line;
    // The first and last segments have no length, so dividing by it would give NaN, which fails
    // every comparison below.
    const glm::vec3 points[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}};
    line.Assign({0, 0, 0}, points);
    EXPECT_FLOAT_EQ(line.length(), 2.0f);
    size_t hint = 0;
    EXPECT_EQ(line.PointAt(1.0f, hint), glm::vec3(1, 0, 0));
    EXPECT_EQ(line.PointAt(2.0f, hint), glm::vec3(2, 0, 0));
}

// Lengths measured once give the very distances a line measured from scratch has, from any start;
// lengths of other points are not taken.
TEST(Polyline, MeasuredLengthsGiveTheSameDistances) {
    const glm::vec3 points[] = {{0.1f, 0, 0}, {2.3f, 0.7f, 0}, {2.3f, 5.9f, 1.3f}, {-4.1f, 0.2f, 3.3f}};
    const std::vector<double> lengths = Polyline::SegmentLengths(points);
    ASSERT_EQ(lengths.size(), 3u);
    for (const glm::vec3 start : {glm::vec3(0.0f), glm::vec3(-7.7f, 1.1f, 0.3f)}) {
        Polyline measured, fresh, wrong;
        measured.Assign(start, points, lengths);
        fresh.Assign(start, points);
        wrong.Assign(start, points, std::vector<double>{1.0});
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(measured.distanceTo(i), fresh.distanceTo(i)) << i;
            EXPECT_EQ(wrong.distanceTo(i), fresh.distanceTo(i)) << i;
        }
    }
}

}  // namespace
}  // namespace engine
