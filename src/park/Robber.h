#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/world/AnimationEvent.h"

class Park;
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

enum class eRobberState : int32_t {
    WalkIn = 0,
    Attack = 1,
};

// The robber that attacks the road: unless it is tapped within fTimeSec, the road breaks. The
// guided first attack waits until it is tapped.
class Robber : public engine::Component, public engine::AnimationEventReceiver {
public:
    static constexpr float fTimeSec = 10.0f;
    static constexpr float kGuideTimeSec = 2000.0f;

    engine::Animator* anim = nullptr;
    // The time bar's fill, scaled along its x axis from its left end as the bar fills.
    engine::GameObject* sliderTime = nullptr;
    eRobberState curState = eRobberState::WalkIn;
    Park* park = nullptr;
    float timerBroken = 0.0f;

    void Init(Park* ownPark, bool bShowGuide);
    // The player tapped it: nothing breaks and the next visit is scheduled.
    void OnClick();
    void ChangeState(eRobberState state);
    // Called by an event of the attack animation.
    void DoParkBrokenEff();

    // The progress bar: its range is [0, max] and it clamps what it is given.
    float SliderValue() const { return sliderValue_; }
    float SliderMax() const { return sliderMax_; }
    const std::string& AnimState() const { return animState_; }

    void OnAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetSlider(float value);

    float sliderValue_ = 0.0f;
    float sliderMax_ = 1.0f;
    std::string animState_;
};
