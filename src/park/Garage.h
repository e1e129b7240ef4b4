#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reactive/Subscription.h"
#include "engine/tween/Tween.h"
#include "park/WayPointInfo.h"
#include "ui/DirtyNode.h"

class IdleInfo;

// The showroom of the player's cars: a spot per model of the car table (spot k for the model at
// row k), each owned model parked on its spot under a label with its level and rate. A newly drawn
// car is flown in by the helicopter and dropped on its spot. Created once, then shown and hidden;
// it keeps listening while hidden, so a refresh reaches it whatever world is on screen.
class Garage : public DirtyNode {
public:
    // The delivery: from the start, over the spot, the drop, and away.
    static constexpr float kFlyInSeconds = 2.0f;
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kFlyOutSeconds = 2.0f;
    static constexpr int32_t kCopterSoundID = 9;
    static constexpr glm::vec3 kCopterStartLocalPos{-252.2f, 47.3f, -5.0f};
    static constexpr glm::vec3 kCopterOverSpot{-12.0f, 10.0f, 0.0f};  // from the spot, world space
    static constexpr glm::vec3 kCopterFlyOut{300.0f, 0.0f, 0.0f};     // local space, relative

    engine::GameObject* transCarRoot = nullptr;
    engine::GameObject* transIdleInfoRoot = nullptr;
    engine::GameObject* transIdlePtRoot = nullptr;
    engine::GameObject* transCopter = nullptr;
    engine::GameObject* transCopterCarRoot = nullptr;
    glm::vec4 clrAmbient{1.0f};
    float fAmbientIntensity = 0.0f;

    std::vector<WayPointInfo> listPt_Idle;
    std::vector<IdleInfo*> listIdleInfo;

    // True while the helicopter delivers a car: the garage screen ignores its buttons meanwhile.
    bool IsPlayingAnim() const { return isPlayingAnim_; }

    void OnReset() override;
    // Flies the car in and drops it on its spot (a model new to the garage shows there only once it
    // has landed). A delivery still under way ends first (its car appears on its spot at once); a car
    // without a spot gets no flight, only the refresh.
    void PlayCopterAnim(int32_t nNewCarID);

protected:
    void Awake() override;
    void Start() override;

private:
    void EndRunningDelivery(int32_t nextArrivingCarID);
    void Landed(uint64_t delivery);
    void RecycleCarried();

    bool isPlayingAnim_ = false;
    engine::Sequence delivery_;
    engine::GameObjectRef carried_;  // the car under the helicopter or falling, until it is recycled
    uint64_t deliveries_ = 0;        // counts the deliveries, so that a late callback knows its own
    int32_t arrivingCarID_ = 0;      // a new model on its way: its spot stays empty until it lands
    std::vector<bool> spotTaken_;    // by the last refresh
    std::vector<engine::Subscription> subscriptions_;
};
