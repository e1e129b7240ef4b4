/*
 * Takes one passenger through the queue, the station and the way out by changing its mover's path
 * and its own state. Update checks the spacing in the queue and the clip each frame, while the
 * mover reports back through OnPathMsg, which hands over to the park at the queue's end and at the
 * exit. Init has to come first, since it supplies the park and the mover that the other steps use.
 */
#include "park/Customer.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "config/CustomerConfigDatabase.h"
#include "economy/GameDataMgr.h"
#include "park/Park.h"
#include "park/PathMover.h"
#include "engine/world/Animation.h"

namespace {

constexpr float kAnimSpeedDivisor = 20.0f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace


void Customer::Awake() {
    anim = gameObject().GetComponent<engine::Animation>();
}

void Customer::Init(const CustomerConfigData* customerConfig, Park* ownPark) {
    config = customerConfig;
    park = ownPark;
    // A passenger reused from the pool may already have its mover. pathMover_ has to be set by the
    // time the next lines run.
    if (gameObject().GetComponent<PathMover_Customer>() == nullptr)
        gameObject().AddComponent<PathMover_Customer>();
    pathMover_->bMoveTmp = false;
    pathMover_->ChangePath(park->pathCustomer_InQueue);
    curState = eCustomerState::InQueue;
    // It stands still until KeepDistanceInQueue finds it in the park's queue and lets it walk.
    Move(false);
}

float Customer::Speed() const {
    if (park == nullptr || config == nullptr)
        return 0.0f;
    // At speed level 1 the level factor is 1.0, at level 6 it is 1.5.
    const GameDataMgr::SpeedFactors factors = GameDataMgr::Ins().ParkSpeedFactors(park->ParkID());
    return factors.boost * config->baseSpeed *
           (1.0f + kSpeedUpPerSpeedLvl * static_cast<float>(factors.nSpeedLvl - 1)) *
           park->CustomerSpeedUpRate;
}

bool Customer::IsMoving() const {
    return pathMover_ != nullptr && pathMover_->bMoving();
}

void Customer::StartEnterStation() {
    pathMover_->MoveTmp(park->pt_Station(), false);
    curState = eCustomerState::EnterStation;
}

void Customer::StartLeaveStation() {
    pathMover_->ChangePath(park->pathCustomer_Leave);
    pathMover_->Move(true);
}

void Customer::Move(bool bMove) {
    pathMover_->Move(bMove);
    if (!bMove)
        SetShown(goSpeedUpEff, false);
}

void Customer::DoSpeedUp(bool bSpeedUp) {
    SetShown(goSpeedUpEff, bSpeedUp);
}

void Customer::Update() {
    if (park == nullptr || pathMover_ == nullptr)
        return;
    if (curState == eCustomerState::WaitEnterStation)
        Move(false);
    else if (curState == eCustomerState::InQueue)
        KeepDistanceInQueue();
    PlayAnim();
}

void Customer::KeepDistanceInQueue() {
    const size_t at = park->QueuePlaceOf(*this);
    if (at == Park::kNotQueued)
        return;
    // The head has nobody to keep away from, so only its mover's target index decides whether it
    // walks.
    if (at == 0) {
        if (pathMover_->nCurTargetPtIndex() != -1)
            pathMover_->Move(true);
        return;
    }
    const Customer& ahead = *park->queCustomer_InQueue[at - 1];
    if (glm::distance(transform().position(), ahead.transform().position()) < kQueueSpacing)
        Move(false);
    else
        pathMover_->Move(true);
}

void Customer::PlayAnim() {
    animIndex_ = IsMoving() ? 1 : 0;
    animSpeed_ = Speed() / kAnimSpeedDivisor;
    if (anim == nullptr)
        return;
    if (!PlaysCurAnim()) {
        if (!anim->IsPlaying(CurAnim()))
            anim->Play(CurAnim());
        shownAnimIndex_ = animIndex_;
        // Read after Play, so the change made by this call is not taken for a foreign one in the
        // next frame.
        shownAnimChanges_ = anim->playbackChanges();
    }
    anim->SetSpeed(animSpeed_);
}

// Every frame asks: while no clip started or stopped since this passenger made sure of its clip,
// that clip still plays and the names need no comparing.
bool Customer::PlaysCurAnim() const {
    return anim->isPlaying() && shownAnimIndex_ == animIndex_ && shownAnimChanges_ == anim->playbackChanges();
}

void Customer::OnPathMsg(ePathMsgType msg, const std::any& /*param*/) {
    switch (msg) {
    case ePathMsgType::Customer_ReachQueueLastPt:
        Move(false);
        // Set before asking the park, which admits only a standing head in this state. If the park
        // refuses, its round step asks again.
        curState = eCustomerState::WaitEnterStation;
        park->EnterStationCustomer();
        break;
    case ePathMsgType::Customer_LeaveEnd:
        Move(false);
        park->RestoreCustomer(*this);
        break;
    default:
        break;
    }
}
