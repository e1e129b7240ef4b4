#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "park/BasePath.h"
#include "park/PathMover.h"
#include "park/WayPoint.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An agent with a speed set by the test that writes down every message except the per-frame shifts.
class StubOwner : public engine::Component, public IPathMoverOwner {
public:
    // In units per second. Tests change it in mid-movement to see whether the mover notices
    // without being told.
    float speed = 10.0f;
    std::vector<ePathMsgType> messages;
    std::vector<int32_t> areaIndices;

    void OnPathMsg(ePathMsgType msg, const std::any& param) override {
        if (msg == ePathMsgType::Car_Shift_Begin || msg == ePathMsgType::Car_Shift_End)
            return;
        messages.push_back(msg);
        // any_cast throws when the message carries another type, so a changed parameter type shows
        // up as a failed test.
        if (msg == ePathMsgType::Car_ReachSpeedupPt)
            areaIndices.push_back(std::any_cast<int32_t>(param));
    }
    float Speed() const override { return speed; }
    PathMover* pathMover() const override { return mover_; }
    void SetPathMover(PathMover* mover) override { mover_ = mover; }

private:
    PathMover* mover_ = nullptr;
};

class PathMoverTest : public ::testing::Test {
protected:
    PathMoverTest() { engine.scenes().CreateScene("Movers"); }

    // A straight path through the points; `last` is the type of the last one.
    BasePath& Path(const std::vector<glm::vec3>& points, eWayPointType last = eWayPointType::Car_Drive,
                   const std::vector<size_t>& areas = {}) {
        engine::GameObject& root = engine::GameObject::Create("Path");
        // The root stays inactive until the points and the path component are there, so that the
        // path does not come to life with some of its points missing.
        root.SetActive(false);
        for (size_t i = 0; i < points.size(); ++i) {
            engine::GameObject& child = engine::GameObject::Create("p", &root);
            child.transform().SetPosition(points[i]);
            WayPoint& w = child.AddComponent<WayPoint>();
            w.bUseCurve = false;
            w.info.wayPointType = i + 1 == points.size() ? last : eWayPointType::Car_Drive;
            w.info.bAreaSpeedup = std::find(areas.begin(), areas.end(), i) != areas.end();
        }
        BasePath& path = root.AddComponent<BasePath>();
        root.SetActive(true);
        return path;
    }

    template <class Mover>
    Mover& Agent() {
        engine::GameObject& object = engine::GameObject::Create("Agent");
        // The owner goes on the object before the mover, so the mover can find it from the start.
        // The pointer always means the latest agent; a test that makes several must destroy the
        // old one before calling Agent again.
        owner = &object.AddComponent<StubOwner>();
        return object.AddComponent<Mover>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    glm::vec3 Position() const { return owner->transform().position(); }

    engine::Engine engine;
    StubOwner* owner = nullptr;
};

TEST_F(PathMoverTest, FollowsThePathAtItsSpeedAndReportsTheEnd) {
    BasePath& path = Path({{10, 0, 0}, {20, 0, 0}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    mover.ChangePath(&path);
    mover.Restart();
    Frames(60);  // 1 s at 10 units/s
    EXPECT_NEAR(Position().x, 10.0f, 0.2f);
    EXPECT_FLOAT_EQ(mover.CurProgress(), 0.5f);
    // The path is 20 units long, 2 s or 120 frames. Frame 121 leaves one to spare for rounding,
    // and both end messages must have come by then, in this order.
    Frames(61);
    EXPECT_EQ(owner->messages, (std::vector{ePathMsgType::ReachEndOfPath, ePathMsgType::Car_FindIdlePt}));
    Frames(1);
    EXPECT_FALSE(mover.bMoving());
    // After the end, progress is negative, which tells a finished path from one that has just been
    // started.
    EXPECT_LT(mover.CurProgress(), 0.0f);
}

TEST_F(PathMoverTest, ASecondRoundWalksThePathAgain) {
    BasePath& path = Path({{10, 0, 0}, {10, 0, 10}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    for (int round = 0; round < 2; ++round) {
        owner->transform().SetPosition({0, 0, 0});
        owner->messages.clear();
        mover.ChangePath(&path);
        mover.Restart();
        Frames(60);
        EXPECT_NEAR(Position().x, 10.0f, 0.5f) << round;
        EXPECT_TRUE(owner->messages.empty()) << round;
        Frames(100);
        EXPECT_EQ(owner->messages.size(), 2u) << round;
    }
}

TEST_F(PathMoverTest, SpeedChangeMidPathAppliesToTheRestOfThePath) {
    BasePath& path = Path({{10, 0, 0}, {30, 0, 0}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    mover.ChangePath(&path);
    mover.Restart();
    Frames(60);
    owner->speed = 20.0f;
    Frames(61);  // the remaining 20 units take 1 s instead of 2
    EXPECT_NEAR(Position().x, 30.0f, 0.01f);
    EXPECT_EQ(owner->messages.front(), ePathMsgType::ReachEndOfPath);
}

TEST_F(PathMoverTest, ZeroSpeedAtChangePathStandsStillAndMovesOnceItHasSpeed) {
    BasePath& path = Path({{10, 0, 0}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    // A duration worked out as length over speed has no finite value here. The mover must wait
    // without storing such a value, or it could not set off when a speed arrives; hence the check
    // of fOrigSpeed at the end.
    owner->speed = 0.0f;
    mover.ChangePath(&path);
    mover.Restart();
    Frames(30);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    owner->speed = 10.0f;
    Frames(61);
    EXPECT_NEAR(Position().x, 10.0f, 0.01f);
    EXPECT_TRUE(std::isfinite(mover.fOrigSpeed));
}

TEST_F(PathMoverTest, StraightMoveStepsByTheFixedStepAndReachesWithinItsTolerance) {
    struct Case {
        float speed;
        float perFrame;
        float tolerance;
    };
    // The step is 0.02 s of travel per frame, whatever the frame's length: 10 * 0.02 = 0.2, not 10
    // / 60 = 0.167. The faster agent covers 1.0 per frame and may stop up to 3 units short, while
    // the slower one must come within 0.1.
    for (const Case& c : {Case{10.0f, 0.2f, 0.1f}, Case{50.0f, 1.0f, 3.0f}}) {
        PathMover_Customer& mover = Agent<PathMover_Customer>();
        owner->speed = c.speed;
        WayPointInfo target;
        target.pos = {5, 0, 0};
        target.wayPointType = eWayPointType::Customer_Station;
        mover.MoveTmp(target, false);
        Frames(1);
        EXPECT_NEAR(Position().x, c.perFrame, 1e-4f) << c.speed;
        int frames = 1;
        // The limit of 1000 frames ends the loop for a mover that never arrives.
        while (mover.bMoveTmp && frames < 1000) {
            Frames(1);
            ++frames;
        }
        // Together these two checks say that the mover stops at the first step inside the
        // tolerance: the distance left is below it, but by no more than one step.
        EXPECT_NEAR(5.0f - Position().x, c.tolerance, c.perFrame) << c.speed;
        EXPECT_LT(5.0f - Position().x, c.tolerance) << c.speed;
        EXPECT_TRUE(owner->messages.empty()) << "a straight move ends without a message";
        Frames(1);
        EXPECT_FALSE(mover.bMoving());
        engine::Destroy(owner->gameObject());
    }
}

TEST_F(PathMoverTest, CarReportsSpeedUpAreasByTheirOrderOnTheLoop) {
    BasePath& path = Path({{5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}, {25, 0, 0}}, eWayPointType::Car_Drive, {0, 2, 3});
    PathMover_Car& mover = Agent<PathMover_Car>();
    owner->speed = 30.0f;
    mover.ChangePath(&path);
    mover.Restart();
    Frames(120);
    // The parameter counts speed-up points along the loop and is not their point index: points 0,
    // 2 and 3 are reported as 0, 1 and 2.
    EXPECT_EQ(owner->areaIndices, (std::vector<int32_t>{0, 1, 2}));
}

// A parking spot whose record carries the loop's last index must not count as the end of the loop.
TEST_F(PathMoverTest, StraightMoveToASpotWithTheLoopsLastIndexDoesNotPayAgain) {
    BasePath& path = Path({{2, 0, 0}, {4, 0, 0}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    mover.ChangePath(&path);
    mover.Restart();
    Frames(60);
    // The loop is 4 units long and finished after 0.4 s, so its end messages are in the list by
    // now. They are dropped to leave just those of the straight move.
    owner->messages.clear();
    WayPointInfo spot;
    spot.wayPointType = eWayPointType::Car_Idle;
    spot.pos = {4, 0, 3};
    // The two-point loop ends at index 1 too, so only the type of the point tells the two apart.
    spot.nIndex = 1;
    mover.MoveTmp(spot, false);
    Frames(60);
    EXPECT_EQ(owner->messages, (std::vector{ePathMsgType::Car_ReachIdlePt}));
}

TEST_F(PathMoverTest, CustomerMessagesOnlyAtTheEndsOfQueueAndLeavePaths) {
    struct Case {
        eWayPointType last;
        std::vector<ePathMsgType> expected;
    };
    // The type of the last point decides on the second message. A path ending in a station point
    // gives the general end message alone.
    const std::vector<Case> cases{
        {eWayPointType::Customer_Queue, {ePathMsgType::ReachEndOfPath, ePathMsgType::Customer_ReachQueueLastPt}},
        {eWayPointType::Customer_Leave, {ePathMsgType::ReachEndOfPath, ePathMsgType::Customer_LeaveEnd}},
        {eWayPointType::Customer_Station, {ePathMsgType::ReachEndOfPath}},
    };
    for (const Case& c : cases) {
        BasePath& path = Path({{1, 0, 0}, {2, 0, 0}}, c.last);
        PathMover_Customer& mover = Agent<PathMover_Customer>();
        mover.ChangePath(&path);
        mover.Move(true);
        Frames(30);
        EXPECT_EQ(owner->messages, c.expected) << static_cast<int>(c.last);
        // The next case gets a fresh agent with an empty message list, and this one stops taking
        // part in the frames.
        engine::Destroy(owner->gameObject());
    }
}

// A mover whose object is hidden keeps still even when it is told to move, and goes on when shown.
TEST_F(PathMoverTest, DisabledMoverKeepsStillUntilShown) {
    BasePath& path = Path({{10, 0, 0}});
    PathMover_Car& mover = Agent<PathMover_Car>();
    mover.ChangePath(&path);
    mover.Restart();
    Frames(30);
    const glm::vec3 before = Position();
    owner->gameObject().SetActive(false);
    mover.Move(true);
    Frames(30);
    EXPECT_EQ(Position(), before);
    owner->gameObject().SetActive(true);
    Frames(30);
    EXPECT_GT(Position().x, before.x + 4.0f);
}

// Walks are stepped by one pass: a mover destroyed halfway leaves it, the others walk on, and a new
// path puts a mover at the end of the order without a second place.
TEST_F(PathMoverTest, MoversLeaveTheWalkPassWhenDestroyedOrGivenANewPath) {
    BasePath& path = Path({{10, 0, 0}});
    PathMover_Car& gone = Agent<PathMover_Car>();
    StubOwner* goneOwner = owner;
    PathMover_Car& mover = Agent<PathMover_Car>();
    for (PathMover* m : {static_cast<PathMover*>(&gone), static_cast<PathMover*>(&mover)}) {
        m->ChangePath(&path);
        m->Restart();
    }
    Frames(30);
    engine::Destroy(goneOwner->gameObject());
    mover.ChangePath(&path);
    mover.Restart();
    Frames(61);
    EXPECT_NEAR(Position().x, 10.0f, 0.01f);
    EXPECT_EQ(owner->messages, (std::vector{ePathMsgType::ReachEndOfPath, ePathMsgType::Car_FindIdlePt}))
        << "the end is reported once";
}

TEST_F(PathMoverTest, ProgressBeforeAnyPathIsZero) {
    PathMover_Car& mover = Agent<PathMover_Car>();
    // With no path set there is still a defined answer: zero, unlike the negative value after a
    // finished path.
    EXPECT_EQ(mover.CurProgress(), 0.0f);
    EXPECT_EQ(mover.nCurTargetPtIndex(), 0);
    EXPECT_FALSE(mover.bMoving());
}

}  // namespace
