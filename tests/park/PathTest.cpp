/*
 * Checks how BasePath turns authored way points into the list that movers follow. Build makes the
 * point objects from plain records, adds the path and activates it, after which arrWayptInfo can
 * be read without running a frame. The tests then compare counts, indices, positions, rotations
 * and flags, above all for the points generated on curved segments.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "park/BasePath.h"
#include "park/WayPoint.h"

namespace {

// The tests fill this by position, so the order of the fields matters. The defaults describe an
// unturned point reached in a straight line; glm::quat takes w first, which makes (1, 0, 0, 0) the
// identity.
struct Authored {
    glm::vec3 pos;
    bool bUseCurve = false;
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    int32_t curveResolution = 6;
    bool bAreaSpeedup = false;
};

class PathTest : public ::testing::Test {
protected:
    PathTest() { engine.scenes().CreateScene("Paths"); }

    // A path object whose authored points are created (with their components) before the path is.
    BasePath& Build(const std::vector<Authored>& points) {
        engine::GameObject& root = engine::GameObject::Create("Path");
        root.SetActive(false);
        for (const Authored& a : points) {
            engine::GameObject& child = engine::GameObject::Create("p", &root);
            child.transform().SetPosition(a.pos);
            child.transform().SetLocalRotation(a.rot);
            WayPoint& w = child.AddComponent<WayPoint>();
            w.bUseCurve = a.bUseCurve;
            w.curveResolution = a.curveResolution;
            w.curveDirection = glm::vec3(0, 0, 1);
            w.info.wayPointType = eWayPointType::Car_Drive;
            // Shift and speed rate are set on every point so that a test can see them carried over
            // to the generated ones.
            w.info.bShift = true;
            w.info.fSpeedRate = 0.5f;
            w.info.bAreaSpeedup = a.bAreaSpeedup;
        }
        BasePath& path = root.AddComponent<BasePath>();
        root.SetActive(true);
        return path;
    }

    engine::Engine engine;
};

TEST_F(PathTest, PointCountsAndIndices) {
    struct Case {
        const char* name;
        std::vector<Authored> points;
        size_t expected;
    };
    // A curve belongs to the segment that ends at the point with the flag, and adds five points
    // before it: two authored points give 2 + 5 = 7, and four with two curves give 4 + 10 = 14.
    // The resolution stored in the point has no influence, as the case with 10 shows.
    const std::vector<Case> cases{
        {"no points", {}, 0},
        {"one point", {{{1, 0, 0}}}, 1},
        {"straight segment", {{{0, 0, 0}}, {{10, 0, 0}}}, 2},
        {"curved segment", {{{0, 0, 0}}, {{10, 0, 0}, true}}, 7},
        {"authored resolution 10 is ignored", {{{0, 0, 0}}, {{10, 0, 0}, true, {1, 0, 0, 0}, 10}}, 7},
        {"curve, straight, curve", {{{0, 0, 0}}, {{10, 0, 0}, true}, {{10, 0, 10}}, {{0, 0, 10}, true}}, 14},
    };
    for (const Case& c : cases) {
        BasePath& path = Build(c.points);
        ASSERT_EQ(path.arrWayptInfo.size(), c.expected) << c.name;
        for (size_t k = 0; k < path.arrWayptInfo.size(); ++k)
            EXPECT_EQ(path.arrWayptInfo[k].nIndex, static_cast<int32_t>(k)) << c.name;
    }
}

TEST_F(PathTest, CurvedSegmentGivesFivePointsOnTheQuadraticCurve) {
    BasePath& path = Build({{{0, 0, 0}}, {{10, 0, 0}, true}});
    const glm::vec3 control(5, 0, 1);  // midpoint plus the direction (0, 0, 1) times height 1
    // The generated points lie at sixths of the curve. For j = 3 that is the middle: half the
    // control point plus a quarter of each end, (5, 0, 0.5).
    for (int j = 1; j <= 5; ++j) {
        const WayPointInfo& p = path.arrWayptInfo[static_cast<size_t>(j)];
        const glm::vec3 expected = BasePath::GetBezierPoint(j / 6.0f, {0, 0, 0}, control, {10, 0, 0});
        EXPECT_LT(glm::distance(p.pos, expected), 1e-4f) << j;
        EXPECT_EQ(p.wayPointType, eWayPointType::BezierPoint);
        EXPECT_TRUE(p.bShift);
        EXPECT_FALSE(p.bAreaSpeedup);
        EXPECT_FLOAT_EQ(p.fSpeedRate, 0.5f);
    }
    // The authored end point follows its generated points and keeps its own type and place.
    EXPECT_EQ(path.arrWayptInfo[6].wayPointType, eWayPointType::Car_Drive);
    EXPECT_EQ(path.arrWayptInfo[6].pos, glm::vec3(10, 0, 0));
}

TEST_F(PathTest, GeneratedPointsNeverTriggerSpeedUpAreas) {
    // The list is point 0, generated 1 to 5, authored 6, generated 7 to 11, authored 12. A
    // generated point with the flag would make a car report the same area several times.
    BasePath& path = Build({{{0, 0, 0}}, {{10, 0, 0}, true, {1, 0, 0, 0}, 6, true}, {{20, 0, 0}, true, {1, 0, 0, 0}, 6, true}});
    std::vector<int32_t> triggers;
    for (const WayPointInfo& p : path.arrWayptInfo)
        if (p.bAreaSpeedup)
            triggers.push_back(p.nIndex);
    EXPECT_EQ(triggers, (std::vector<int32_t>{6, 12}));
    // Index 12 is the second trigger, so its area number is 1. A point that is no trigger gives
    // -1.
    EXPECT_EQ(path.AreaIndexOf(12), 1);
    EXPECT_EQ(path.AreaIndexOf(7), -1);
}

TEST_F(PathTest, ControlPointAlongTheRightAxisWithoutCustomDirection) {
    engine::GameObject& root = engine::GameObject::Create("Path");
    root.SetActive(false);
    engine::GameObject& a = engine::GameObject::Create("a", &root);
    a.AddComponent<WayPoint>().bUseCurve = false;
    engine::GameObject& b = engine::GameObject::Create("b", &root);
    b.transform().SetPosition({0, 0, 10});
    // Here bUseCurve keeps its default, and index 3 below exists only because that default is a
    // curve.
    WayPoint& w = b.AddComponent<WayPoint>();
    w.bUseCustomCurveDirection = false;
    w.curveDirection = glm::vec3(0, 5, 0);  // replaced by the right axis, (1, 0, 0)
    BasePath& path = root.AddComponent<BasePath>();
    root.SetActive(true);
    // The midpoint (0, 0, 5) plus the right axis gives the control point (1, 0, 5); index 3 is the
    // middle of the curve.
    const glm::vec3 expected = BasePath::GetBezierPoint(0.5f, {0, 0, 0}, {1, 0, 5}, {0, 0, 10});
    EXPECT_LT(glm::distance(path.arrWayptInfo[3].pos, expected), 1e-4f);
}

TEST_F(PathTest, ZeroRotationGivesIdentityOnBothNeighbouringSegments) {
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    // The neighbours are turned so that an identity result cannot come from them. It has to come
    // from the all-zero rotation in the middle, which is no valid orientation and touches both
    // segments.
    BasePath& path = Build({{{0, 0, 0}, false, turned},
                            {{10, 0, 0}, true, glm::quat(0, 0, 0, 0)},
                            {{20, 0, 0}, true, turned}});
    ASSERT_EQ(path.arrWayptInfo.size(), 13u);
    // The first and last generated points of each segment; index 6 between them is the authored
    // point itself.
    for (size_t k : {1u, 5u, 7u, 11u})
        EXPECT_EQ(path.arrWayptInfo[k].rot, glm::quat(1, 0, 0, 0)) << k;
}

TEST_F(PathTest, RenamesItsPointsForDebugging) {
    BasePath& path = Build({{{0, 0, 0}}, {{10, 0, 0}, false, {1, 0, 0, 0}, 6, true}});
    EXPECT_EQ(path.gameObject().GetChild(0)->name(), "0");
    EXPECT_EQ(path.gameObject().GetChild(1)->name(), "1_SpeedArea");
}

}  // namespace
