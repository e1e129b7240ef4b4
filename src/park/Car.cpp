/*
 * Runs one car of a park through its round: waiting on an idle spot, driving the loop, then
 * finding a spot again. ChangeState sets the state and starts or stops the path mover, whose
 * messages come back through OnPathMsg and trigger the next change. nCurIdlePointIndex holds the
 * car's spot, with -1 for none. Init must run first, because it sets the park and config that the
 * other steps use.
 */
#include "park/Car.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "config/CarConfigDatabase.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "park/Customer.h"
#include "park/Park.h"
#include "park/PathMover.h"
#include "services/ResMgr.h"
#include "services/ToolsMgr.h"

namespace {

constexpr int32_t kBasicCarID = 1;
constexpr int32_t kFirstDriveGuideStep = 201;
constexpr float kFirstDriveGuideProgress = 0.15f;
constexpr float kScaleEffAlpha = 0.55f;  // the new-car glow starts translucent
constexpr size_t kScaleEffParts = 16;

// Accepts a missing object and skips a call that would change nothing, so it can run every frame.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace

void Car::Init(Park* ownPark, const CarConfigData* carConfig, int32_t nIdlePointIndex) {
    park = ownPark;
    config = carConfig;
    // Added only when missing, so running Init again on the same object does not add a second
    // mover.
    if (gameObject().GetComponent<PathMover_Car>() == nullptr)
        gameObject().AddComponent<PathMover_Car>();
    curState = eCarState::Idle;
    nCurIdlePointIndex = nIdlePointIndex;
    passenger.reset();
    IsInAreaSpeed = false;
    fAreaSpeedUpRate = 1.0f;
    // at() throws on an index outside the park's idle spots, so a bad index fails here.
    const WayPointInfo& spot = park->listPt_Idle.at(static_cast<size_t>(nIdlePointIndex));
    transform().SetPosition(spot.pos);
    transform().SetRotation(spot.rot);
    SetShown(goManualSpeedUpEff, false);
    SetShown(goHead, false);
}

int32_t Car::CarID() const {
    return config != nullptr ? config->ID : 0;
}

bool Car::IsCarDriveFar() const {
    return pathMover_ != nullptr && pathMover_->path != nullptr && pathMover_->nCurTargetPtIndex() > 1;
}

// The rates multiply: a base of 10 with a manual rate of 2, a broken rate of 1 and an area rate of
// 1.5 gives 30. Off the loop the result is capped at kMaxSpeedOffLoop; on it, the car ahead may
// lower it further.
float Car::Speed() const {
    if (park == nullptr || config == nullptr)
        return 0.0f;
    float s = GameDataMgr::Ins().GetCarCurSpeed(park->ParkID(), config->ID) * park->CarManulSpeedUpRate *
              park->BrokenSpeedRate() * fAreaSpeedUpRate;
    if (curState != eCarState::Drive)
        s = std::min(s, kMaxSpeedOffLoop);
    if (curState != eCarState::Drive)
        return s;
    const Car* ahead = park->CarAheadOf(*this);
    if (ahead != nullptr && ahead->curState == eCarState::Drive) {
        const glm::vec3 gap = ahead->transform().position() - transform().position();
        // The dot product is positive only when the other car is in front, so one that is close
        // but behind does not slow this car. Its Speed() applies the same rule in turn, so a slow
        // leader holds back the queue behind it.
        if (glm::length(gap) < kFollowDistance && glm::dot(gap, transform().forward()) > 0.0f)
            s = std::min(s, ahead->Speed());
    }
    return s;
}

void Car::StartDrive() {
    if (curState == eCarState::Drive)
        return;
    // Only a car that is not yet driving is restarted, so a repeated call does not throw it back
    // to the start of its path.
    pathMover_->Restart();
    ChangeState(eCarState::Drive);
}

void Car::FindFrontIdlePt() {
    ChangeState(eCarState::FindFrontIdlePos);
}

void Car::DoManualSpeedUp(bool bSpeedUp) {
    SetShown(goManualSpeedUpEff, bSpeedUp);
}

void Car::ChangeState(eCarState state) {
    curState = state;
    switch (state) {
    case eCarState::Idle:
        pathMover_->Move(false);
        SetShown(goHead, false);
        break;
    case eCarState::Drive:
        pathMover_->Move(true);
        SetShown(goHead, true);
        break;
    case eCarState::FindIdlePos:
        ClaimIdlePtAndGo();
        break;
    case eCarState::FindFrontIdlePos: {
        WayPointInfo spot;
        const int32_t n = park->FindFrontIdlePt(spot, nCurIdlePointIndex);
        // No spot further forward: the car keeps the one it has and goes idle.
        if (n == -1) {
            ChangeState(eCarState::Idle);
            return;
        }
        nCurIdlePointIndex = n;
        pathMover_->MoveTmp(spot, false);
        break;
    }
    }
}

// A car back from the loop that finds every spot taken waits where it is and tries again every
// frame, instead of driving to a point that is no spot and never finishing the round.
void Car::ClaimIdlePtAndGo() {
    // A spot already held is kept, so a repeated call does not claim a second one.
    if (nCurIdlePointIndex == -1) {
        WayPointInfo spot;
        nCurIdlePointIndex = park->FindIdlePt(spot);
    }
    // The state stays FindIdlePos with index -1, which is the pair Update looks for when it tries
    // again.
    if (nCurIdlePointIndex == -1) {
        pathMover_->Move(false);
        return;
    }
    pathMover_->MoveTmp(park->listPt_Idle[static_cast<size_t>(nCurIdlePointIndex)], false);
}

void Car::OnPathMsg(ePathMsgType msg, const std::any& param) {
    switch (msg) {
    case ePathMsgType::Car_Shift_Begin:
        SetShown(goShiftEff, true);
        break;
    case ePathMsgType::Car_Shift_End:
        SetShown(goShiftEff, false);
        break;
    case ePathMsgType::Car_FindIdlePt:
        park->CarReach(*this);
        ChangeState(eCarState::FindIdlePos);
        break;
    case ePathMsgType::Car_ReachIdlePt:
        // Tested before ChangeState overwrites curState. Only a car coming back from the loop
        // drops off its customer; one that merely moved up a spot is in FindFrontIdlePos.
        if (curState == eCarState::FindIdlePos)
            park->LeaveStationCustomer(*this);
        ChangeState(eCarState::Idle);
        break;
    case ePathMsgType::Car_ReachSpeedupPt:
        // The message must carry an int32_t; any other type makes any_cast throw.
        DoAreaSpeedUp(std::any_cast<int32_t>(param));
        break;
    default:
        break;
    }
}

void Car::DoAreaSpeedUp(int32_t nAreaIndex) {
    const GameDataMgr& data = GameDataMgr::Ins();
    const int32_t lvl = data.GetParkDecorateLvl(park->ParkID(), eDecorateType::SpeedUpArea);
    // Every three levels open one more area, in path order: levels 1 to 3 serve area 0, levels 4
    // to 6 areas 0 and 1, and level 7 adds area 2.
    if (lvl <= 0 || (lvl - 1) / 3 < nAreaIndex)
        return;
    IsInAreaSpeed = true;
    fAreaSpeedUpRate = 1.0f + data.GetParkDecorateParam(park->ParkID(), eDecorateType::SpeedUpArea);
    ToolsMgr::Timer(
        kAreaSpeedUpSeconds,
        [self = engine::RefTo(*this)] {
            if (auto car = self.lock()) {
                car->IsInAreaSpeed = false;
                car->fAreaSpeedUpRate = 1.0f;
            }
        },
        this);
}

void Car::OnEnable() {
    // A car enabled in the middle of a drive keeps its effects as they are.
    if (curState != eCarState::Idle)
        return;
    SetShown(goShiftEff, false);
    SetShown(goAreaSpeedUpEff, false);
    SetShown(goManualSpeedUpEff, false);
    SetShown(goHead, false);
}

void Car::Update() {
    if (park == nullptr)
        return;
    if (curState == eCarState::FindIdlePos && nCurIdlePointIndex == -1)
        ClaimIdlePtAndGo();
    // Set every frame because the event's double speed can start or end without any message to the
    // car.
    SetShown(goAreaSpeedUpEff, IsInAreaSpeed || GameDataMgr::Ins().IsInEventAd_Speedx2());
    if (CarID() == kBasicCarID && pathMover_ != nullptr && pathMover_->CurProgress() > kFirstDriveGuideProgress)
        ToolsMgr::ShowGuide(kFirstDriveGuideStep, 0.0f);
}

// The effect is a translucent glow of the car's shape, every part of it in one light colour, that
// grows to twice the car's size and fades out; the car shows through it in its own look at once.
void Car::DoScaleEff(std::function<void()> OnComplete) {
    engine::GameObject* eff =
        ResMgr::Ins().GetInstantiateFromPool("Eff_CarScale", gameObject().parent(), ResouceType::TemplateItem);
    // The callback still runs when there is no effect, so a caller waiting for it is not left
    // hanging.
    if (eff == nullptr) {
        if (OnComplete)
            OnComplete();
        return;
    }
    engine::Transform& t = eff->transform();
    t.SetPosition(transform().position());
    t.SetRotation(transform().rotation());
    // A pooled effect may still have the doubled size of its last run, so its scale is set before
    // the tween starts.
    t.SetLocalScale(transform().localScale());
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    tweens.Scale(t, transform().localScale() * 2.0f, 0.6f).SetTarget(*eff);
    std::shared_ptr<engine::Material> fade;
    auto* effMesh = eff->GetComponentInChildren<engine::MeshRenderer>(true);
    if (effMesh != nullptr) {
        if (const auto* carMesh = gameObject().GetComponentInChildren<engine::MeshRenderer>(true))
            effMesh->mesh = carMesh->mesh;
        // A copy, so fading does not change a material that others may share. The alpha is set
        // afresh because a reused effect can carry the faded material of its last run.
        fade = std::make_shared<engine::Material>(*effMesh->material());
        fade->transparent = true;
        fade->SetAlpha(kScaleEffAlpha);
        // One slot per part of the mesh (more than any car has): no part keeps its own dark colour.
        effMesh->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(kScaleEffParts, fade));
    }
    // Held weakly, so the callback still runs if the effect is gone by then, and only the
    // recycling is skipped.
    engine::GameObjectRef effRef = eff->weak_from_this();
    auto finish = [effRef, OnComplete = std::move(OnComplete)] {
        if (auto alive = effRef.lock())
            ResMgr::Ins().RecycleObj(*alive);
        if (OnComplete)
            OnComplete();
    };
    // With nothing to fade, a timer as long as the scale tween takes over the ending.
    if (fade == nullptr) {
        ToolsMgr::Timer(0.6f, finish);
        return;
    }
    // The 0.1 s delay and 0.5 s fade add up to the 0.6 s of the scale tween, so the effect is
    // recycled when both are done.
    tweens.To([fade] { return fade->alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 0.0f, 0.5f)
        .SetDelay(0.1f)
        .SetTarget(*eff)
        .OnComplete(finish);
}
