/*
 * Shows the player's cars on their spots and plays the helicopter delivery of a new one. A refresh
 * rebuilds the whole display in OnReset from the car table and the owned cars, leaving out
 * arrivingCarID_. A delivery is one tween sequence that carries a separate copy of the car; when
 * it lands, Landed clears that ID, asks for a refresh and gives the copy back. Start has to
 * collect the spots before a refresh can park anything.
 */
#include "park/Garage.h"

#include <algorithm>
#include <string>

#include "config/ConfigDataMgr.h"
#include "economy/GameDataMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"
#include "park/Car.h"
#include "park/IdleInfo.h"
#include "park/WayPoint.h"
#include "services/GameSoundMgr.h"
#include "services/MsgMgr.h"
#include "services/ResMgr.h"

namespace {

// The position of the model in the car table, or -1.
int32_t CarTableIndex(int32_t nCarID) {
    // The row number doubles as the spot number, so the order of the table decides where a model
    // stands.
    const auto& cars = ConfigDataMgr::Ins().getAllCarConfigData();
    const auto found = std::find_if(cars.begin(), cars.end(),
                                    [nCarID](const CarConfigData& row) { return row.ID == nCarID; });
    return found == cars.end() ? -1 : static_cast<int32_t>(found - cars.begin());
}

}  // namespace

void Garage::Awake() {
    // Labels are taken in child order, and label k belongs to spot k, so the children must be
    // ordered like the spots.
    if (transIdleInfoRoot != nullptr)
        for (const auto& child : transIdleInfoRoot->children())
            if (auto* info = child->GetComponent<IdleInfo>())
                listIdleInfo.push_back(info);
    MsgMgr& bus = MsgMgr::Ins();
    subscriptions_.push_back(bus.Subscribe(GameMsg::Update_Garage, [this] { Dirty(true); }));
    subscriptions_.push_back(bus.Subscribe<int32_t>(
        GameMsg::Garage_ShowUnlockCarAnim, [this](const int32_t& nCarID) { PlayCopterAnim(nCarID); }));
}

void Garage::Start() {
    listPt_Idle.clear();
    if (transIdlePtRoot != nullptr)
        for (const auto& child : transIdlePtRoot->children())
            if (const auto* point = child->GetComponent<WayPoint>())
                listPt_Idle.push_back(point->info);
    // Asked for only now, because OnReset parks no car while the list of spots is empty.
    Dirty(true);
}

void Garage::OnReset() {
    if (transCarRoot != nullptr) {
        // Copied first: recycling takes the cars out from under the root.
        std::vector<engine::GameObject*> parked;
        for (const auto& child : transCarRoot->children())
            if (!child->destroyed())
                parked.push_back(child.get());
        for (engine::GameObject* car : parked)
            ResMgr::Ins().RecycleObj(*car);
    }
    // All labels go dark first; UpdateInfo turns on again those whose car is parked below.
    for (IdleInfo* info : listIdleInfo)
        if (info->gameObject().activeSelf())
            info->gameObject().SetActive(false);
    const auto& cars = ConfigDataMgr::Ins().getAllCarConfigData();
    const auto& owned = GameDataMgr::Ins().DicOwnCarData();
    // With 10 models and 8 spots only the first 8 rows can be shown, and k stays a valid index
    // into both lists.
    const size_t spots = std::min(listPt_Idle.size(), cars.size());
    spotTaken_.assign(spots, false);
    for (size_t k = 0; k < spots; ++k) {
        if (!owned.ContainsKey(cars[k].ID) || cars[k].ID == arrivingCarID_)
            continue;
        engine::GameObject* car =
            ResMgr::Ins().GetInstantiateFromPool(cars[k].templateName, transCarRoot, ResouceType::Car);
        if (car == nullptr)
            continue;
        car->transform().SetPosition(listPt_Idle[k].pos);
        car->transform().SetRotation(listPt_Idle[k].rot);
        car->transform().SetLocalScale(glm::vec3(1.0f));
        spotTaken_[k] = true;
        if (k < listIdleInfo.size())
            listIdleInfo[k]->UpdateInfo(cars[k].ID);
    }
}

void Garage::PlayCopterAnim(int32_t nNewCarID) {
    const int32_t k = CarTableIndex(nNewCarID);
    // A model outside the spots of the last refresh counts as new. One already parked there stays
    // visible during its flight, so 0 is passed on instead of its ID.
    const bool newToGarage =
        k < 0 || static_cast<size_t>(k) >= spotTaken_.size() || !spotTaken_[static_cast<size_t>(k)];
    EndRunningDelivery(newToGarage ? nNewCarID : 0);
    const CarConfigData* config = ConfigDataMgr::Ins().getCarConfigData(nNewCarID, false);
    engine::GameObject* car =
        k < 0 || static_cast<size_t>(k) >= listPt_Idle.size() || config == nullptr || transCopter == nullptr
            ? nullptr
            : ResMgr::Ins().GetInstantiateFromPool(config->templateName, transCopterCarRoot,
                                                   ResouceType::Car);
    if (car == nullptr) {
        engine::Log::Warning("Garage: car " + std::to_string(nNewCarID) + " has no spot to be delivered to");
        // Without a flight nothing would clear this later, and the refresh would keep leaving the
        // model out.
        arrivingCarID_ = 0;
        Dirty(true);
        return;
    }
    GameSoundMgr::Ins().PlaySound(kCopterSoundID);
    isPlayingAnim_ = true;
    transCopter->transform().SetLocalPosition(kCopterStartLocalPos);
    car->transform().SetLocalPosition(glm::vec3(0.0f));
    car->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->transform().SetLocalScale(glm::vec3(1.0f));
    // Held weakly, so the later steps can tell whether the car still exists.
    carried_ = car->weak_from_this();

    const glm::vec3 spotPos = listPt_Idle[static_cast<size_t>(k)].pos;
    const uint64_t delivery = ++deliveries_;
    engine::Transform& copter = transCopter->transform();
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    delivery_ = tweens.CreateSequence();
    delivery_.Append(tweens.Move(copter, spotPos + kCopterOverSpot, kFlyInSeconds));
    // The car leaves the helicopter before the drop, so it does not move along when the helicopter
    // flies off.
    delivery_.AppendCallback([this] {
        if (auto carried = carried_.lock())
            carried->SetParent(&gameObject(), true);
    });
    delivery_.Append(tweens.Move(car->transform(), spotPos, kDropSeconds).SetEase(engine::Ease::InCubic));
    delivery_.AppendCallback([this, delivery] { Landed(delivery); });
    delivery_.Append(tweens.LocalMove(copter, kCopterFlyOut, kFlyOutSeconds).SetRelative());
    // The flag stays up through the fly-out too, so the delivery counts as running for about two
    // seconds after the landing.
    delivery_.OnComplete([this] { isPlayingAnim_ = false; });
    delivery_.SetTarget(*this);
}

// The garage shows the new car on its spot; the dropped copy fades into it and goes back to its pool.
void Garage::Landed(uint64_t delivery) {
    // Cleared before the refresh is requested, otherwise OnReset would skip the car that has just
    // landed.
    arrivingCarID_ = 0;
    MsgMgr::Ins().Publish(GameMsg::Update_Garage);
    auto carried = carried_.lock();
    Car* car = carried ? carried->GetComponent<Car>() : nullptr;
    if (car == nullptr) {
        RecycleCarried();
        return;
    }
    car->DoScaleEff([this, delivery] {
        // The fade may end after another delivery has begun. carried_ then holds that delivery's
        // car, which must not be recycled here.
        if (delivery == deliveries_)
            RecycleCarried();
    });
}

void Garage::RecycleCarried() {
    if (auto car = carried_.lock())
        ResMgr::Ins().RecycleObj(*car);
    carried_.reset();
}

// A delivery still flying: its tweens stop, its car goes back to the pool and the refresh puts the
// car on its spot at once (but not the next one on its way).
void Garage::EndRunningDelivery(int32_t nextArrivingCarID) {
    // Set even when nothing is flying, because the next refresh reads it to keep the coming car's
    // spot empty.
    arrivingCarID_ = nextArrivingCarID;
    if (!isPlayingAnim_)
        return;
    // Stopped before its car is recycled, so no tween goes on moving an object that is back in the
    // pool.
    delivery_.Kill(false);
    RecycleCarried();
    isPlayingAnim_ = false;
    Dirty(true);
}
