#pragma once
#include <any>
#include <cstdint>

class PathMover;

// What a path mover reports to its agent.
enum class ePathMsgType : int32_t {
    ReachEndOfPath = 0,
    Car_Shift_Begin = 1,
    Car_Shift_End = 2,
    Car_FindIdlePt = 3,
    Car_ReachIdlePt = 4,
    Car_ReachSpeedupPt = 5,  // param: the area index (int32_t)
    Customer_LeaveEnd = 6,
    Customer_ReachQueueLastPt = 7,
};

// The agent a path mover moves (a car or a customer).
class IPathMoverOwner {
public:
    virtual ~IPathMoverOwner() = default;
    virtual void OnPathMsg(ePathMsgType msg, const std::any& param) = 0;
    // World units per second, read every frame.
    virtual float Speed() const = 0;
    virtual PathMover* pathMover() const = 0;
    virtual void SetPathMover(PathMover* mover) = 0;
};
