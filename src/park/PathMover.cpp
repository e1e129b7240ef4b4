/*
 * Drives one agent in two ways: straight steps toward a temporary point, or a timed walk along a
 * whole path that the shared pass advances later in the frame. Step picks the target point and the
 * time scale; Walk then moves the transform and ends, through OnWalkReach, in the same virtual
 * OnReachPt that straight moves use. Both share nCurTargetPtIndex_, where -1 means there is
 * nothing left to follow, and the next step then switches moving off. ChangePath prepares a walk
 * but does not switch moving on; Move, Restart or MoveTmp does.
 */
#include "park/PathMover.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "park/BasePath.h"

namespace {

// Share of the remaining turn made in one step, per unit of speed: at speed 10 each step blends
// 0.06 of the way.
constexpr float kTurnRate = 0.006f;
// Rotations whose dot product rounds to one (under about 0.03 degrees apart) count as aligned: the
// turn toward the target stops there instead of creeping on by rounding errors.
constexpr float kAligned = 1.0f;

// Includes the leg from `start` to the first point, since the walk begins where the agent stands.
// A start at 0 with points at 3 and 7 on one axis gives 3 + 4 = 7.
float PathLength(const glm::vec3& start, const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    glm::vec3 from = start;
    for (const glm::vec3& p : points) {
        length += glm::distance(from, p);
        from = p;
    }
    return length;
}

}  // namespace

// Leaves the mover standing at index 0, so a Move(true) made before this runs is lost.
void PathMover::Awake() {
    owner = gameObject().GetComponent<IPathMoverOwner>();
    if (owner != nullptr)
        owner->SetPathMover(this);
    nCurTargetPtIndex_ = 0;
    Move(false);
}

void PathMover::OnDestroy() {
    // The pass keeps raw pointers to its movers, so this one must be out before it is gone.
    LeaveWalkPass();
}

void PathMover::LeaveWalkPass() {
    // The pass may have ended with its engine, and then there is no place to give up. Leaving
    // twice does no harm, as the pass ignores a mover that holds no place.
    if (auto pass = walkPass_.lock())
        pass->Leave(*this);
}

// Stepped by the walk pass, after every mover's own step: the speed is this frame's.
void PathMover::Walk() {
    // A halted mover keeps both its place in the pass and its elapsed time, so the walk goes on
    // from the same spot.
    if (!bMoving_ || !walk_.active())
        return;
    // A walk begun at speed 10 whose owner now has speed 20 has scale 2: a frame of 0.02 s counts
    // as 0.04 s.
    const double seconds = double(engine::Engine::Current().time().deltaTime()) * double(walkTimeScale_);
    walk_.Step(transform(), seconds, onWalkReach_);
    // Asked again after the step because a reach callback may have begun a new walk, which must
    // keep its place.
    if (!walk_.active())
        LeaveWalkPass();
}

float PathMover::CurProgress() const {
    // An empty path would otherwise divide by zero. With 4 points and index 2 the result is 0.5.
    if (path == nullptr || path->arrWayptInfo.empty())
        return 0.0f;
    return static_cast<float>(nCurTargetPtIndex_) / static_cast<float>(path->arrWayptInfo.size());
}

size_t PathMover::PathPointCount() const {
    return path == nullptr ? 0 : path->arrWayptInfo.size();
}

bool PathMover::IsLastPathPoint(const WayPointInfo& ptInfo) const {
    return path != nullptr && ptInfo.nIndex == static_cast<int32_t>(PathPointCount()) - 1;
}

void PathMover::Send(ePathMsgType msg, const std::any& param) const {
    if (owner != nullptr)
        owner->OnPathMsg(msg, param);
}

// The walk takes the path's length at the speed of this moment; later speed changes only change its
// time scale. A standing agent (speed 0) gets a walk at one unit a second.
void PathMover::ChangePath(BasePath* newPath) {
    nCurTargetPtIndex_ = 0;
    path = newPath;
    // Ending the old walk also stops a step of it that is still running up the call stack from
    // reporting more of its points.
    walk_.End();
    LeaveWalkPass();
    walkTimeScale_ = 1.0f;
    if (path == nullptr || path->Positions().empty())
        return;
    const float speed = owner != nullptr ? owner->Speed() : 0.0f;
    // Must not be zero: it divides the length here and the owner's speed in Step.
    fOrigSpeed = speed > 0.0f ? speed : 1.0f;
    // The walk keeps only views of the points and lengths, so the path must outlive it unchanged.
    // A length of 30 at speed 10 takes 3 seconds.
    walk_.Begin(path->Positions(), path->SegmentLengths(),
                PathLength(transform().position(), path->Positions()) / fOrigSpeed);
    auto pass = PathWalkPass::Of(engine::Engine::Current());
    pass->Join(*this);
    // Held weakly, because the engine's tween is what keeps the pass alive.
    walkPass_ = pass;
}

void PathMover::OnWalkReach(size_t k) {
    if (path == nullptr || k >= path->arrWayptInfo.size())
        return;
    // Stored before the report, so that the owner's answer can still replace it with another
    // target.
    curTargetPtInfo = path->arrWayptInfo[k];
    OnReachPt(curTargetPtInfo, true);
}

void PathMover::Restart() {
    nCurTargetPtIndex_ = 0;
    // Only a walk still active is rewound; one that has run out needs ChangePath to start again.
    walk_.Rewind(transform());
    Move(true);
}

void PathMover::MoveTmp(const WayPointInfo& pt, bool bContineWay) {
    curTargetPtInfo = pt;
    bMoveTmp = true;
    bContineWayWhenReachTmp = bContineWay;
    // Without continuing, arrival sets the index to -1 and the next step halts the mover. With it
    // the index stays, and following the path resumes where it was.
    if (!bContineWay)
        nCurTargetPtIndex_ = 0;
    Move(true);
}

void PathMover::Step() {
    if (!bMoving_)
        return;
    const float speed = owner->Speed();
    if (bMoveTmp) {
        StepStraight(speed);
    } else {
        // Reached with -1 one step after the path's end or a straight move that does not continue,
        // and also when the path was taken away.
        if (nCurTargetPtIndex_ < 0 || path == nullptr ||
            static_cast<size_t>(nCurTargetPtIndex_) >= path->arrWayptInfo.size()) {
            nCurTargetPtIndex_ = -1;
            Move(false);
            return;
        }
        curTargetPtInfo = path->arrWayptInfo[static_cast<size_t>(nCurTargetPtIndex_)];
        // The pass applies this later in the same frame. A speed of 15 against 10 at the start
        // gives 1.5, and a speed of 0 freezes the walk.
        walkTimeScale_ = speed / fOrigSpeed;
    }
    if (!Turns())
        return;
    engine::Transform& t = transform();
    const glm::quat rotation = t.rotation();
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    if (std::fabs(glm::dot(rotation, curTargetPtInfo.rot)) < kAligned)
        t.SetRotation(engine::Nlerp(rotation, curTargetPtInfo.rot, speed * kTurnRate));
}

// Straight moves advance by the fixed physics step, not the frame time.
void PathMover::StepStraight(float speed) {
    const float maxStep = speed * curTargetPtInfo.fSpeedRate * engine::Time::kFixedDeltaTime;
    engine::Transform& t = transform();
    const glm::vec3 target = curTargetPtInfo.pos;
    const glm::vec3 offset = target - t.position();
    const float distance = glm::length(offset);
    // Within one step of the target it lands exactly on it, which also avoids dividing by a zero
    // distance. With 5 units left and a step of 2, it moves 2/5 of the offset.
    const glm::vec3 now = distance <= maxStep ? target : t.position() + offset * (maxStep / distance);
    t.SetPosition(now);
    // At speed 50 the point counts as reached from under 3 units away, and the agent is not
    // snapped onto it; at exactly 40 the limit is still 0.1.
    const float tolerance = speed > kCoarseToleranceAboveSpeed ? kCoarseTolerance : kFineTolerance;
    if (glm::distance(now, target) < tolerance)
        OnReachPt(curTargetPtInfo, false);
}

void PathMover::OnReachPt(WayPointInfo /*ptInfo*/, bool bFromPath) {
    if (!bFromPath) {
        bMoveTmp = false;
        if (!bContineWayWhenReachTmp)
            nCurTargetPtIndex_ = -1;
        return;
    }
    // With 3 points, the first two reaches move the index to 1 and 2; the third finds 2 + 1 equal
    // to the count and ends the path.
    if (static_cast<size_t>(nCurTargetPtIndex_ + 1) == PathPointCount()) {
        Send(ePathMsgType::ReachEndOfPath);
        nCurTargetPtIndex_ = -1;
    } else {
        ++nCurTargetPtIndex_;
    }
}

void PathMover_Car::Step() {
    PathMover::Step();
    // The base step may just have halted the car, and then neither shift messages nor steering
    // follow.
    if (!bMoving())
        return;
    Send(curTargetPtInfo.bShift ? ePathMsgType::Car_Shift_Begin : ePathMsgType::Car_Shift_End);
    const bool steer = (curTargetPtInfo.wayPointType == eWayPointType::Car_Drive && curTargetPtInfo.nIndex == 0) ||
                       curTargetPtInfo.wayPointType == eWayPointType::Car_Idle;
    if (!steer)
        return;
    engine::Transform& t = transform();
    const glm::vec3 offset = curTargetPtInfo.pos - t.position();
    // A car exactly on the point has no direction to look in, and normalizing a zero vector would
    // give no valid rotation.
    if (glm::length2(offset) <= 0.0f)
        return;
    t.SetRotation(engine::Nlerp(t.rotation(), engine::LookRotation(glm::normalize(offset)),
                                owner->Speed() * 0.009f));
}

// The end of the loop counts only when it is reached along the loop: a straight move to a parking
// spot whose index happens to equal the loop's last index must not pay the round again.
void PathMover_Car::OnReachPt(WayPointInfo ptInfo, bool bFromPath) {
    // The base goes first because it may set the index to -1; done later, that would overwrite a
    // new move the owner starts in answer to the messages below.
    PathMover::OnReachPt(ptInfo, bFromPath);
    if (bFromPath && IsLastPathPoint(ptInfo))
        Send(ePathMsgType::Car_FindIdlePt);
    if (ptInfo.wayPointType == eWayPointType::Car_Idle) {
        // Steering covers only a share of the turn at each step, so the spot's exact rotation is
        // set on arrival.
        transform().SetRotation(ptInfo.rot);
        Send(ePathMsgType::Car_ReachIdlePt);
    }
    if (ptInfo.bAreaSpeedup)
        Send(ePathMsgType::Car_ReachSpeedupPt, path != nullptr ? path->AreaIndexOf(ptInfo.nIndex) : -1);
}

bool PathMover_Customer::Turns() const {
    return engine::Engine::Current().clipPosesShown();
}

void PathMover_Customer::OnReachPt(WayPointInfo ptInfo, bool bFromPath) {
    PathMover::OnReachPt(ptInfo, bFromPath);
    if (!bFromPath || !IsLastPathPoint(ptInfo))
        return;
    // The last point's type tells which path ended; other types add nothing to what the base
    // reports.
    if (ptInfo.wayPointType == eWayPointType::Customer_Leave)
        Send(ePathMsgType::Customer_LeaveEnd);
    else if (ptInfo.wayPointType == eWayPointType::Customer_Queue)
        Send(ePathMsgType::Customer_ReachQueueLastPt);
}
