#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "park/IPathMoverOwner.h"
#include "park/PathWalk.h"
#include "park/PathWalkPass.h"
#include "park/WayPointInfo.h"

class BasePath;

// Moves one agent: along a whole path at its owner's speed, or straight to one temporary point.
// Reports what happens on the way to its owner, the IPathMoverOwner on the same object. Steps after
// every component's Update.
class PathMover : public engine::Component {
public:
    // Straight moves reach their point within this distance; a faster agent gets a coarser one.
    static constexpr float kFineTolerance = 0.1f;
    static constexpr float kCoarseTolerance = 3.0f;
    static constexpr float kCoarseToleranceAboveSpeed = 40.0f;

    BasePath* path = nullptr;
    bool bMoveTmp = false;
    bool bContineWayWhenReachTmp = false;
    IPathMoverOwner* owner = nullptr;
    WayPointInfo curTargetPtInfo;
    float fOrigSpeed = 0.0f;

    bool bMoving() const { return bMoving_; }
    int32_t nCurTargetPtIndex() const { return nCurTargetPtIndex_; }
    // nCurTargetPtIndex / number of path points; 0 without a path.
    float CurProgress() const;

    void ChangePath(BasePath* newPath);
    // A disabled mover only remembers the wish: it goes on when it is enabled again.
    void Move(bool bMove) { bMoving_ = bMove; }
    void Restart();
    void MoveTmp(const WayPointInfo& pt, bool bContineWay);

protected:
    void Awake() override;
    void LateUpdate() override { Step(); }
    void OnDestroy() override;

    virtual void Step();
    // Whether turning toward the point ahead matters: false where only the eye would see it.
    virtual bool Turns() const { return true; }
    // `bFromPath`: reached while following the path (not at the end of a straight move). The point is
    // a copy: the owner's answer may already head the mover for another point.
    virtual void OnReachPt(WayPointInfo ptInfo, bool bFromPath);

    size_t PathPointCount() const;
    bool IsLastPathPoint(const WayPointInfo& ptInfo) const;
    void Send(ePathMsgType msg, const std::any& param = {}) const;

private:
    friend class PathWalkPass;
    static constexpr size_t kNoWalkOrder = SIZE_MAX;

    void StepStraight(float speed);
    void LeaveWalkPass();
    void Walk();
    void OnWalkReach(size_t k);

    bool bMoving_ = false;
    int32_t nCurTargetPtIndex_ = -1;
    PathWalk walk_;
    std::weak_ptr<PathWalkPass> walkPass_;
    size_t walkOrder_ = kNoWalkOrder;  // place in the pass's order
    float walkTimeScale_ = 1.0f;       // the owner's speed at the last step along the path / fOrigSpeed
    // Made once instead of at every step.
    PathWalk::OnReach onWalkReach_ = [this](size_t k) { OnWalkReach(k); };
};

// The car's mover: gear-shift messages every frame, steering toward a spot or the loop's first
// point, and the car's reach rules (end of the loop, parking spot, speed-up areas).
class PathMover_Car : public PathMover {
protected:
    void Step() override;
    void OnReachPt(WayPointInfo ptInfo, bool bFromPath) override;
};

// The customer's mover: reports the ends of the queue and leave paths. Nothing reads a passenger's
// rotation, so in a run that draws nothing (no clip poses either) it does not turn.
class PathMover_Customer : public PathMover {
protected:
    bool Turns() const override;
    void OnReachPt(WayPointInfo ptInfo, bool bFromPath) override;
};
