/*
 * Runs the robber's countdown. Init activates the object and starts the timer, Update fills the
 * bar and, once it is full, breaks the road through Park, and OnClick ends the attack before that.
 * The attack animation calls back through OnAnimationEvent to play the breaking effect.
 */
#include "park/Robber.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/world/Animator.h"
#include "park/Park.h"
#include "services/MsgMgr.h"

void Robber::Awake() {
    gameObject().SetActive(false);
}

void Robber::Init(Park* ownPark, bool bShowGuide) {
    park = ownPark;
    gameObject().SetActive(true);
    timerBroken = bShowGuide ? kGuideTimeSec : fTimeSec;
    sliderMax_ = timerBroken;
    SetSlider(0.0f);
    ChangeState(eRobberState::Attack);
    MsgMgr::Ins().Publish(GameMsg::Main_ShowRobberBtn);
}

void Robber::Update() {
    if (park == nullptr)
        return;
    timerBroken = std::max(timerBroken - engine::Engine::Current().time().deltaTime(), 0.0f);
    // A normal visit fills the bar from 0 to 10. In a guided one the value starts near 10 - 2000,
    // is clamped to 0 and can reach at most 10 of 2000, so the bar never fills and the road does
    // not break.
    SetSlider(fTimeSec - timerBroken);
    if (sliderValue_ >= sliderMax_) {
        gameObject().SetActive(false);
        park->EnterBrokenState(true);
    }
}

// A bar never shrinks to nothing: its fill keeps a sliver at the start.
void Robber::SetSlider(float value) {
    constexpr float kEmptyFill = 0.01f;
    sliderValue_ = std::clamp(value, 0.0f, sliderMax_);
    if (sliderTime == nullptr)
        return;
    glm::vec3 scale = sliderTime->transform().localScale();
    scale.x = std::max(sliderValue_ / sliderMax_, kEmptyFill);
    sliderTime->transform().SetLocalScale(scale);
}

void Robber::OnClick() {
    gameObject().SetActive(false);
    if (park != nullptr)
        park->EnterBrokenState(false);
}

void Robber::ChangeState(eRobberState state) {
    curState = state;
    animState_ = state == eRobberState::Attack ? "Attack" : "Walk";
    if (anim != nullptr)
        anim->Play(animState_);
}

void Robber::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "DoParkBrokenEff")
        DoParkBrokenEff();
}

void Robber::DoParkBrokenEff() {
    if (park != nullptr)
        park->DoPlayBrokenEff();
}
