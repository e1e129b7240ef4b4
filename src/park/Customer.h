#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "park/IPathMoverOwner.h"

class Park;
struct CustomerConfigData;
namespace engine {
class Animation;
}

enum class eCustomerState : int32_t {
    InQueue = 0,           // on the queue path
    WaitEnterStation = 1,  // at the end of the queue, waiting for the station
    EnterStation = 2,      // sent to the station; also while riding and leaving
    LeavePark = 3,         // never entered
};

// One passenger: walks the queue keeping its distance, waits for the station, rides a car and
// walks out along the leave path, then goes back to its pool.
class Customer : public engine::Component, public IPathMoverOwner {
public:
    static constexpr float kQueueSpacing = 3.0f;
    static constexpr float kSpeedUpPerSpeedLvl = 0.1f;

    engine::GameObject* goSpeedUpEff = nullptr;
    engine::Animation* anim = nullptr;
    const CustomerConfigData* config = nullptr;
    Park* park = nullptr;
    eCustomerState curState = eCustomerState::InQueue;
    std::array<std::string, 2> strCurAnim{"Customer_Idle", "Customer_Walk"};
    uint64_t queueNumber = UINT64_MAX;  // the park's count of passengers queued before this one

    void Init(const CustomerConfigData* customerConfig, Park* ownPark);
    void StartMoveToQueue() { curState = eCustomerState::InQueue; }
    void StartEnterStation();
    void StartLeaveStation();
    void Move(bool bMove);
    void DoSpeedUp(bool bSpeedUp);
    bool IsMoving() const;

    // The clip it plays now and at what speed (also without a clip player).
    const std::string& CurAnim() const { return strCurAnim[animIndex_]; }
    float AnimSpeed() const { return animSpeed_; }

    // IPathMoverOwner
    void OnPathMsg(ePathMsgType msg, const std::any& param) override;
    float Speed() const override;
    PathMover* pathMover() const override { return pathMover_; }
    void SetPathMover(PathMover* mover) override { pathMover_ = mover; }

protected:
    void Awake() override;
    void Update() override;

private:
    void KeepDistanceInQueue();
    void PlayAnim();
    bool PlaysCurAnim() const;

    PathMover* pathMover_ = nullptr;
    size_t animIndex_ = 0;
    float animSpeed_ = 0.0f;
    // The clip this passenger last made sure of, and the clip player's changes then.
    size_t shownAnimIndex_ = SIZE_MAX;
    unsigned shownAnimChanges_ = 0;
};
