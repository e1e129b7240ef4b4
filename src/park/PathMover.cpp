#include "park/PathMover.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "park/BasePath.h"

namespace {

constexpr float kTurnRate = 0.006f;
// Rotations whose dot product rounds to one (under about 0.03 degrees apart) count as aligned: the
// turn toward the target stops there instead of creeping on by rounding errors.
constexpr float kAligned = 1.0f;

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

void PathMover::Awake() {
    owner = gameObject().GetComponent<IPathMoverOwner>();
    if (owner != nullptr)
        owner->SetPathMover(this);
    nCurTargetPtIndex_ = 0;
    Move(false);
}

void PathMover::OnEnable() {
    SetTweenPlaying(bMoving_);
}

void PathMover::OnDisable() {
    SetTweenPlaying(false);
}

// Agents ask for the same state every frame (a waiting passenger stops each frame): the tween is
// only told when its state changes.
void PathMover::SetTweenPlaying(bool playing) {
    if (playing == tweenPlaying_ || !tweenPath.active())
        return;
    tweenPlaying_ = playing;
    if (playing)
        tweenPath.Play();
    else
        tweenPath.Pause();
}

float PathMover::CurProgress() const {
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

// The duration is the path's length at the speed of this moment; later speed changes only change
// the tween's time scale. A standing agent (speed 0) builds its tween at one unit a second.
void PathMover::ChangePath(BasePath* newPath) {
    nCurTargetPtIndex_ = 0;
    path = newPath;
    tweenPath.Kill();
    tweenPath = {};
    tweenTimeScale_ = 1.0f;
    if (path == nullptr || path->Positions().empty())
        return;
    const float speed = owner != nullptr ? owner->Speed() : 0.0f;
    fOrigSpeed = speed > 0.0f ? speed : 1.0f;
    const float length = PathLength(transform().position(), path->Positions());
    tweenPath = engine::Engine::Current()
                    .tweens()
                    .Path(transform(), path->Positions(), length / fOrigSpeed)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*this)
                    .OnWaypoint([this](int k) { OnTweenWaypoint(k); });
    tweenPlaying_ = true;
    tweenTimeScale_ = 1.0f;
    SetTweenPlaying(bMoving_ && isActiveAndEnabled());
}

void PathMover::OnTweenWaypoint(int k) {
    if (k <= 0 || path == nullptr || static_cast<size_t>(k) > path->arrWayptInfo.size())
        return;
    curTargetPtInfo = path->arrWayptInfo[static_cast<size_t>(k - 1)];
    OnReachPt(curTargetPtInfo, true);
}

void PathMover::Move(bool bMove) {
    bMoving_ = bMove;
    SetTweenPlaying(bMove && isActiveAndEnabled());
}

void PathMover::Restart() {
    nCurTargetPtIndex_ = 0;
    if (tweenPath.active()) {
        tweenPath.Restart();
        tweenPlaying_ = true;
    }
    Move(true);
}

void PathMover::MoveTmp(const WayPointInfo& pt, bool bContineWay) {
    curTargetPtInfo = pt;
    bMoveTmp = true;
    bContineWayWhenReachTmp = bContineWay;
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
        if (nCurTargetPtIndex_ < 0 || path == nullptr ||
            static_cast<size_t>(nCurTargetPtIndex_) >= path->arrWayptInfo.size()) {
            nCurTargetPtIndex_ = -1;
            Move(false);
            return;
        }
        curTargetPtInfo = path->arrWayptInfo[static_cast<size_t>(nCurTargetPtIndex_)];
        const float timeScale = speed / fOrigSpeed;
        if (timeScale != tweenTimeScale_) {
            tweenPath.SetTimeScale(timeScale);
            tweenTimeScale_ = timeScale;
        }
    }
    if (!Turns())
        return;
    engine::Transform& t = transform();
    const glm::quat rotation = t.rotation();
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
    const glm::vec3 now = distance <= maxStep ? target : t.position() + offset * (maxStep / distance);
    t.SetPosition(now);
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
    if (static_cast<size_t>(nCurTargetPtIndex_ + 1) == PathPointCount()) {
        Send(ePathMsgType::ReachEndOfPath);
        nCurTargetPtIndex_ = -1;
    } else {
        ++nCurTargetPtIndex_;
    }
}

void PathMover_Car::Step() {
    PathMover::Step();
    if (!bMoving())
        return;
    Send(curTargetPtInfo.bShift ? ePathMsgType::Car_Shift_Begin : ePathMsgType::Car_Shift_End);
    const bool steer = (curTargetPtInfo.wayPointType == eWayPointType::Car_Drive && curTargetPtInfo.nIndex == 0) ||
                       curTargetPtInfo.wayPointType == eWayPointType::Car_Idle;
    if (!steer)
        return;
    engine::Transform& t = transform();
    const glm::vec3 offset = curTargetPtInfo.pos - t.position();
    if (glm::length2(offset) <= 0.0f)
        return;
    t.SetRotation(engine::Nlerp(t.rotation(), engine::LookRotation(glm::normalize(offset)),
                                owner->Speed() * 0.009f));
}

// The end of the loop counts only when it is reached along the loop: a straight move to a parking
// spot whose index happens to equal the loop's last index must not pay the round again.
void PathMover_Car::OnReachPt(WayPointInfo ptInfo, bool bFromPath) {
    PathMover::OnReachPt(ptInfo, bFromPath);
    if (bFromPath && IsLastPathPoint(ptInfo))
        Send(ePathMsgType::Car_FindIdlePt);
    if (ptInfo.wayPointType == eWayPointType::Car_Idle) {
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
    if (ptInfo.wayPointType == eWayPointType::Customer_Leave)
        Send(ePathMsgType::Customer_LeaveEnd);
    else if (ptInfo.wayPointType == eWayPointType::Customer_Queue)
        Send(ePathMsgType::Customer_ReachQueueLastPt);
}
