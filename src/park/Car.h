#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "park/IPathMoverOwner.h"

class Park;
class Customer;
struct CarConfigData;

enum class eCarState : int32_t {
    Idle = 0,              // parked on its spot, mover stopped
    Drive = 1,             // driving the loop with a passenger
    FindIdlePos = 2,       // loop done: driving straight to a free spot
    FindFrontIdlePos = 3,  // moving forward to a free spot
};

// One car of a park: waits on its spot, drives one loop with a passenger, pays at the end of the
// loop, parks on the lowest free spot and lets its passenger out.
class Car : public engine::Component, public IPathMoverOwner {
public:
    // Outside the loop a car never goes faster (so its arrival tolerance stays the fine one).
    static constexpr float kMaxSpeedOffLoop = 40.0f;
    static constexpr float kAreaSpeedUpSeconds = 0.5f;
    // A car on the loop closer than this (world units, centre to centre) behind the car that left
    // before it in the same round goes no faster than that car, so a faster car queues behind a
    // slower one on the loop and into the station instead of driving through it.
    static constexpr float kFollowDistance = 6.0f;

    engine::GameObject* goShiftEff = nullptr;
    engine::GameObject* goAreaSpeedUpEff = nullptr;
    engine::GameObject* goManualSpeedUpEff = nullptr;
    engine::GameObject* goHead = nullptr;

    eCarState curState = eCarState::Idle;
    int32_t nCurIdlePointIndex = -1;
    Park* park = nullptr;
    const CarConfigData* config = nullptr;
    bool IsInAreaSpeed = false;
    float fAreaSpeedUpRate = 1.0f;
    // The passenger riding this car: it, and no other, walks out when the car parks again.
    engine::ComponentRef<Customer> passenger;

    void Init(Park* ownPark, const CarConfigData* carConfig, int32_t nIdlePointIndex);
    void StartDrive();
    void FindFrontIdlePt();
    void DoManualSpeedUp(bool bSpeedUp);
    void DoAreaSpeedUp(int32_t nAreaIndex);
    // The appear effect: an expanding, fading copy of the car.
    void DoScaleEff(std::function<void()> OnComplete = {});
    void ChangeState(eCarState state);

    int32_t CarID() const;
    bool IsCarDriveFar() const;

    // IPathMoverOwner
    void OnPathMsg(ePathMsgType msg, const std::any& param) override;
    float Speed() const override;
    PathMover* pathMover() const override { return pathMover_; }
    void SetPathMover(PathMover* mover) override { pathMover_ = mover; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ClaimIdlePtAndGo();

    PathMover* pathMover_ = nullptr;
};
